#pragma once
// The level designer's batch tool, lumbrix-levels, behind a thin main. Its five commands (the
// flags of each are in its --help):
//   check [--strict] [--levels DIR]  the editor's level check plus the consistency of every
//                                    level; exit 1 on an error (with --strict on a warning too)
//   words LETTERS                    every dictionary word the letters spell, longest first
//                                    (letters only, at most 16; anything else exits 2)
//   generate --count N [--from K] [--seed S] [--jobs N] [--out DIR | --yes] [--words FILE]
//                                    writes level_NNNN.txt files built by the strict builder
//   figures [--chart FILE]           the figures of the levels' words and their curve by
//                                    hundreds, with an SVG chart of it
//   build WORD PICKED... [--save K [--level N] [--yes]]
//                                    the words of WORD, then every crossword of the picked
//                                    ones as the editor builds them, as numbered grids
// Each takes --lang ru|en. Findings and word lists go to `out`; usage errors, the progress bar
// (only when errIsTerminal) and summaries of generation to `err`. Returns the exit code: 0, 1
// on a failed check or generation, 2 for a bad command line.
#include <filesystem>
#include <ostream>

// The folder inside the resources where an installed program keeps the word lists of the level
// tools (levels/ and dictionaries/, as in the repository's tools folder); cmake/Packaging.cmake
// installs them there.
inline constexpr const char* kInstalledWordListsFolder = "word-lists";

// The folder of the word lists that goes with a resources folder: the copy installed inside it
// (an installed program's share/lumbrix, the browser's data package), else the repository's
// tools folder beside it.
std::filesystem::path WordListsBesideResources(const std::filesystem::path& resourcesDir);

int RunLevelsTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal = false);
