/*
 * Carries a level from a typed word to a file on disk. The typed word is normalized and turned
 * into candidate words, picks among them feed the build driver, and the layouts that the driver's
 * builder collects are turned into text that SaveLevel checks and writes. The dictionary is
 * global, so LoadDictionary has to run before words are listed or levels are checked. Saving also
 * depends on an earlier CheckAllCrosswords, because the next free number and the repeated-word
 * check come from what the checker stored. Layouts live in the builder, and both ListWords and
 * StartBuild stop the build before clearing them.
 */
#include "editor/builder/EditorSession.h"

#include <algorithm>

#include "crossword/LevelFile.h"
#include "editor/builder/EditorTexts.h"
#include "editor/builder/LevelSaver.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/WordEnumerator.h"

namespace fs = std::filesystem;

// The dictionary is shared by every session; candidates a session already holds stay as they were
// until ListWords runs again.
void EditorSession::LoadDictionary() {
  Globals::gDictionary.clear();  // words, prefix tree and the five- and six-letter lists
  CommonFunctions::ParseDictionary(true);
}

std::string EditorSession::NormalizeTypedWord(const std::string& typed) {
  // Decoding to code points lets ё and the no-break space, which take two bytes in UTF-8, be
  // compared as single characters. Lowering comes first because only the small ё is replaced
  // below.
  std::u32string letters = utf8::Decode(utf8::ToLower(typed));
  // Only blanks at the two ends go; one inside the text stays, so two words typed together are
  // looked up as one string.
  const auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; };
  while (!letters.empty() && blank(letters.front())) letters.erase(letters.begin());
  while (!letters.empty() && blank(letters.back())) letters.pop_back();
  std::replace(letters.begin(), letters.end(), U'ё', U'е');
  return utf8::Encode(letters);
}

bool EditorSession::ListWords(const std::string& typed) {
  StopBuild();
  // Old layouts, picks and candidates go before the word is checked, so a refused word leaves
  // empty lists and not those of the previous word.
  m_driver.m_builder.m_buildedCrosswords.clear();
  m_wordsToUse.clear();
  m_allPossibleWords.clear();
  const std::string word = NormalizeTypedWord(typed);
  m_builtWord.clear();
  if (word.empty() || !CommonFunctions::IsWord(word)) {
    engine::Log(EditorText(EditorTextId::LogNotAWord, word));
    return false;
  }
  // Set only once the dictionary has accepted the word, so an empty m_builtWord means the last
  // attempt listed nothing.
  m_builtWord = word;
  BuildAllPossibleWordsFromEnteredWord(word);
  return true;
}

void EditorSession::BuildAllPossibleWordsFromEnteredWord(const std::string& word) {
  // Every letter is linked to every other, as on a board of one ring.
  m_allPossibleWords = WordEnumerator::WordsOfLetters(word);
  WordEnumerator::SortWordsByLength(m_allPossibleWords);
}

std::string EditorSession::GetRandomWord() {
  // One draw decides both which list is tried first and, through the same flag, which helper
  // matches it in the two returns below.
  const bool six = engine::Engine::Get().Random().Range(0, 100) < 51;
  const std::vector<std::string>& drawn =
      six ? Globals::gDictionary.m_6LettersWords : Globals::gDictionary.m_5LettersWords;
  const std::vector<std::string>& other =
      six ? Globals::gDictionary.m_5LettersWords : Globals::gDictionary.m_6LettersWords;
  if (!drawn.empty()) return six ? CommonFunctions::GetRandom6LettersWord() : CommonFunctions::GetRandom5LettersWord();
  if (!other.empty()) return six ? CommonFunctions::GetRandom5LettersWord() : CommonFunctions::GetRandom6LettersWord();
  engine::LogWarning(EditorText(EditorTextId::NoRandomWord));
  return "";
}

