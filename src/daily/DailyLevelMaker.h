#pragma once
// The crossword of a day's puzzle, made from the date by the level generator with the word
// rules of the shipped levels: the same date and language give the same level on every machine
// and with any number of threads. The difficulty rises through the week, from a Monday like
// the levels around 60 to a Sunday like those around 210. A level whose word set, or whose
// board with more than half its words, a shipped level already has, is made again from the
// next seed.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "daily/CalendarDate.h"

class LevelWordPolicy;

struct DailyLevel {
  CalendarDate m_date;
  std::string m_text;  // the level file's text
  std::vector<std::string> m_words;
  int m_seedSteps = 0;  // how many seeds gave a copy of a shipped level first
};

class DailyLevelMaker {
 public:
  // What a maker is made from, read from the engine's resources on the main thread; the
  // making itself touches neither the engine nor the log, so it may run on another thread.
  struct Sources {
    std::string language;
    std::filesystem::path wordListsDir;
    std::string gameDictionary;
    std::string editorDictionary;
    std::vector<std::string> shippedLevels;
  };

  // The word lists under wordListsDir (levels/, dictionaries/), the game's and the editor's
  // dictionaries (one word a line) and the shipped levels' texts of one language. What goes
  // wrong is logged, or added to *problems (one line each) when given.
  DailyLevelMaker(std::string language, const std::filesystem::path& wordListsDir, const std::string& gameDictionary,
                  const std::string& editorDictionary, const std::vector<std::string>& shippedLevels,
                  std::vector<std::string>* problems = nullptr);
  explicit DailyLevelMaker(const Sources& sources, std::vector<std::string>* problems = nullptr);
  ~DailyLevelMaker();

  // The sources in the current engine's resources for the language of Globals::gLangPostfix.
  static Sources ReadResources();
  // The same a part a call, so that no one frame reads them all: the dictionaries first, then
  // up to `levels` shipped levels a call. True once everything is read. Start from Sources{}.
  static bool ReadResourcesPart(Sources& sources, int levels);
  // A maker of them.
  static std::unique_ptr<DailyLevelMaker> FromResources();

  // The level of the date; none when the generator finds none (logged, or added to *problems).
  std::optional<DailyLevel> Make(const CalendarDate& date, int threads = 1,
                                 std::vector<std::string>* problems = nullptr) const;

  // The curve's level whose shape the puzzle of the date takes.
  static int CurveLevelFor(const CalendarDate& date);
  // The generator's seed of the date in this language, stepped `step` times.
  static std::uint32_t SeedFor(const CalendarDate& date, const std::string& language, int step);
  // Whether a level of these words copies a shipped level.
  bool CopiesShippedLevel(const std::vector<std::string>& words) const;

  // Seeds tried before giving up.
  static constexpr int kMostSeedSteps = 32;

 private:
  std::string m_language;
  std::unique_ptr<LevelWordPolicy> m_policy;
  std::vector<std::string> m_crosswordWords;
  std::vector<std::vector<std::string>> m_shippedLevels;  // in level order
  std::set<std::vector<std::string>> m_shippedWordSets;   // each sorted
  // Per shipped board (its letters sorted), the word sets of the levels that dealt it.
  std::vector<std::pair<std::u32string, std::vector<std::string>>> m_shippedBoards;
};
