// The level designer's batch tool: check the shipped levels, list words, generate levels.
#include <unistd.h>

#include <iostream>

#include "editor/builder/LevelGeneratorCommands.h"

int main(int argc, char** argv) { return RunLevelsTool(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0); }