bool EditorSession::ToggleWord(std::size_t index) {
  // An index outside the candidates also returns false, the same answer as for a word that was
  // just unpicked.
  if (!CommonFunctions::myassert(index < m_allPossibleWords.size(), "no candidate word " + std::to_string(index)))
    return false;
  const std::string& word = m_allPossibleWords[index];
  // Picks are compared by text, not by index, and erasing keeps the order of the remaining ones,
  // which is the order handed to the driver.
  const auto at = std::find(m_wordsToUse.begin(), m_wordsToUse.end(), word);
  if (at != m_wordsToUse.end()) {
    m_wordsToUse.erase(at);
    return false;
  }
  m_wordsToUse.push_back(word);
  return true;
}

bool EditorSession::IsPicked(const std::string& word) const {
  return std::find(m_wordsToUse.begin(), m_wordsToUse.end(), word) != m_wordsToUse.end();
}

std::vector<int> EditorSession::RecentLevelsUsing(std::size_t index) const {
  // Unlike ToggleWord, an index past the end is answered quietly with no levels.
  if (index >= m_allPossibleWords.size()) return {};
  return m_checker.LevelsRecentlyUsing(m_allPossibleWords[index]);
}

void EditorSession::StartBuild(std::int64_t nowMilliseconds) {
  StopBuild();
  m_driver.m_builder.m_buildedCrosswords.clear();
  // Cleared only here, so the flag goes on describing the last build after it has ended.
  m_stoppedAtCap = false;
  m_driver.StartBuildProccess(m_wordsToUse);
  m_buildStartTime = nowMilliseconds;
  m_progressText = BuildProgressText(m_driver.OrdersLeft(), 0);
}

void EditorSession::StopBuild() { m_driver.StopBuildProccess(); }

void EditorSession::TogglePause() {
  // Without a running build the call does nothing, so this cannot leave a pause waiting for the
  // next one.
  if (m_driver.m_inBuildProccess) m_driver.m_inPauseProccess = !m_driver.m_inPauseProccess;
}

CrosswordBuildDriver::StepResult EditorSession::Step(std::int64_t nowMilliseconds) {
  CrosswordBuildDriver::StepResult result = m_driver.BuildStep();
  // The closing words are added to the line of the last searching step, so the orders left and the
  // time shown there stay visible.
  if (result.m_finished) {
    m_progressText += EditorText(EditorTextId::BuildFinished, std::to_string(Layouts().size()));
    return result;
  }
  // A step that searched nothing leaves the progress line alone.
  if (!result.m_searched) return result;
  m_progressText = BuildProgressText(m_driver.OrdersLeft(), nowMilliseconds - m_buildStartTime);
  // Past the cap the search collects nothing more: the remaining orders would only spend time.
  if (Layouts().size() > CrosswordBuilder::kStopCollectingAfter && m_driver.m_inBuildProccess) {
    StopBuild();
    m_stoppedAtCap = true;
    // The driver did not end by itself here, so the result is changed to tell the caller that no
    // further step is due.
    result.m_finished = true;
    m_progressText += EditorText(EditorTextId::StoppedAtCap, std::to_string(CrosswordBuilder::kStopCollectingAfter));
    engine::Log("Builded crosswords count = " + std::to_string(Layouts().size()));
  }
  return result;
}

std::string EditorSession::LayoutText(const CrosswordList& layout) {
  return LevelFile::GetCrosswordSerializationStr(layout);
}

// The least column and the least row are found separately and may come from different words: words
// at 3 5 and 4 2 give minima 3 and 2 and are written as "0 3 ...;1 0 ...;". Empty pointers are
// skipped in both passes.
std::string EditorSession::SavedLevelText(const CrosswordList& layout) {
  int minX = 0, minY = 0;
  bool first = true;
  for (const auto& word : layout) {
    if (!word) continue;
    // The first word sets the minima outright; starting from 0 would leave a layout that lies
    // wholly at positive coordinates unmoved.
    minX = first ? word->m_x : std::min(minX, word->m_x);
    minY = first ? word->m_y : std::min(minY, word->m_y);
    first = false;
  }
  std::string text;
  for (const auto& word : layout) {
    if (!word) continue;
    text += std::to_string(word->m_x - minX) + " " + std::to_string(word->m_y - minY) + " " + word->m_word + ";";
  }
  return text;
}

