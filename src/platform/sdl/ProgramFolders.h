#pragma once
// The folders that SDL knows for a program, and the command line's defaults that need them.
#include <string>

#include "platform/backend/CommandLine.h"

namespace engine {

// The folder of the running program (SDL's base path);
// "" when it cannot be told.
std::string ProgramDir();

// Fills what the command line left open: the resources folder (FindResourcesDir with the
// build's in-tree folder), the data folder (SDL's per-user pref path) and the seed (1 when
// headless, else from the clock).
void ResolveDefaults(CommandLineOptions& options, const std::string& buildTimeResourcesDir, IClock& clock);

// SDL's per-user folder for Lumbrix; "lumbrix-data" beside the working folder if there is none.
std::string DefaultDataDir();

}  // namespace engine
