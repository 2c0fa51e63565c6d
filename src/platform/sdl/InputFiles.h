#pragma once
// The files a run reads that the command line names.
#include <string>

#include "platform/backend/CommandLine.h"

namespace engine {

// The files the options name for reading (--script, --font) that are not readable files; one
// line naming the flag, or "" when they are fine. Touches the file system.
std::string CheckInputFiles(const CommandLineOptions& options);

// The data folder a flag names: made when missing; one line when it is a file or cannot be
// made (a folder that cannot be written is fine: the game plays and says it cannot save).
std::string CheckDataDir(const std::string& dataDir);

}  // namespace engine
