#include "profile/CalmMotion.h"

#include "profile/User.h"
#include "shared/GameRoot.h"

namespace CalmMotion {

bool On() {
  const User* user = RootProfile();
  return user && user->IsCalmMotion();
}

float Flight(float seconds) { return On() ? seconds * kFlightShare : seconds; }

}  // namespace CalmMotion
