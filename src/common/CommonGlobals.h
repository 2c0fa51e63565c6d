#pragma once
// The part of Globals that the libraries below the engine see too: the direction of a
// crossword word and the language. Globals derives from it, so Globals::VERTICAL and
// Globals::gLangPostfix name the same things everywhere.
#include <cstdint>
#include <string>

class CommonGlobals {
 public:
  CommonGlobals() = delete;

  enum WORD_DIRECTION : std::int32_t { VERTICAL = 0, HORIZONTAL = 1 };

  // "ru" or "en": the language of the texts, the dictionary and the level files.
  static std::string gLangPostfix;

  // Restores every field to its initial value.
  static void ResetForTests();
};
