/*
 * Turns level text into a list of crossword words and back, and finds level resources by number.
 * Parse walks the records in order and carries a running direction from each accepted word to the
 * next, so the order of records matters and a skipped one leaves the direction as it was.
 * SerializeWithCoinWords follows the same running direction to spot plain words that reading back
 * would turn. Load, Exists and Count share ResourcePath and so depend on the current language
 * postfix.
 */
#include "crossword/LevelFile.h"

#include "platform/text/TextFields.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Check.h"
#include "platform/base/Log.h"
#include "platform/text/Utf8.h"

namespace {

using Direction = CommonGlobals::WORD_DIRECTION;

Direction Opposite(Direction direction) {
  return direction == CommonGlobals::HORIZONTAL ? CommonGlobals::VERTICAL : CommonGlobals::HORIZONTAL;
}

// A coordinate field: text that is no whole number reads as 0 (logged); a whole number of
// any size is read as it stands (saturated at the ends of int), for the grid test.
struct Coordinate {
  int value = 0;
  bool onGrid = true;
};

// Text that is no number gives 0 with onGrid true, so the record lives on at 0. "1000" keeps its
// value but is off the grid, and so is a number too large for int.
Coordinate ReadCoordinate(std::string_view field, std::string_view record) {
  bool outOfRange = false;
  const std::optional<int> value = engine::text::ParseInt32Saturating(field, outOfRange);
  if (!myassert(value.has_value(), "level record \"" + std::string(record) + "\": \"" + std::string(field) +
                                       "\" is not a whole number, 0 is used"))
    return {};
  return {*value, !outOfRange && *value >= 0 && *value <= LevelFile::kLargestCoordinate};
}

void AppendRecord(std::string& out, const CrosswordWord& word) {
  out += std::to_string(word.m_x);
  out += ' ';
  out += std::to_string(word.m_y);
  out += ' ';
  out += word.m_word;
}

}  // namespace

std::string LevelFile::ResourcePath(int level) {
  // Sixteen characters hold any int with its sign and the end mark. Level 7 becomes "0007", while
  // 12345 keeps its five digits.
  char number[16];
  std::snprintf(number, sizeof number, "%04d", level);
  return "Data/crosswords_" + CommonGlobals::gLangPostfix + "/level_" + number;
}

std::shared_ptr<CrosswordList> LevelFile::Parse(const std::string& text, std::vector<std::string>* unplayableRecords) {
  auto crossword = std::make_shared<CrosswordList>();
  Direction running = CommonGlobals::HORIZONTAL;
  for (std::string_view record : engine::text::Split(text, ';')) {
    // The ";" after the last record leaves an empty piece, which is passed over without a message.
    if (record.empty()) continue;
    // Blanks separate fields one by one, so a doubled, leading or trailing blank leaves an
    // empty field: such a record is malformed like one with the wrong number of fields.
    const std::vector<std::string_view> fields = engine::text::Split(record, ' ');
    bool wellFormed = fields.size() == 3 || fields.size() == 4;
    for (std::string_view field : fields) wellFormed = wellFormed && !field.empty();
    if (!myassert(wellFormed,
                  "level record \"" + std::string(record) + "\" skipped: it needs 3 or 4 fields, one blank apart"))
      continue;

    const Coordinate x = ReadCoordinate(fields[0], record);
    const Coordinate y = ReadCoordinate(fields[1], record);
    Direction direction = running;
    // The fourth field alone makes a coin word, even when its letter is unknown and the running
    // direction is used.
    const bool coinWord = fields.size() == 4;
    if (coinWord) {
      const bool known = fields[3] == "v" || fields[3] == "h";
      myassert(known, "level record \"" + std::string(record) +
                          "\": the direction is \"v\" or \"h\", the running one is kept");
      if (fields[3] == "v") direction = CommonGlobals::VERTICAL;
      if (fields[3] == "h") direction = CommonGlobals::HORIZONTAL;
    }
    // A word that cannot be played is skipped like a malformed record: its first square off
    // the grid, more letters than the ring holds, or its last square off the grid.
    const int letters = static_cast<int>(utf8::Length(fields[2]));
    // The tests run in this order for a reason: the last square is computed only after the start
    // and the length have passed, so the sum can't overflow. From 995, five letters end at 995 + 5
    // - 1 = 999 and fit; six end at 1000 and don't.
    std::string unplayable;
    if (!x.onGrid || !y.onGrid)
      unplayable = "its square lies outside the grid (0 to " + std::to_string(kLargestCoordinate) + ")";
    else if (letters > kMaxWordLetters)
      unplayable =
          "the word has " + std::to_string(letters) + " letters, the ring holds " + std::to_string(kMaxWordLetters);
    else if ((direction == CommonGlobals::HORIZONTAL ? x.value : y.value) + letters - 1 > kLargestCoordinate)
      unplayable = "the word runs off the grid";
    if (!unplayable.empty()) {
      const std::string why = "level record \"" + std::string(record) + "\" skipped: " + unplayable;
      myassert(false, why);
      if (unplayableRecords) unplayableRecords->push_back(why);
      // Leaves before the direction is flipped, so the next plain record takes the direction this
      // one would have had.
      continue;
    }
    // Each word gets the list that holds it but keeps only a weak pointer, so list and words don't
    // keep each other alive. The caller must hold the returned list.
    crossword->push_back(
        std::make_shared<CrosswordWord>(std::string(fields[2]), direction, x.value, y.value, crossword, coinWord));
    // Flips from the direction actually used: after a coin word marked "v", a plain record is
    // horizontal whatever came before.
    running = Opposite(direction);
  }
  return crossword;
}

std::shared_ptr<CrosswordList> LevelFile::Load(int level, engine::IResources& files) {
  const std::string path = ResourcePath(level);
  const std::optional<std::string> text = files.LoadText(path);
  if (!text) {
    engine::LogError("level resource is missing: " + path);
    // A missing level gives an empty list, never a null pointer, so callers need to test for
    // emptiness.
    return std::make_shared<CrosswordList>();
  }
  return Parse(*text);
}

std::string LevelFile::GetCrosswordSerializationStr(const CrosswordList& crosswordWords) {
  std::string out;
  for (const auto& word : crosswordWords) {
    if (!word) continue;
    AppendRecord(out, *word);
    // Every record ends with ";", the last one too, which Parse accepts.
    out += ';';
  }
  return out;
}

std::string LevelFile::SerializeWithCoinWords(const CrosswordList& crosswordWords) {
  std::string out;
  Direction running = CommonGlobals::HORIZONTAL;
  for (const auto& word : crosswordWords) {
    if (!word) continue;
    AppendRecord(out, *word);
    if (word->m_additionalWord) {
      out += word->m_direction == CommonGlobals::VERTICAL ? " v" : " h";
    } else {
      // The word is still written after the message, without a direction, so reading it back gives
      // the running direction and not its own.
      myassert(word->m_direction == running,
               "the word " + word->m_word + " does not follow the alternation of directions");
    }
    out += ';';
    // Must mirror the flip in Parse, otherwise the message would name the wrong words.
    running = Opposite(word->m_direction);
  }
  return out;
}

// Loads the whole text just to see whether it is there, and Count does so for each level, so
// neither is cheap.
bool LevelFile::Exists(int level, engine::IResources& files) { return files.LoadText(ResourcePath(level)).has_value(); }

int LevelFile::Count(engine::IResources& files) {
  // Levels 1, 2 and 4 give 2. The limit keeps count + 1 from overflowing.
  int count = 0;
  while (count < std::numeric_limits<int>::max() && Exists(count + 1, files)) ++count;
  return count;
}
