#include "gameplay/LevelProgress.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "words/CommonFunctions.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = text.find(separator, start);
    parts.push_back(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
    if (stop == std::string_view::npos) return parts;
    start = stop + 1;
  }
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal 32-bit integer with an optional sign and white space around it; 0 (logged) otherwise.
int IntOrZero(std::string_view field, std::string_view what) {
  std::string_view digits = field;
  while (!digits.empty() && IsWhite(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && IsWhite(digits.back())) digits.remove_suffix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  long long value = 0;
  bool ok = !digits.empty() && digits.front() >= '0' && digits.front() <= '9';
  if (ok) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    ok = error == std::errc() && end == digits.data() + digits.size();
    value = negative ? -value : value;
    ok = ok && value >= INT32_MIN && value <= INT32_MAX;
  }
  CommonFunctions::myassert(ok, "saved level progress: " + std::string(what) + " \"" + std::string(field) +
                                    "\" is not a whole number, 0 is used");
  return ok ? static_cast<int>(value) : 0;
}

}  // namespace

std::string LevelProgress::Build(int levelId, float playTime, const std::vector<std::string>& collectedWords,
                                 const CrosswordList& crossword) {
  std::string out = std::to_string(levelId);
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
    if (!word || word->m_opened) continue;
    for (int letter : word->m_openedSymbols) {
      if (!first) out += ' ';
      first = false;
      out += std::to_string(w) + "_" + std::to_string(letter);
    }
  }
  return out;
}

bool LevelProgress::Parse(const std::string& text, int levelId, LevelProgress& out) {
  out = LevelProgress();
  const std::vector<std::string_view> fields = Split(text, ';');
  if (fields.size() != 4) {
    CommonFunctions::myassert(false, "saved level progress \"" + text + "\" has " + std::to_string(fields.size()) +
                                         " fields instead of 4; dropped");
    return false;
  }
  if (fields[0] != std::to_string(levelId)) return false;
  out.m_playTime = IntOrZero(fields[1], "play time");
  for (std::string_view word : Split(fields[2], ' '))
    if (!word.empty()) out.m_collectedWords.emplace_back(word);
  // An empty field 4 is one empty piece, which is logged and skipped like any piece without "_".
  for (std::string_view piece : Split(fields[3], ' ')) {
    const std::vector<std::string_view> parts = Split(piece, '_');
    if (parts.size() != 2) {
      CommonFunctions::myassert(false, "saved level progress: letter \"" + std::string(piece) + "\" is not word_letter");
      continue;
    }
    out.m_openedLetters.emplace_back(IntOrZero(parts[0], "word index"), IntOrZero(parts[1], "letter index"));
  }
  return true;
}
