// The folders that SDL knows for a program: where it is installed and where its per-user data
// lives. Kept apart from the command line so that programs without SDL can parse one.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/backend/CommandLine.h"
#include "platform/services/FileResources.h"

namespace engine {

std::string ProgramDir() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

std::string DefaultDataDir() {
  std::string dir = "lumbrix-data";
  if (char* path = SDL_GetPrefPath("Orvelcraft", "Lumbrix")) {
    dir = path;
    SDL_free(path);
  }
  return dir;
}

void ResolveDefaults(CommandLineOptions& options, const std::string& buildTimeResourcesDir, IClock& clock) {
  options.resourcesDir = FindResourcesDir(options.resourcesDir, buildTimeResourcesDir);
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (!options.seed) {
    const auto milliseconds = static_cast<std::uint64_t>(clock.NowMilliseconds());
    options.seed = options.run.headless ? 1u : static_cast<std::uint32_t>(milliseconds ^ (milliseconds >> 32));
  }
}

}  // namespace engine
