/*
 * Shortens flights while the running profile asks for calm motion: 2 seconds become 0.8.
 */
#include "profile/CalmMotion.h"

#include "profile/ProfileSource.h"
#include "profile/User.h"

namespace CalmMotion {

bool On() {
  const User* user = RootProfile();
  return user && user->IsCalmMotion();
}

float Flight(float seconds) { return On() ? seconds * kFlightShare : seconds; }

}  // namespace CalmMotion
