#pragma once
// The text of a level: records "x y word" or "x y word d" separated by ";", where d is "v" or
// "h" and marks a coin word. Records without a direction alternate, starting horizontal; the
// record after any accepted one takes the opposite of that one's direction. Bad records are
// logged and skipped or mended, never fatal: a record whose square lies outside the grid, or
// whose word is longer than the ring can hold or runs off the grid, is skipped.
#include <memory>
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "platform/base/Resources.h"

class LevelFile {
 public:
  LevelFile() = delete;

  // Grid squares run from 0 to this in both directions.
  static constexpr int kLargestCoordinate = 999;
  // The ring holds at most this many letter cells (150-unit cells on a circle of radius 245
  // would overlap beyond it), so no level word may be longer; the bound also keeps the
  // enumeration of the board's words short.
  static constexpr int kMaxWordLetters = 10;

  // "Data/crosswords_" + gLangPostfix + "/level_" + the number with at least four digits.
  static std::string ResourcePath(int level);

  // The crossword of a level text, in record order; each word's crossword is the returned list.
  // The reasons for records skipped because their word cannot be played (off the grid, longer
  // than the ring) are added to unplayableRecords when it is given.
  static std::shared_ptr<CrosswordList> Parse(const std::string& text,
                                              std::vector<std::string>* unplayableRecords = nullptr);

  // The crossword of a level in the current language, read from `files`; empty, with an error
  // logged, when the level has no resource.
  static std::shared_ptr<CrosswordList> Load(int level, engine::IResources& files);
  // Whether the level's resource exists in the current language.
  static bool Exists(int level, engine::IResources& files);
  // The number of levels of the current language: the first missing number ends them.
  static int Count(engine::IResources& files);

  // The editor's text of a crossword: "x y word;" for each word, never a direction field (its
  // crosswords alternate from horizontal, which the reader restores).
  static std::string GetCrosswordSerializationStr(const CrosswordList& crosswordWords);

  // As above, but a coin word carries its direction letter, so coin words survive the round
  // trip. A plain word whose direction the alternation would not restore is logged.
  static std::string SerializeWithCoinWords(const CrosswordList& crosswordWords);
};
