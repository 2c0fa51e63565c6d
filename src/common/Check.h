#pragma once
// The one check of broken data or a broken invariant, for every library of the game, the
// crossword model and the dictionary below the engine as much as the screens above it.
#include <cstddef>
#include <string>

// When the condition is false, txt goes to the log as a warning with the file and line of the
// call; the program never stops. It returns the condition, so a caller checks and takes its
// fallback in one statement:
//   if (!myassert(back != nullptr, "CreateCells: the scene has no Back")) return;
// txt says what went wrong: an empty literal does not compile.
// (The place comes from the compilers' call-site built-ins: clang 14, which builds the fuzz
// targets, has no std::source_location.)
bool myassert(bool assert, const std::string& txt, const char* file = __builtin_FILE(), int line = __builtin_LINE());
template <std::size_t N>
requires(N <= 1) bool myassert(bool assert, const char (&txt)[N], const char* file = __builtin_FILE(),
                               int line = __builtin_LINE()) = delete;
