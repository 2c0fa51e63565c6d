#pragma once
// The level designer's batch tool, lumbrix-levels, behind a thin main:
//   check --lang ru|en [--strict]    the editor's level check plus the consistency of every
//                                    level; exit 1 on an error (with --strict on a warning too)
//   words LETTERS --lang ru|en       every dictionary word the letters spell, longest first
//                                    (letters only, at most 16; anything else exits 2)
//   generate --lang ru|en --count N [--from K] [--seed S] [--out DIR | --yes] [--words FILE]
//                                    writes level_NNNN.txt files built by the strict builder
// Findings and word lists go to `out`; usage errors, the progress bar (only when errIsTerminal)
// and summaries of generation to `err`. Returns the exit code: 0, 1 on a failed check or
// generation, 2 for a bad command line.
#include <ostream>

// The folder inside the resources where an installed program keeps the word lists of the level
// tools (levels/ and dictionaries/, as in the repository's tools folder); cmake/Packaging.cmake
// installs them there.
inline constexpr const char* kInstalledWordListsFolder = "word-lists";

int RunLevelsTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal = false);
