/*
 * Turns a date and language into a crossword level by seeding the generator from both and trying
 * further seeds until a result is no copy of a shipped level. The constructor prepares what stays
 * the same between days: the word policy, the filtered candidate words and the shipped levels in
 * the forms the checks need. Make only reads that state, so one maker serves many dates. The
 * resource readers gather the constructor's input separately, either in one go or spread over
 * several calls.
 */
#include "daily/DailyLevelMaker.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_set>

#include "crossword/LevelFile.h"
#include "editor/builder/LevelCurve.h"
#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelGeneratorCommands.h"
#include "editor/builder/LevelWordPolicy.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

// The curve's level of a Monday, and how much harder each later day of the week is.
constexpr int kMondayCurveLevel = 60;
constexpr int kCurveLevelsPerWeekday = 25;

std::unordered_set<std::string> Lines(const std::string& text) {
  std::unordered_set<std::string> lines;
  std::size_t start = 0;
  // The last line needs no newline: stop then becomes the text's size, and start passes it, which
  // ends the loop. Windows line ends lose their carriage return, and blank lines are left out.
  while (start <= text.size()) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string line = text.substr(start, stop - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.insert(std::move(line));
    start = stop + 1;
  }
  return lines;
}

// The ring's letters of a level: each letter as often as the word that needs it most, sorted.
std::u32string BoardOf(const std::vector<std::string>& words) {
  // For "noon" and "onto" the result is "nnoot": two n from the first word, two o from either, one
  // t from the second. The ordered map sorts the letters, so equal boards compare as equal
  // strings.
  std::map<char32_t, int> most;
  for (const std::string& word : words) {
    std::map<char32_t, int> counts;
    for (char32_t letter : utf8::Decode(word)) ++counts[letter];
    for (const auto& [letter, count] : counts) most[letter] = std::max(most[letter], count);
  }
  std::u32string board;
  for (const auto& [letter, count] : most) board.append(static_cast<std::size_t>(count), letter);
  return board;
}

std::vector<std::string> WordsOfText(const std::string& text) {
  std::vector<std::string> words;
  const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
  for (const auto& word : *crossword) words.push_back(word->m_word);
  return words;
}

std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

// Work on another thread has to pass a list, since without one the line goes straight to the log.
void Report(std::vector<std::string>* problems, std::string line) {
  if (problems)
    problems->push_back(std::move(line));
  else
    engine::LogError(line);
}

}  // namespace

DailyLevelMaker::DailyLevelMaker(std::string language, const std::filesystem::path& wordListsDir,
                                 const std::string& gameDictionary, const std::string& editorDictionary,
                                 const std::vector<std::string>& shippedLevels, std::vector<std::string>* problems)
    : m_language(std::move(language)) {
  std::unordered_set<std::string> game = Lines(gameDictionary);
  const std::unordered_set<std::string> editor = Lines(editorDictionary);
  std::vector<std::string> missing;
  LevelWordLists lists = LevelWordLists::Load(wordListsDir, m_language, &missing);
  // Only the first missing list is named, and the maker is still built.
  if (!missing.empty())
    Report(problems, "daily puzzles: no word list " + missing.front() + "; the puzzles follow fewer word rules");
  m_policy = std::make_unique<LevelWordPolicy>(m_language, std::move(lists), game);
  // As the level tool does: crossword words must be traceable in the game and pass the editor's check.
  m_crosswordWords = m_policy->CrosswordCandidates(kMostBoardLetters);
  // A word must be in both dictionaries; missing from either one, it is removed.
  std::erase_if(m_crosswordWords, [&](const std::string& word) { return !game.count(word) || !editor.count(word); });
  for (const std::string& text : shippedLevels) {
    const std::vector<std::string> words = WordsOfText(text);
    // A text without words would add an empty set and an empty board to the comparisons.
    if (words.empty()) continue;
    // Three forms for three uses: sorted words to find an equal set in any order, the board with
    // its words for the overlap test, and the plain list for the generator to remember.
    m_shippedWordSets.insert(Sorted(words));
    m_shippedBoards.emplace_back(BoardOf(words), words);
    m_shippedLevels.push_back(words);
  }
}

DailyLevelMaker::DailyLevelMaker(const Sources& sources, std::vector<std::string>* problems)
    : DailyLevelMaker(sources.language, sources.wordListsDir, sources.gameDictionary, sources.editorDictionary,
                      sources.shippedLevels, problems) {}

// Defined here because the header only declares LevelWordPolicy, and unique_ptr needs the full
// type to delete it.
DailyLevelMaker::~DailyLevelMaker() = default;

DailyLevelMaker::Sources DailyLevelMaker::ReadResources() {
  Sources sources;
  // The first call reads the dictionaries and returns false; the second then reads the levels
  // without a practical limit.
  while (!ReadResourcesPart(sources, std::numeric_limits<int>::max())) {
  }
  return sources;
}

