#pragma once
// The text of a level: records "x y word" or "x y word d" separated by ";", where d is "v" or
// "h" and marks a coin word. Records without a direction alternate, starting horizontal; the
// record after any accepted one takes the opposite of that one's direction. Bad records are
// logged and skipped or mended, never fatal.
#include <memory>
#include <string>

#include "crossword/CrosswordWord.h"

class LevelFile {
 public:
  LevelFile() = delete;

  // "Data/crosswords_" + gLangPostfix + "/level_" + the number with at least four digits.
  static std::string ResourcePath(int level);

  // The crossword of a level text, in record order; each word's crossword is the returned list.
  static std::shared_ptr<CrosswordList> Parse(const std::string& text);

  // The crossword of a level in the current language; empty, with an error logged, when the
  // level has no resource.
  static std::shared_ptr<CrosswordList> Load(int level);

  // The editor's text of a crossword: "x y word;" for each word, never a direction field (its
  // crosswords alternate from horizontal, which the reader restores).
  static std::string GetCrosswordSerializationStr(const CrosswordList& crosswordWords);

  // As above, but a coin word carries its direction letter, so coin words survive the round
  // trip. A plain word whose direction the alternation would not restore is logged.
  static std::string SerializeWithCoinWords(const CrosswordList& crosswordWords);
};