// Three columns at x -350, -50 and 250, with rows 70 apart going down. At height 1920, button 4 is
// in column 1 of row 1: x = 300 - 350 = -50 and y = 960 - 270 - 70 = 620.
engine::Vec3 EditorSession::WordButtonPosition(int index, int gameHeight) {
  return {static_cast<float>(300 * (index % 3) - 350), static_cast<float>(gameHeight / 2 - 270 - 70 * (index / 3)), 0};
}

// Two columns, with rows 410 apart, pushed down as the word list grows. With width 1080 and 9
// words, layout 3 gets x = 540 - 270 = 270 and y = 400 - 210 - 410 = -220.
engine::Vec3 EditorSession::LayoutPosition(int index, int gameWidth, int possibleWordsCount) {
  const float x =
      static_cast<float>(gameWidth) * 0.5f * static_cast<float>(index % 2) + static_cast<float>(-gameWidth / 4);
  const int y = 400 - (possibleWordsCount * 70) / 3 - 410 * (index / 2);
  return {x, static_cast<float>(y), 0};
}

// A chain of refusals: each early return leaves m_saved false and puts the reason in m_message,
// and nothing is written until the last step.
EditorSession::SaveOutcome EditorSession::SaveLevel(const std::string& levelText, const std::string& numberText,
                                                    bool overwriteConfirmed, const fs::path& resourcesDir) {
  SaveOutcome outcome;
  // A field holding only spaces or tabs counts as no number given, so the next free one is taken.
  const bool numberGiven = numberText.find_first_not_of(" \t") != std::string::npos;
  const std::optional<int> number = numberGiven ? LevelSaver::ParseLevelNumber(numberText) : NextFreeLevelNumber();
  if (!number) {
    outcome.m_message = EditorText(EditorTextId::BadLevelNumber, numberText);
    return outcome;
  }
  // Stored before the remaining checks, so a refused outcome still tells which level was meant.
  outcome.m_level = *number;
  // The game and the check read levels up to the first missing number: a gap would hide it.
  if (*number > NextFreeLevelNumber()) {
    outcome.m_message = EditorText(EditorTextId::LevelNumberGap, std::to_string(m_checker.m_maxAvailableCrossword));
    return outcome;
  }
  outcome.m_path = LevelSaver::LevelFilePath(resourcesDir, Globals::gLangPostfix, *number);
  if (outcome.m_path.empty()) {
    outcome.m_message = EditorText(EditorTextId::WriteFailed, std::to_string(*number));
    return outcome;
  }
  // Checked before the question about replacing, so the designer is not asked to confirm a text
  // that would be refused anyway. The message shows the first problem only.
  const std::vector<std::string> problems = m_checker.CheckNewLevel(levelText, *number);
  if (!problems.empty()) {
    outcome.m_message = EditorText(EditorTextId::CheckFailed, problems.front());
    return outcome;
  }
  std::error_code error;
  // The overload with an error code reports a file system failure without throwing.
  if (fs::exists(outcome.m_path, error) && !overwriteConfirmed) {
    outcome.m_needsConfirmation = true;
    outcome.m_message = EditorText(EditorTextId::ConfirmOverwrite, std::to_string(*number));
    return outcome;
  }
  if (!LevelSaver::WriteFileReplacing(outcome.m_path, levelText)) {
    outcome.m_message = EditorText(EditorTextId::WriteFailed, outcome.m_path.string());
    return outcome;
  }
  outcome.m_saved = true;
  outcome.m_message = EditorText(EditorTextId::Saved, std::to_string(*number));
  engine::Log(EditorText(EditorTextId::LogSavedLevelFile, {std::to_string(*number), outcome.m_path.string()}));
  // The next free number, the recent-use marks and CheckNewLevel all work from what this reading
  // stores; without it the next save would be judged by the earlier set of levels.
  m_checker.CheckAllCrosswords();
  return outcome;
}