bool DailyLevelMaker::ReadResourcesPart(Sources& sources, int levels) {
  engine::IResources& resources = engine::Engine::Get().Resources();
  // An empty language marks sources not begun yet. This call fills in everything but the levels,
  // so the next one goes on to those.
  if (sources.language.empty()) {
    std::filesystem::path root;
    if (auto* files = dynamic_cast<engine::FileResources*>(&resources)) root = files->RootDir();
    sources.language = Globals::gLangPostfix;
    const std::string& language = sources.language;
    sources.wordListsDir = WordListsBesideResources(root);
    sources.gameDictionary = resources.LoadText("Data/dictionary_" + language).value_or("");
    sources.editorDictionary =
        resources.LoadText(language == "en" ? "Data/dictionary_small_en" : "Data/dictionary_" + language).value_or("");
    return false;
  }
  for (int read = 0; read < levels; ++read) {
    // The count of texts held is the place to resume: with 100 read, level 101 is next.
    const int level = static_cast<int>(sources.shippedLevels.size()) + 1;
    // The end is noticed only on looking for a level that is not there. With 200 levels read 100 a
    // call, the dictionaries take one call, the levels two, and a fourth returns true.
    if (!CommonFunctions::IsHaveLevel(level)) return true;
    // An unreadable level still adds an entry, or the count would stand still and the same level
    // be asked for again.
    sources.shippedLevels.push_back(resources.LoadText(LevelFile::ResourcePath(level)).value_or(""));
  }
  return false;
}

std::unique_ptr<DailyLevelMaker> DailyLevelMaker::FromResources() {
  return std::make_unique<DailyLevelMaker>(ReadResources());
}

// A Thursday gives 60 + 25 * 3 = 135.
int DailyLevelMaker::CurveLevelFor(const CalendarDate& date) {
  return kMondayCurveLevel + kCurveLevelsPerWeekday * date.Weekday();
}

std::uint32_t DailyLevelMaker::SeedFor(const CalendarDate& date, const std::string& language, int step) {
  // FNV-1a of the language and the day: the same on every machine.
  std::uint32_t hash = 2166136261u;
  // The step is part of the hashed text, so each retry has a key of its own while staying
  // repeatable.
  const std::string key = "daily:" + language + ":" + std::to_string(date.Key()) + ":" + std::to_string(step);
  // Bytes are taken as unsigned because the sign of char differs between platforms, which would
  // change the seed for non-ASCII text. The product wraps at 32 bits by design of the hash.
  for (unsigned char c : key) hash = (hash ^ c) * 16777619u;
  return hash;
}

bool DailyLevelMaker::CopiesShippedLevel(const std::vector<std::string>& words) const {
  if (m_shippedWordSets.count(Sorted(words))) return true;
  // The same letters alone do not make a copy; the words must overlap too much as well.
  const std::u32string board = BoardOf(words);
  return std::any_of(m_shippedBoards.begin(), m_shippedBoards.end(), [&](const auto& shipped) {
    return shipped.first == board && LevelWordPolicy::SharesTooManyWords(words, shipped.second);
  });
}

std::optional<DailyLevel> DailyLevelMaker::Make(const CalendarDate& date, int threads,
                                                std::vector<std::string>* problems) const {
  if (m_crosswordWords.empty()) {
    Report(problems, "daily puzzle: no crossword words to make it from");
    return std::nullopt;
  }
  const int curveLevel = CurveLevelFor(date);
  for (int step = 0; step < kMostSeedSteps; ++step) {
    // A fresh generator for each seed, so a rejected attempt leaves nothing behind that could
    // affect the next.
    LevelGenerator generator(m_crosswordWords, SeedFor(date, m_language, step));
    generator.m_language = m_language;
    generator.UsePolicy(m_policy.get());
    generator.UseThreads(threads);
    // As the level after the shipped ones: the generator's own rules keep it from their word
    // sets, their most used boards and their latest words.
    for (const std::vector<std::string>& words : m_shippedLevels) generator.RememberLevel(words);
    const std::optional<GeneratedLevel> generated = generator.Generate(curveLevel);
    // No result and a copy are treated alike: both move on to the next seed.
    if (!generated) continue;
    if (CopiesShippedLevel(generated->m_words)) continue;
    DailyLevel level;
    level.m_date = date;
    level.m_text = generated->m_text;
    level.m_words = generated->m_words;
    // A value of 2 means that seeds 0 and 1 were passed over.
    level.m_seedSteps = step;
    return level;
  }
  Report(problems, "daily puzzle of " + std::to_string(date.Key()) + ": no level could be made");
  return std::nullopt;
}
