/*
 * Forwards to the published root; a caller must still expect a null profile.
 */
#include "shared/GameRoot.h"

#include "shared/Globals.h"

User* RootProfile() { return Globals::gGameRoot ? Globals::gGameRoot->Profile() : nullptr; }

std::string RootGameText(int textId) {
  return Globals::gGameRoot ? Globals::gGameRoot->GetGameText(textId) : std::string();
}
