#pragma once
// The files a run reads that the command line names.
#include <string>

#include "platform/backend/CommandLine.h"

namespace engine {

// The files the options name for reading (--script, --font) that are not readable files; one
// line naming the flag, or "" when they are fine. Touches the file system.
std::string CheckInputFiles(const CommandLineOptions& options);

}  // namespace engine
