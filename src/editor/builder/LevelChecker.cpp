/*
 * Checks level texts against the dictionary, against each other and on the playing grid.
 * CheckAllCrosswords reads the levels in order and stores their words, one entry per level;
 * LevelsRecentlyUsing and CheckNewLevel then only read that store, so they answer from the last
 * reading. CheckNewLevel gathers problems as text for the caller and ends with the grid check,
 * which needs no stored state and also serves the pass over all levels. Apart from that pass and
 * the first reading, no level is loaded.
 */
#include "editor/builder/LevelChecker.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "crossword/LevelFile.h"
#include "editor/builder/EditorTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/text/TextFields.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

// An empty result means there is no such level, and that is what ends both loops over the levels.
std::optional<std::string> LoadLevelText(int level) {
  return engine::Engine::Get().Resources().LoadText(LevelFile::ResourcePath(level));
}

bool Holds(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

constexpr int kLargestCoordinate = LevelFile::kLargestCoordinate;

}  // namespace

// Each level is compared with the entries before it and only then added, so a word repeated inside
// one level is not reported here.
void LevelChecker::CheckAllCrosswords() {
  m_alreadyUsedWordsByCrosswords.clear();
  m_alreadyUsedWords.clear();
  for (int n = 1;; ++n) {
    const std::optional<std::string> text = LoadLevelText(n);
    if (!text) break;
    m_maxAvailableCrossword = n;
    const std::string number = std::to_string(n);

    std::vector<std::string> levelWords;
    for (const std::string_view piece : engine::text::Split(*text, ';')) {
      // Each record ends with ";", so the piece after the last one is empty and is no error.
      if (piece.empty()) continue;
      const std::vector<std::string_view> parts = engine::text::Split(piece, ' ');
      if (parts.size() != 3 && parts.size() != 4) {
        engine::LogWarning(EditorText(EditorTextId::LogBadRecord, number));
        CommonFunctions::myassert(false,
                                  "level check: a word record of level " + number + " does not have 3 or 4 fields");
        // Only the bad record is dropped; the other words of the level are still checked and kept.
        continue;
      }
      const std::string word(parts[2]);
      levelWords.push_back(word);
      m_alreadyUsedWords.push_back(word);
      if (!CommonFunctions::IsWord(word)) engine::LogError(EditorText(EditorTextId::LogWordMissing, {word, number}));
      // The length is in characters, not bytes: "кот" is 3 here although it takes 6 bytes. Such
      // short words may repeat freely.
      if (utf8::Length(word) <= 3) continue;
      // Level k + 1 is entry k; only the levels n - limit .. n - 1 count.
      const int firstLevel = std::max(1, n - m_nearCrosswordEqualWordsCheckLimit);
      for (int k = firstLevel; k < n; ++k) {
        if (Holds(m_alreadyUsedWordsByCrosswords[static_cast<std::size_t>(k - 1)], word))
          engine::LogWarning(EditorText(EditorTextId::LogWordRepeated, {word, std::to_string(k), number}));
      }
    }
    // The returned letters are not used here, while CheckNewLevel measures them. The call has to
    // come before the move below, which takes the words out of levelWords.
    CommonFunctions::BuildAllSymbolsStr(levelWords, n);
    // Added even when no record was usable, since entry k - 1 must belong to level k for every
    // lookup by number.
    m_alreadyUsedWordsByCrosswords.push_back(std::move(levelWords));
  }
}

std::vector<int> LevelChecker::LevelsRecentlyUsing(const std::string& word) const {
  std::vector<int> levels;
  const int known = static_cast<int>(m_alreadyUsedWordsByCrosswords.size());
  // With 50 levels and a limit of 20 this covers 31 to 50, the same levels CheckNewLevel looks
  // back on for level 51. The upper bound also stays within the stored entries, so before any
  // reading the loop does not run.
  for (int k = std::max(1, m_maxAvailableCrossword - m_nearCrosswordEqualWordsCheckLimit + 1);
       k <= std::min(m_maxAvailableCrossword, known); ++k)
    if (Holds(m_alreadyUsedWordsByCrosswords[static_cast<std::size_t>(k - 1)], word)) levels.push_back(k);
  return levels;
}

std::vector<std::string> LevelChecker::CheckNewLevel(const std::string& text, int level) const {
  std::vector<std::string> problems;
  // Logs the line before moving it into the list, as the move leaves nothing to log.
  const auto report = [&](std::string line) {
    engine::LogError(line);
    problems.push_back(std::move(line));
  };
  const std::string number = std::to_string(level);
  std::vector<std::string> words;
  for (const std::string_view piece : engine::text::Split(text, ';')) {
    if (piece.empty()) continue;
    const std::vector<std::string_view> parts = engine::text::Split(piece, ' ');
    if (parts.size() != 3 && parts.size() != 4) {
      report("Что-то не так с кроссвордом " + number);
      // A bad record already makes the text fail, but the rest is still checked so that the
      // designer learns of the other problems too.
      continue;
    }
    words.emplace_back(parts[2]);
  }
  std::size_t longest = 0;
  for (const std::string& word : words) {
    // Taken over all words, before the short ones are skipped, because the letter check below
    // needs the true maximum.
    longest = std::max(longest, utf8::Length(word));
    if (!CommonFunctions::IsWord(word)) report("Слова " + word + " из кроссворда " + number + " нет в словаре");
    if (utf8::Length(word) <= 3) continue;
    const int known = static_cast<int>(m_alreadyUsedWordsByCrosswords.size());
    const int first = std::max(1, level - m_nearCrosswordEqualWordsCheckLimit);
    // A level being replaced has neighbours on both sides: with 60 levels and a limit of 20, level
    // 30 is compared with 10 to 50, while a new level 61 gets 41 to 60.
    const int last = std::min(known, level + m_nearCrosswordEqualWordsCheckLimit);
    for (int k = first; k <= last; ++k) {
      // The stored words of the level itself are the ones about to be replaced, so sharing a word
      // with them is no repeat.
      if (k == level || !Holds(m_alreadyUsedWordsByCrosswords[static_cast<std::size_t>(k - 1)], word)) continue;
      // The lower number is named first whichever side the other level lies on.
      report("Слово " + word + " используется в кроссвордах " + std::to_string(std::min(k, level)) + " и " +
             std::to_string(std::max(k, level)));
    }
  }
  // A letter count other than the longest word's length is taken to mean that this word cannot
  // supply them all: "кот" and "нос" together need five different letters, more than either has.
  // Without words there is nothing to compare.
  if (!words.empty() && utf8::Length(CommonFunctions::BuildAllSymbolsStr(words, level)) != longest)
    problems.push_back("В кроссворде " + number + " из длинного слова нельзя составить все слова");
  std::vector<std::string> unplayable;
  const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text, &unplayable);
  for (const std::string& why : unplayable) report("В кроссворде " + number + ": " + why);
  // The grid check has already logged each detail, so only one summary line is added to the
  // returned list.
  if (CheckCrosswordConsistency(*crossword, level) > 0)
    problems.push_back("В кроссворде " + number + " слова не сходятся на поле");
  return problems;
}

