#include "gameplay/LevelProgress.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/TextFields.h"
#include "shared/CommonFunctions.h"

namespace {

// A decimal 32-bit integer with an optional sign and white space around it; 0 (logged) otherwise.
int IntOrZero(std::string_view field, std::string_view what) {
  const std::optional<int> value = engine::text::ParseInt32(field);
  CommonFunctions::myassert(value.has_value(), "saved level progress: " + std::string(what) + " \"" +
                                                   std::string(field) + "\" is not a whole number, 0 is used");
  return value.value_or(0);
}

}  // namespace

std::string LevelProgress::Build(int levelId, float playTime, const std::vector<std::string>& collectedWords,
                                 const CrosswordList& crossword) {
  return Build(std::to_string(levelId), playTime, collectedWords, crossword);
}

std::string LevelProgress::Build(const std::string& levelKey, float playTime,
                                 const std::vector<std::string>& collectedWords, const CrosswordList& crossword) {
  std::string out = levelKey;
  out += ';';
  out += std::to_string(static_cast<long long>(playTime));
  out += ';';
  for (std::size_t i = 0; i < collectedWords.size(); ++i) {
    if (i > 0) out += ' ';
    out += collectedWords[i];
  }
  out += ';';
  bool first = true;
  for (std::size_t w = 0; w < crossword.size(); ++w) {
    const CrosswordWord* word = crossword[w].get();
    if (!word) continue;
    // A collected word comes back whole through field 3. An open word that was never
    // collected (hints and crossing words opened it) is listed letter by letter, so the
    // letters bought for it survive the resume; any reader of the record restores them.
    const bool collected =
        std::find(collectedWords.begin(), collectedWords.end(), word->m_word) != collectedWords.end();
    if (word->m_opened && collected) continue;
    for (int letter : word->m_openedSymbols) {
      if (!first) out += ' ';
      first = false;
      out += std::to_string(w) + "_" + std::to_string(letter);
    }
  }
  return out;
}

bool LevelProgress::Parse(const std::string& text, int levelId, LevelProgress& out) {
  return Parse(text, std::to_string(levelId), out);
}

bool LevelProgress::Parse(const std::string& text, const std::string& levelKey, LevelProgress& out) {
  out = LevelProgress();
  const std::vector<std::string_view> fields = engine::text::Split(text, ';');
  if (!CommonFunctions::myassert(fields.size() == 4, "saved level progress \"" + text + "\" has " +
                                                         std::to_string(fields.size()) +
                                                         " fields instead of 4; dropped"))
    return false;
  if (fields[0] != levelKey) return false;
  out.m_playTime = IntOrZero(fields[1], "play time");
  for (std::string_view word : engine::text::Split(fields[2], ' '))
    if (!word.empty()) out.m_collectedWords.emplace_back(word);
  // An empty field 4 is one empty piece, which is logged and skipped like any piece without "_".
  for (std::string_view piece : engine::text::Split(fields[3], ' ')) {
    const std::vector<std::string_view> parts = engine::text::Split(piece, '_');
    if (!CommonFunctions::myassert(parts.size() == 2,
                                   "saved level progress: letter \"" + std::string(piece) + "\" is not word_letter"))
      continue;
    out.m_openedLetters.emplace_back(IntOrZero(parts[0], "word index"), IntOrZero(parts[1], "letter index"));
  }
  return true;
}
