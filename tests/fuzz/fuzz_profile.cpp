// The stored profile document: read as the game reads it at start-up, saved, and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "profile/User.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  fuzz.Preferences().SetString(User::kSaveKey, std::string(reinterpret_cast<const char*>(data), size));
  User user;
  user.Load();
  user.GetMaxAvailableLevel();
  user.GetFloatFlag("max_level", 0);

  // What the game saves it reads back unchanged.
  user.Save(false);
  User reloaded;
  reloaded.Load();
  FuzzCheck(reloaded.m_coins == user.m_coins, "a saved profile keeps its coins");
  FuzzCheck(reloaded.m_flags == user.m_flags, "a saved profile keeps its flags");
  return 0;
}
