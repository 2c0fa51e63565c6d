#pragma once
// The crossword editor without its screen: the editor's dictionary, the check of the shipped
// levels with the marks of recently used words, the words a typed word's letters allow, the
// picked words, the build of every strict crossword of them (a bounded share per step), the level
// text and place of each layout, and saving a layout as a new level. The editor screen draws
// this; the batch tool runs the same steps without a window.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "editor/builder/CrosswordBuildDriver.h"
#include "editor/builder/LevelChecker.h"
#include "platform/core/Math.h"

class EditorSession {
 public:
  LevelChecker m_checker;
  CrosswordBuildDriver m_driver;
  // Every dictionary word the listed word's letters allow, longest first.
  std::vector<std::string> m_allPossibleWords;
  // The picked words, in picking order.
  std::vector<std::string> m_wordsToUse;
  // The word whose letters the listed words use (empty until a word is listed).
  std::string m_builtWord;
  std::int64_t m_buildStartTime = 0;
  // The progress line of the last build ("" before any build).
  std::string m_progressText;
  // The last build ended because it held more layouts than the search collects.
  bool m_stoppedAtCap = false;

  // Empties the word set, the prefix graph and the five- and six-letter lists, then loads
  // the editor's dictionary of the current language.
  static void LoadDictionary();
  // Reads and checks the levels of the current language (see LevelChecker).
  void CheckAllCrosswords() { m_checker.CheckAllCrosswords(); }

  // The typed text as the dictionary stores words: blanks trimmed, lower case, ё read as е.
  static std::string NormalizeTypedWord(const std::string& typed);
  // Stops a running build, forgets the picks and layouts, and lists the words of the typed
  // word. A word not in the dictionary logs "Нет такого слова в словаре - " and lists nothing;
  // returns whether the word was listed.
  bool ListWords(const std::string& typed);
  // Every dictionary word the letters of word allow (each letter used at most as often as it
  // occurs), longest first, into m_allPossibleWords; word is taken as it stands.
  void BuildAllPossibleWordsFromEnteredWord(const std::string& word);
  // A random six-letter word (51 chances in 100) or five-letter word; the other list when the
  // drawn one is empty; "" (logged) when both are.
  static std::string GetRandomWord();

  // Picks word i, or unpicks it when picked; returns whether it is picked now.
  bool ToggleWord(std::size_t index);
  bool IsPicked(const std::string& word) const;
  // The recent levels that use candidate i (what its button marks), in level order.
  std::vector<int> RecentLevelsUsing(std::size_t index) const;

  // Stops a running build, forgets its layouts and starts a new one with the picked words.
  void StartBuild(std::int64_t nowMilliseconds);
  void StopBuild();
  bool IsBuilding() const { return m_driver.m_inBuildProccess; }
  bool IsPaused() const { return m_driver.m_inPauseProccess; }
  void TogglePause();
  // One step of the build; updates the progress line. A build whose layouts exceed the
  // search's cap ends at once, saying so on the progress line.
  CrosswordBuildDriver::StepResult Step(std::int64_t nowMilliseconds);

  const std::vector<std::shared_ptr<CrosswordList>>& Layouts() const { return m_driver.m_builder.m_buildedCrosswords; }
  // "x y word;" for each word: the name of a drawn layout and the text of its level file.
  static std::string LayoutText(const CrosswordList& layout);
  // The same records moved so that the crossword starts at column 0 and row 0, as the shipped
  // levels do: what a saved level file holds.
  static std::string SavedLevelText(const CrosswordList& layout);

  // Where the screen puts word button i and layout i (local to the background object).
  static engine::Vec3 WordButtonPosition(int index, int gameHeight);
  static engine::Vec3 LayoutPosition(int index, int gameWidth, int possibleWordsCount);

  // --- Saving ---
  struct SaveOutcome {
    bool m_saved = false;
    bool m_needsConfirmation = false;  // the level exists; saving again with confirmation replaces it
    int m_level = 0;
    std::filesystem::path m_path;
    std::string m_message;  // for the designer, in the current language
  };
  // The number a new level takes: one past the last level found by the check.
  int NextFreeLevelNumber() const { return m_checker.m_maxAvailableCrossword + 1; }
  // Saves the level text as level `numberText` ("" for the next free number) of the current
  // language under resourcesDir, once the level check passes for it. An existing level is
  // replaced only with overwriteConfirmed. A saved level is read back into the check.
  SaveOutcome SaveLevel(const std::string& levelText, const std::string& numberText, bool overwriteConfirmed,
                        const std::filesystem::path& resourcesDir);
};
