// The build settings file, read through the resources as the game reads it, and the store
// and policy addresses built from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "shared/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  fuzz.Resources().Put(BuildSettings::kResourcePath, std::string(reinterpret_cast<const char*>(data), size));
  const BuildSettings settings = BuildSettings::Load();
  // Whatever the file says, only safe hosts and paths are ever used.
  FuzzCheck(BuildSettings::IsSafeHost(settings.m_storeHost), "the store host is safe");
  FuzzCheck(BuildSettings::IsSafePath(settings.m_storePath), "the store path is safe");
  FuzzCheck(BuildSettings::IsSafeHost(settings.m_altStoreHost), "the alternative store host is safe");
  FuzzCheck(BuildSettings::IsSafePath(settings.m_altStorePath), "the alternative store path is safe");
  FuzzCheck(BuildSettings::IsSafeHost(settings.m_privacyPolicyHost), "the policy host is safe");
  settings.RateUrl(false);
  settings.RateUrl(true);
  settings.PrivacyPolicyUrl();
  for (const SiblingGame& game : settings.m_siblingGames) {
    settings.SiblingGameUrl(game.name, false);
    settings.SiblingGameUrl(game.name, true);
  }
  return 0;
}