// Lays the words on a sparse grid one after another and compares each with what earlier words left
// there. It goes on after a problem, so one run reports as many as it can.
int LevelChecker::CheckCrosswordConsistency(const CrosswordList& crossword, int level) {
  const std::string prefix = "В кроссворде " + std::to_string(level) + " ";
  int problems = 0;
  const auto report = [&](const std::string& text) {
    engine::LogError(prefix + text);
    ++problems;
  };
  if (crossword.empty()) report("нет ни одного слова");

  // Which word first put a letter on a square, per direction, and the letter there.
  struct Square {
    // A string because one letter may take several bytes in UTF-8. The pointers beside it refer to
    // words owned by the crossword, which outlives the grid.
    std::string letter;
    const CrosswordWord* word = nullptr;
    const CrosswordWord* byDirection[2] = {nullptr, nullptr};
  };
  std::map<std::pair<int, int>, Square> grid;
  std::vector<std::string> seen;
  // Two parallel words that share squares are named once, at the first shared square.
  std::vector<std::pair<const CrosswordWord*, const CrosswordWord*>> parallelReported;
  for (const auto& entry : crossword) {
    if (!entry) continue;
    const CrosswordWord& word = *entry;
    // A repeated word is still laid on the grid, so it can cause further reports there.
    if (Holds(seen, word.m_word)) report("слово " + word.m_word + " встречается дважды");
    seen.push_back(word.m_word);

    // The last square in 64 bits: a start near the end of the int range plus the word's
    // length must not wrap round onto the grid.
    const std::int64_t along = std::max(0, word.Length() - 1);
    const std::int64_t lastX = word.m_x + (word.m_direction == Globals::HORIZONTAL ? along : 0);
    const std::int64_t lastY = word.m_y + (word.m_direction == Globals::VERTICAL ? along : 0);
    if (std::min(word.m_x, word.m_y) < 0 || std::max(lastX, lastY) > kLargestCoordinate) {
      report("слово " + word.m_word + " выходит за пределы поля");
      // A word that leaves the field is kept off the grid, so the letter positions computed below
      // stay within the checked range.
      continue;
    }
    const int direction = word.m_direction == Globals::HORIZONTAL ? 1 : 0;
    for (int i = 0; i < word.Length(); ++i) {
      const int x = word.LetterX(i), y = word.LetterY(i);
      const std::string at = " в клетке " + std::to_string(x) + " " + std::to_string(y);
      // Creates the square on first use, with null pointers that mark it as free.
      Square& square = grid[{x, y}];
      if (!square.word) {
        square.letter = word.Letter(i);
        square.word = &word;
      } else if (square.letter != word.Letter(i)) {
        // The letter of the first word stays, so later words are compared with that one and not
        // with each other.
        report("буквы слов " + square.word->m_word + " и " + word.m_word + " не совпадают" + at);
      }
      // A reference into the grid, so the assignment at the end of the loop body records the word
      // on the square.
      const CrosswordWord*& parallel = square.byDirection[direction];
      const auto pair = std::make_pair(parallel, &word);
      if (parallel && parallel != &word &&
          std::find(parallelReported.begin(), parallelReported.end(), pair) == parallelReported.end()) {
        parallelReported.push_back(pair);
        report("слова " + parallel->m_word + " и " + word.m_word + " лежат в одном направлении" + at);
      }
      // Only the first word of each direction is kept: if three horizontal words share a square,
      // the second and third are each reported against the first. A crossing word uses the other
      // slot and is no conflict.
      if (!parallel) parallel = &word;
    }
  }
  return problems;
}

// Loads the levels afresh and leaves the stored words alone, so it needs no earlier
// CheckAllCrosswords.
int LevelChecker::CheckAllCrosswordsConsistency() {
  int problems = 0;
  for (int n = 1;; ++n) {
    const std::optional<std::string> text = LoadLevelText(n);
    if (!text) break;
    // A record the game skips because its word cannot be played is a broken level too.
    std::vector<std::string> unplayable;
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(*text, &unplayable);
    for (const std::string& why : unplayable)
      engine::LogError(EditorText(EditorTextId::LogUnplayable, {std::to_string(n), why}));
    // Records left out by the parser are not in the crossword, so the grid check cannot count them
    // and they are added here.
    problems += static_cast<int>(unplayable.size());
    problems += CheckCrosswordConsistency(*crossword, n);
  }
  return problems;
}
