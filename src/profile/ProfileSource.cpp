/*
 * Asks the root for the profile source on each call and caches nothing.
 */
#include "profile/ProfileSource.h"

#include "shared/RootService.h"

User* RootProfile() {
  const IProfileSource* source = Root<IProfileSource>();
  return source ? source->Profile() : nullptr;
}
