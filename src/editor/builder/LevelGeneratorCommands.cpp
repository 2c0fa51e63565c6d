/*
 * Runs the level designer's command-line tool. RunLevelsTool parses the flags, finds the
 * resources, sets the language global and builds the Engine, then hands over to one of five
 * commands. The commands load Globals::gDictionary for themselves and share it, so the order of
 * loads matters wherever two dictionaries are needed. They reach level files through the Engine's
 * resources, which is why the Engine is built first. The result is an exit code: 0 for success, 1
 * when the work failed, 2 for a wrong command line. Before a command's code is returned, the
 * dictionary is emptied and the previous language put back.
 */
#include "editor/builder/LevelGeneratorCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include <dirent.h>

#ifdef __linux__
#include <sched.h>
#endif

#include "crossword/LevelFile.h"
#include "editor/builder/EditorSession.h"
#include "editor/builder/LevelChecker.h"
#include "editor/builder/LevelFigures.h"
#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelSaver.h"
#include "editor/builder/LevelWordGates.h"
#include "editor/builder/LevelWordPolicy.h"
#include "platform/backend/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/RegularFile.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/SystemClock.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/WordEnumerator.h"

#ifndef LUMBRIX_RESOURCES_DIR
// A build that defines its own folder wins; otherwise this relative name is what RunLevelsTool
// hands to FindResourcesDir.
#define LUMBRIX_RESOURCES_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace {

// Warnings and errors go to the tool's output, counted; plain lines (the empty assertion
// notes that accompany them) are dropped.
class FindingsSink final : public engine::ILogSink {
 public:
  // Keeps a reference, so the stream must outlive the sink.
  explicit FindingsSink(std::ostream& out) : m_out(out) {}
  void Write(engine::LogLevel level, std::string_view line) override {
    // Returning before the count keeps plain lines out of the totals too. Whatever is neither Info
    // nor Error counts as a warning.
    if (level == engine::LogLevel::Info) return;
    const bool error = level == engine::LogLevel::Error;
    (error ? m_errors : m_warnings)++;
    m_out << (error ? "error: " : "warning: ") << line << '\n';
  }
  // Check reads both counts after the sink is taken out, for its summary line and its exit code.
  int m_errors = 0;
  int m_warnings = 0;

 private:
  std::ostream& m_out;
};

// Puts a log sink in place for a scope.
class ScopedLogSink {
 public:
  // SetLogSink hands back the sink it replaces, which the destructor needs. Nested scopes must end
  // in reverse order, as blocks do, or an inner sink would be put back after its end.
  explicit ScopedLogSink(engine::ILogSink* sink) : m_previous(engine::SetLogSink(sink)) {}
  ~ScopedLogSink() { engine::SetLogSink(m_previous); }
  // A copy would put the previous sink back a second time, perhaps over one installed since.
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  engine::ILogSink* m_previous;
};

// Drops every line: the build's own log (check findings, build counts) stays out of its output.
class QuietSink final : public engine::ILogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// The resources with the language's levels read from another folder (check --levels DIR):
// "Data/crosswords_<lang>/level_0001" is looked up as "level_0001" there.
class LevelsFolderResources final : public engine::IResources {
 public:
  LevelsFolderResources(std::string resourcesDir, std::string levelsDir)
      : m_resources(std::move(resourcesDir)), m_levels(std::move(levelsDir)) {}
  // Splits on the prefix: with the language ru, "Data/crosswords_ru/" is 19 characters long, so
  // "Data/crosswords_ru/level_0001" leaves "level_0001" for the levels folder. Other paths,
  // dictionaries among them, go to the normal resources unchanged.
  std::optional<std::string> LoadText(const std::string& path) override {
    const std::string prefix = LevelsPrefix();
    // rfind from position 0 can match at the very start only, so this is a "begins with" test that
    // does not scan the rest of the path.
    if (path.rfind(prefix, 0) == 0) return m_levels.LoadText(path.substr(prefix.size()));
    return m_resources.LoadText(path);
  }
  std::optional<std::string> ResolveFile(const std::string& path,
                                         std::initializer_list<const char*> extensions) override {
    // The same split as in LoadText, so both calls agree on which folder a path belongs to.
    const std::string prefix = LevelsPrefix();
    if (path.rfind(prefix, 0) == 0) return m_levels.ResolveFile(path.substr(prefix.size()), extensions);
    return m_resources.ResolveFile(path, extensions);
  }

 private:
  // Built anew at each lookup from the language global, so the prefix follows the language in
  // force at that moment.
  static std::string LevelsPrefix() { return "Data/crosswords_" + Globals::gLangPostfix + "/"; }
  engine::FileResources m_resources;
  engine::FileResources m_levels;
};

// The folder of the language's levels inside the resources: the shipped levels.
fs::path ShippedLevelsDir(const engine::CommandLineOptions& options) {
  return fs::path(options.resourcesDir) / "Data" / ("crosswords_" + Globals::gLangPostfix);
}

void ClearDictionary() { Globals::gDictionary.clear(); }

// The game's (editor false) or the editor's dictionary, loaded on its own.
void LoadDictionary(bool fromEditor) {
  // Whatever a caller loaded before is gone after this; words still needed must be copied out
  // first.
  ClearDictionary();
  CommonFunctions::ParseDictionary(fromEditor);
}

// The words of the game's (editor false) or the editor's dictionary, loaded on their own.
std::unordered_set<std::string> DictionaryWords(bool fromEditor) {
  // The chosen dictionary stays loaded after the return, while the returned set is a copy that
  // later loads do not touch.
  LoadDictionary(fromEditor);
  const std::vector<std::string> words = Globals::gDictionary.Words();
  return {words.begin(), words.end()};
}

std::vector<std::string> ReadLines(const fs::path& path) {
  // A file that cannot be read counts as empty and gives no lines; Generate tests the --words file
  // beforehand to report the reason.
  std::istringstream in(engine::ReadRegularFile(path.string()).value_or(""));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // getline cuts at the line feed alone, so a file with Windows line ends leaves a carriage
    // return on each word, and no dictionary lookup would match. A line holding just that becomes
    // empty and is dropped below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The cores the process may run on (a taskset limits them), at least 1.
int UsableCores() {
#ifdef __linux__
  // When the affinity call fails, control falls through to the hardware count below.
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  // hardware_concurrency may return 0 when the count is unknown; the maximum turns that into one
  // thread.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string LevelFileName(int level) {
  // The number is padded to four digits but not cut: 7 gives level_0007.txt and 12345 gives
  // level_12345.txt. 32 bytes hold the name of any int.
  char name[32];
  std::snprintf(name, sizeof name, "level_%04d.txt", level);
  return name;
}

// The folder of the word lists (its levels/ and dictionaries/): --word-lists; else the copy
// installed inside the resources (an installed program's share/lumbrix); else the repository's
// tools folder beside the resources.
fs::path WordListsDir(const engine::CommandLineOptions& options) {
  // The folder is taken as given, without a test that it exists; LoadPolicy reports lists it does
  // not find there.
  if (options.Has("--word-lists")) return options.Value("--word-lists");
  return WordListsBesideResources(options.resourcesDir);
}

// The word lists of the level tools. Null, with a note, when the lists are not all there.
std::unique_ptr<LevelWordPolicy> LoadPolicy(const engine::CommandLineOptions& options,
                                            std::unordered_set<std::string> gameWords, std::ostream& note) {
  const fs::path toolsDir = WordListsDir(options);
  std::vector<std::string> missing;
  LevelWordLists lists = LevelWordLists::Load(toolsDir, Globals::gLangPostfix, &missing);
  // One missing list is enough to go without a policy, and the first one is named. The callers
  // treat null differently: Check skips the word gates, Figures ends with 1, and Generate reads
  // its words from a file.
  if (!missing.empty()) {
    note << "note: no word list " << missing.front() << "; the word rules are not applied\n";
    return nullptr;
  }
  return std::make_unique<LevelWordPolicy>(Globals::gLangPostfix, std::move(lists), std::move(gameWords));
}

int Check(const engine::CommandLineOptions& options, std::ostream& out) {
  FindingsSink findings(out);
  LevelChecker checker;
  {
    // What is logged inside this block is printed and counted; the block ends the capture before
    // the summary is written.
    ScopedLogSink capture(&findings);
    // The game's words are copied out first, because loading the editor's dictionary empties the
    // shared one. The editor's then stays loaded for the checks below.
    std::unordered_set<std::string> game = DictionaryWords(false);
    LoadDictionary(true);
    checker.CheckAllCrosswords();
    LevelChecker::CheckAllCrosswordsConsistency();
    // With no levels there may be nothing to find fault with; logging an error through the
    // capturing sink makes an empty folder give exit code 1.
    if (checker.m_maxAvailableCrossword == 0)
      engine::LogError("Нет ни одного кроссворда: " + LevelFile::ResourcePath(1) + " не найден");
    // The note about a missing list goes straight to the output and not through the sink, so it is
    // not counted as a warning, even with --strict.
    if (const std::unique_ptr<LevelWordPolicy> policy = LoadPolicy(options, std::move(game), out))
      CheckLevelWordGates(checker.m_alreadyUsedWordsByCrosswords, *policy, checker.m_nearCrosswordEqualWordsCheckLimit);
  }
  // Serves the summary line alone; the reading from another folder is done by the resources
  // RunLevelsTool chose.
  const fs::path folder = options.Has("--levels") ? fs::path(options.Value("--levels")) : ShippedLevelsDir(options);
  out << "checked " << checker.m_maxAvailableCrossword << " levels (" << Globals::gLangPostfix << ", "
      << folder.string() << "): " << findings.m_errors << " errors, " << findings.m_warnings << " warnings\n";
  // For example, 0 errors and 2 warnings give 0, but 1 with --strict.
  const bool failed = findings.m_errors > 0 || (options.Has("--strict") && findings.m_warnings > 0);
  return failed ? 1 : 0;
}

// The figures of the language's levels, as written in tools/levels/README.md.
int Figures(const engine::CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  std::unordered_set<std::string> game = DictionaryWords(false);
  const std::unique_ptr<LevelWordPolicy> policy = LoadPolicy(options, std::move(game), err);
  if (!policy) return 1;
  std::vector<std::vector<std::string>> levels;
  // Stops at the first missing number, so levels after a gap are not measured. Entry i of the list
  // holds level i + 1.
  for (int level = 1; CommonFunctions::IsHaveLevel(level); ++level) {
    const std::optional<std::string> text = engine::Engine::Get().Resources().LoadText(LevelFile::ResourcePath(level));
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text.value_or(""));
    std::vector<std::string> words;
    for (const auto& word : *crossword) words.push_back(word->m_word);
    levels.push_back(std::move(words));
  }
  // Printed before the chart is tried, so the figures are out even when the chart cannot be
  // written and the command ends with 1. The temporary LevelChecker is made just to read its
  // default limit.
  out << DescribeLevelFigures(levels, *policy, LevelChecker().m_nearCrosswordEqualWordsCheckLimit);
  // The curve as a picture beside the figures: 25 levels a point.
  const fs::path chart =
      options.Has("--chart") ? fs::path(options.Value("--chart")) : fs::path("curve_" + Globals::gLangPostfix + ".svg");
  std::ofstream file(chart, std::ios::binary);
  file << DrawLevelCurveSvg(MeasureLevelCurve(levels, *policy, 25),
                            "Lumbrix levels (" + Globals::gLangPostfix + "): the curve, 25 levels a point");
  if (!file) {
    err << "figures: cannot write the chart " << chart.string() << '\n';
    return 1;
  }
  out << "chart: " << chart.string() << '\n';
  return 0;
}

int Words(const engine::CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  // The command's own name is the first positional argument, so exactly two are expected: it and
  // the letters.
  if (options.positional.size() != 2 || options.positional[1].empty()) {
    err << "words: give the letters, as in: words кошка --lang ru\n";
    return 2;
  }
  // Counted before anything is made of them: linking the letters grows with their square.
  const std::string& given = options.positional[1];
  // Counts characters, not bytes: "кошка" is 5 characters but 10 bytes in UTF-8.
  const std::size_t count = utf8::Length(given);
  if (count > WordEnumerator::kMaxCells) {
    err << "words: " << count << " characters given, at most " << WordEnumerator::kMaxCells
        << " letters are searched\n";
    return 2;
  }
  const std::u32string codePoints = utf8::Decode(given);
  const auto notLetter =
      std::find_if(codePoints.begin(), codePoints.end(), [](char32_t c) { return !utf8::IsLetter(c); });
  // Input with no letter at all, such as "123", is told so; mixed input such as "ко1ка" has its
  // first wrong character, "1", named.
  if (notLetter != codePoints.end()) {
    if (std::none_of(codePoints.begin(), codePoints.end(), utf8::IsLetter))
      err << "words: \"" << given << "\" holds no letters";
    else
      err << "words: \"" << given << "\" holds \"" << utf8::Encode(*notLetter) << "\", which is not a letter";
    err << "; give the letters, as in: words кошка --lang ru\n";
    return 2;
  }
  // Only words of these letters can be found: the dictionary holds just them.
  const std::string letters = utf8::ToLower(given);
  ClearDictionary();
  CommonFunctions::ParseDictionaryForLetters(letters);
  std::vector<std::string> words = WordEnumerator::WordsOfLetters(letters);
  WordEnumerator::SortWordsByLength(words);
  // Letters that spell nothing print nothing, and the command still ends with 0.
  for (const std::string& word : words) out << word << '\n';
  return 0;
}

// The last level before the first gap in the folder's level files (as the level check counts
// them) and the words of the recent levels the editor marks, from those files alone: the marks
// need no more, and reading every level costs more than the rest of a build.
void ReadRecentLevels(const fs::path& folder, LevelChecker& checker) {
  // Indexed by level number, so slot 0 stays unused.
  std::vector<bool> present;
  // The names as they stand: a directory_iterator makes and splits a path per file, which for a
  // thousand levels costs more than the rest of a small build.
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened skips the loop and counts as having no levels.
  while (dir) {
    const dirent* entry = readdir(dir);
    if (!entry) break;
    // The view points into the directory entry, which the next readdir may overwrite; it is not
    // used past this round.
    std::string_view name = entry->d_name;
    // The extension is optional here: "level_0007" and "level_0007.txt" both mark level 7.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt") name.remove_suffix(4);
    if (name.rfind("level_", 0) != 0) continue;
    const std::string stem(name);
    const std::string digits = stem.substr(6);
    // At most six digits keeps std::stoi within int, and testing each character beforehand keeps
    // it from throwing.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const int level = std::stoi(digits);
    if (level < 1 || LevelFileName(level) != stem + ".txt") continue;  // level_1 is not level_0001
    // Files come in no set order, so the list grows to the highest number met so far and the slots
    // between stay false.
    if (present.size() <= static_cast<std::size_t>(level)) present.resize(static_cast<std::size_t>(level) + 1);
    present[static_cast<std::size_t>(level)] = true;
  }
  if (dir) closedir(dir);
  // Walks up from 1 while the next number is present: with files 1, 2, 3 and 5, last ends as 3. It
  // stays 0 when level 1 is absent.
  int last = 0;
  while (static_cast<std::size_t>(last + 1) < present.size() && present[static_cast<std::size_t>(last + 1)]) ++last;
  checker.m_maxAvailableCrossword = last;
  // Every level up to the last gets a slot, though only the recent ones are filled, because the
  // list is indexed by level number minus one.
  checker.m_alreadyUsedWordsByCrosswords.assign(static_cast<std::size_t>(last), {});
  checker.m_alreadyUsedWords.clear();
  // With last at 100 and a limit of 20 this reads levels 81 to 100; the maximum keeps the start at
  // 1 when there are fewer levels than the limit.
  for (int level = std::max(1, last - checker.m_nearCrosswordEqualWordsCheckLimit + 1); level <= last; ++level) {
    const std::optional<std::string> text = engine::Engine::Get().Resources().LoadText(LevelFile::ResourcePath(level));
    std::vector<std::string>& words = checker.m_alreadyUsedWordsByCrosswords[static_cast<std::size_t>(level - 1)];
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text.value_or(""));
    for (const auto& word : *crossword) words.push_back(word->m_word);
  }
}

// A crossword as the designer sees it: its number (the one --save takes), its size and level
// text, then its rows, a dot for an empty square.
std::string LayoutAsGrid(const CrosswordList& layout, std::size_t number) {
  // The bounds start inside out, so the first letter sets all four. This relies on coordinates
  // lying between -1000 and 1000.
  int minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
  for (const auto& word : layout) {
    for (int i = 0; i < word->Length(); ++i) {
      minX = std::min(minX, word->LetterX(i));
      maxX = std::max(maxX, word->LetterX(i));
      minY = std::min(minY, word->LetterY(i));
      maxY = std::max(maxY, word->LetterY(i));
    }
  }
  // Must come before the sizes are worked out: the untouched bounds would give a width of -1999,
  // which becomes an enormous count when cast to std::size_t.
  if (layout.empty()) return std::to_string(number) + ": empty\n";
  // Both ends count: x from -2 to 4 is 7 squares wide.
  const int width = maxX - minX + 1;
  const int height = maxY - minY + 1;
  // Each square is a string, since a Cyrillic letter takes more than one byte in UTF-8.
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(height),
                                             std::vector<std::string>(static_cast<std::size_t>(width), "."));
  // Subtracting the minimum moves the leftmost and topmost squares to index 0, so negative
  // coordinates work. A crossing square is written once for each word through it.
  for (const auto& word : layout)
    for (int i = 0; i < word->Length(); ++i)
      rows[static_cast<std::size_t>(word->LetterY(i) - minY)][static_cast<std::size_t>(word->LetterX(i) - minX)] =
          word->Letter(i);
  // Build saves the result of the same SavedLevelText call, so the text shown beside a number is
  // the text --save writes for it.
  std::string text = std::to_string(number) + ": " + std::to_string(width) + " x " + std::to_string(height) + "  " +
                     EditorSession::SavedLevelText(layout) + "\n";
  for (const auto& row : rows) {
    text += "   ";
    for (const std::string& square : row) text += " " + square;
    text += "\n";
  }
  return text;
}

// The editor's steps without its screen: the words of a word (marked "+word+" with the recent
// levels using them), the build of the picked words one order a step, each layout as a grid
// with its number, and optionally saving one as a level.
int Build(const engine::CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  // Three positional arguments at least: the command, the word giving the letters, and one word to
  // pick.
  if (options.positional.size() < 3) {
    err << "build: give a word and the words to pick, as in: build палатка палатка палка плакат --lang ru\n";
    return 2;
  }
  EditorSession session;
  ClearDictionary();
  {
    QuietSink quiet;  // the check's findings are the check command's business
    ScopedLogSink capture(&quiet);
    if (options.Has("--save")) {
      // A saved level is checked against every level, as the editor does.
      EditorSession::LoadDictionary();
      session.CheckAllCrosswords();
    } else {
      // The words of the typed word need only the dictionary words of its letters, and the
      // marks only the last levels.
      CommonFunctions::ParseDictionaryForLetters(EditorSession::NormalizeTypedWord(options.positional[1]), true);
      ReadRecentLevels(ShippedLevelsDir(options), session.m_checker);
    }
  }
  // Needs the dictionary loaded above. It fills m_allPossibleWords, in which the picks below are
  // looked up by position.
  if (!session.ListWords(options.positional[1])) {
    err << "build: no such word in the dictionary: " << EditorSession::NormalizeTypedWord(options.positional[1])
        << '\n';
    return 1;
  }
  out << "words:";
  for (std::size_t i = 0; i < session.m_allPossibleWords.size(); ++i) {
    const std::vector<int> levels = session.RecentLevelsUsing(i);
    out << ' ' << (levels.empty() ? session.m_allPossibleWords[i] : "+" + session.m_allPossibleWords[i] + "+");
  }
  out << '\n';
  for (std::size_t p = 2; p < options.positional.size(); ++p) {
    // Picks go through the same normalizing as the typed word, so they are compared in one form.
    const std::string word = EditorSession::NormalizeTypedWord(options.positional[p]);
    const auto at = std::find(session.m_allPossibleWords.begin(), session.m_allPossibleWords.end(), word);
    if (at == session.m_allPossibleWords.end()) {
      err << "build: " << word << " is not among the words of " << options.positional[1] << '\n';
      return 1;
    }
    // ToggleWord flips the pick, so without this test a word given twice on the command line would
    // be unpicked again.
    if (!session.IsPicked(word)) session.ToggleWord(static_cast<std::size_t>(at - session.m_allPossibleWords.begin()));
  }
  session.m_driver.m_builder.m_sizeLimitEnabled = !options.Has("--no-size-limit");
  // This rule is a process-wide global. The error returns above come before it is changed, and
  // nothing returns between here and the restore after the build.
  const bool previousFirstLast = Globals::gCanBeFirstLastLetter;
  Globals::gCanBeFirstLastLetter = options.Has("--first-last");
  engine::SystemClock clock;
  // Both layout rules are set before the build starts, so the whole build runs under them.
  session.StartBuild(clock.NowMilliseconds());
  {
    // Keeps the log lines of the build steps away from the grids; the sink is taken out before the
    // results are printed.
    QuietSink quiet;
    ScopedLogSink capture(&quiet);
    while (session.IsBuilding()) session.Step(clock.NowMilliseconds());
  }
  Globals::gCanBeFirstLastLetter = previousFirstLast;
  out << session.m_progressText << '\n';
  const auto& layouts = session.Layouts();
  // Numbers start at 1, so the number printed is the one --save takes; the save below subtracts 1
  // again.
  for (std::size_t i = 0; i < layouts.size(); ++i) out << LayoutAsGrid(*layouts[i], i + 1);
  if (!options.Has("--save")) return 0;
  // The number can be tested only now, once the build has told how many layouts there are. The
  // grids are already printed when a wrong number ends the command with 2.
  const long long chosen = options.IntValue("--save", 0);
  if (chosen < 1 || static_cast<std::size_t>(chosen) > layouts.size()) {
    err << "build: --save takes a layout number from 1 to " << layouts.size() << '\n';
    return 2;
  }
  const EditorSession::SaveOutcome outcome =
      session.SaveLevel(EditorSession::SavedLevelText(*layouts[static_cast<std::size_t>(chosen - 1)]),
                        options.Value("--level", ""), options.Has("--yes"), options.resourcesDir);
  if (outcome.m_saved)
    out << outcome.m_message << ": " << outcome.m_path.string() << '\n';
  else
    err << outcome.m_message << (outcome.m_needsConfirmation ? " (--yes replaces it)" : "") << '\n';
  return outcome.m_saved ? 0 : 1;
}

// One line redrawn in place on a terminal: a bar, levels done of the total, seconds since the
// start. Redrawn at most ten times a second (and for the last level), each time in one write;
// nothing at all when the stream is not a terminal (a redirected file gets no carriage returns).
class ProgressLine {
 public:
  // The clock for the elapsed time starts here, not at the first Show.
  ProgressLine(std::ostream& err, bool onTerminal, int total)
      : m_err(err), m_onTerminal(onTerminal), m_total(total), m_start(std::chrono::steady_clock::now()) {}
  void Show(int done) {
    if (!m_onTerminal) return;
    const auto now = std::chrono::steady_clock::now();
    // The first call draws because nothing was drawn yet, and the last because done has reached
    // the total; calls between are dropped until 100 ms have passed.
    if (m_drawn && done < m_total && now - m_lastDrawn < std::chrono::milliseconds(100)) return;
    m_drawn = true;
    m_lastDrawn = now;
    constexpr int kWidth = 30;
    // 25 of 100 levels give 25 * 30 / 100 = 7 marks and 23 dots. A total of 0 shows a full bar
    // instead of dividing by zero.
    const int filled = m_total > 0 ? done * kWidth / m_total : kWidth;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - m_start).count();
    // The carriage return goes back to the line's start without erasing it. That suffices while
    // done does not fall, as each line is then at least as long as the one before. 125 seconds
    // read "2m05s".
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] " + std::to_string(done) + "/" +
                       std::to_string(m_total) + "  " + std::to_string(seconds / 60) + "m" +
                       (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "s";
    // Without a line feed the text could wait in a buffer, hence the flush.
    m_err << line << std::flush;
  }
  // Ends the line, when one was drawn, before other output.
  void End() {
    // Clearing the flag makes a second End harmless and lets the next Show draw at once.
    if (m_drawn) m_err << '\n';
    m_drawn = false;
  }

 private:
  std::ostream& m_err;
  bool m_onTerminal;
  int m_total;
  std::chrono::steady_clock::time_point m_start;
  // Read only once m_drawn is true, by which time Show has set it.
  std::chrono::steady_clock::time_point m_lastDrawn;
  bool m_drawn = false;
};

// The level file's text in one write (the stream's buffer holds a whole level).
bool WriteLevelFile(const fs::path& path, const std::string& text) {
  // Binary mode writes the text byte for byte; a file already there is emptied.
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, because buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && written;
}

// Tests the numbers and the target folder before loading dictionaries or writing anything, then
// prepares the words, has the generator remember the earlier levels, and writes each new level as
// soon as it is made.
int Generate(const engine::CommandLineOptions& options, std::ostream& err, bool errIsTerminal) {
  // The default of 0 fails the test below, which makes --count required.
  const long long count = options.IntValue("--count", 0);
  const long long from = options.IntValue("--from", 1);
  // Read here for the range test alone; when the flag is absent, the real default is the core
  // count taken at UseThreads.
  const long long jobs = options.IntValue("--jobs", 1);
  if (jobs < 1 || jobs > 256) {
    err << "generate: --jobs N must be 1 to 256\n";
    return 2;
  }
  if (count < 1 || from < 1) {
    err << "generate: --count N and --from K take 1 or more\n";
    return 2;
  }
  // The last number is from + count - 1: --from 9990 --count 10 ends at 9999 and passes, while
  // --count 11 would reach 10000 and is refused.
  if (from + count - 1 > LevelSaver::kMaxLevelNumber) {
    err << "generate: levels end at " << LevelSaver::kMaxLevelNumber
        << ": a level file is named by four digits (level_0001 to level_9999), and the game reads no other; "
        << "--from " << from << " --count " << count << " would reach level " << from + count - 1 << "\n";
    return 2;
  }
  // Opened early just to report why it cannot be read; ReadLines would turn the same failure into
  // an empty list.
  if (options.Has("--words")) {
    std::string problem;
    if (!engine::ReadRegularFile(options.Value("--words"), &problem)) {
      err << "generate: --words: " << problem << '\n';
      return 2;
    }
  }
  const fs::path shipped = ShippedLevelsDir(options);
  const fs::path outDir = options.Has("--out") ? fs::path(options.Value("--out")) : shipped;
  std::error_code error;
  // Compares the folders after resolving links and ".." parts, so another spelling of the shipped
  // folder is recognized. weakly_canonical also accepts a folder that does not exist yet.
  const bool intoShipped = fs::weakly_canonical(fs::absolute(outDir, error), error) ==
                           fs::weakly_canonical(fs::absolute(shipped, error), error);
  // Without --out the target is the shipped folder itself, so that case needs --yes as well.
  if (!options.Has("--yes") && intoShipped) {
    err << "generate: this would replace the shipped levels in " << shipped.string()
        << "; give --out DIR for another folder, or --yes to replace them\n";
    return 2;
  }
  // A crossword word must be traceable in the game and pass the editor's check.
  const std::unordered_set<std::string> game = DictionaryWords(false);
  const std::unordered_set<std::string> editor = DictionaryWords(true);
  // The policy takes its own copy of the game's words, as the filter below still needs them.
  const std::unique_ptr<LevelWordPolicy> policy = LoadPolicy(options, game, err);
  // The common band of the word lists, most common first, or the words of --words.
  const bool fromFile = options.Has("--words") || !policy;
  // When the words come from the policy, this path is not read and serves only the message about
  // no usable words.
  const fs::path wordsFile = options.Has("--words")
                                 ? fs::path(options.Value("--words"))
                                 : WordListsDir(options) / "levels" / ("common_" + Globals::gLangPostfix + ".txt");
  // fromFile is true whenever there is no policy, so the pointer is not followed when null.
  std::vector<std::string> crosswordWords =
      fromFile ? ReadLines(wordsFile) : policy->CrosswordCandidates(kMostBoardLetters);
  const std::size_t listed = crosswordWords.size();
  // A word stays only when both dictionaries hold it: the game's so a player can trace it, the
  // editor's so the level check accepts it.
  std::erase_if(crosswordWords, [&](const std::string& word) { return !game.count(word) || !editor.count(word); });
  const std::size_t dropped = listed - crosswordWords.size();
  if (crosswordWords.empty()) {
    err << "generate: no usable crossword words in " << wordsFile.string() << '\n';
    return 1;
  }
  if (dropped > 0)
    err << dropped << " words of " << (fromFile ? wordsFile.string() : "the common band")
        << " are not in both dictionaries; skipped\n";

  // Without --seed the seed is 1, so repeated runs with the same words and earlier levels give the
  // same result.
  LevelGenerator generator(crosswordWords, options.seed.value_or(1));
  generator.m_language = Globals::gLangPostfix;
  // Comes before UsePolicy, whose preparation runs on these threads.
  generator.UseThreads(static_cast<int>(options.IntValue("--jobs", UsableCores())));
  // The policy must outlive the generator; it is declared earlier in this function and so
  // destroyed later.
  generator.UsePolicy(policy.get());
  // Earlier levels in the output folder keep their words from repeating.
  for (int level = 1; level < from; ++level) {
    // A missing file reads as empty text and does not stop the run.
    std::ifstream in(outDir / LevelFileName(level), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
    std::vector<std::string> words;
    for (const auto& word : *crossword) words.push_back(word->m_word);
    // Called for every number below --from, even when the level gave no words, so the generator's
    // count of levels, on which its repeat window rests, keeps step with the level numbers.
    generator.RememberLevel(words);
  }

  // The error is not looked at here; if the folder could not be made, the first WriteLevelFile
  // fails and names the path.
  fs::create_directories(outDir, error);
  const int total = static_cast<int>(count);
  ProgressLine progress(err, errIsTerminal, total);
  progress.Show(0);
  for (int i = 0; i < total; ++i) {
    const int level = static_cast<int>(from) + i;
    // Generate remembers its level on success, so RememberLevel must not be called for it again.
    // The levels must be made in rising order, since each depends on those before.
    const std::optional<GeneratedLevel> generated = generator.Generate(level);
    if (!generated) {
      const LevelShape shape = LevelShapeForLevel(level, Globals::gLangPostfix);
      // Ends the progress bar first, so the message does not run on behind it.
      progress.End();
      err << "level " << level << ": no crossword of " << shape.m_letters << " letters and " << shape.m_minWords
          << " or more words could be laid out\n";
      // Levels written before the failure stay in the folder.
      return 1;
    }
    if (!WriteLevelFile(outDir / LevelFileName(level), generated->m_text)) {
      progress.End();
      err << "cannot write " << (outDir / LevelFileName(level)).string() << '\n';
      return 1;
    }
    progress.Show(i + 1);
  }
  progress.End();
  err << total << " levels written to " << outDir.string() << '\n';
  return 0;
}

}  // namespace

int RunLevelsTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  engine::CommandLine commandLine(
      "lumbrix-levels COMMAND",
      "The level designer's tool.\n"
      "Commands:\n"
      "  check                 the editor's level check and each level's consistency (the shipped levels, or\n"
      "                        --levels DIR); exit 1 on an error, with --strict on a warning too\n"
      "  words LETTERS         every dictionary word the letters spell, longest first\n"
      "  generate --count N    writes N levels built by the strict builder into --out DIR (into the shipped\n"
      "                        levels only with --yes)\n"
      "  figures               the figures of the levels' words that tools/levels/README.md gives: words\n"
      "                        outside the common band, repeated words, common words left out for rarer ones,\n"
      "                        the most repeated word, and per hundred levels the bonus words, letters and words\n"
      "  build WORD PICKED...  the words of WORD, then every crossword of the picked ones as the editor builds\n"
      "                        them, each as a grid with its number (the one --save takes)");
  commandLine.KeepCommonFlags({"--resources", "--lang", "--seed", "--help"});
  using Kind = engine::CommandLine::ValueKind;
  commandLine.AddFlag("--strict", Kind::None, "", "check: a warning fails the check too");
  commandLine.AddFlag("--count", Kind::Integer, "N", "generate: how many levels");
  commandLine.AddFlag("--from", Kind::Integer, "K", "generate: the number of the first level (default 1)");
  commandLine.AddFlag("--out", Kind::Text, "DIR",
                      "generate: the folder to write the level files into (the resources' own only with --yes)");
  commandLine.AddFlag("--jobs", Kind::Integer, "N",
                      "generate: threads to search on (default the cores this process may use); the levels do not "
                      "depend on it");
  commandLine.AddFlag("--words", Kind::Text, "FILE",
                      "generate: the crossword words (default the common band of the word lists)");
  commandLine.AddFlag("--word-lists", Kind::Text, "DIR",
                      "check, generate, figures: the folder of levels/ and dictionaries/ word lists (default "
                      "the word-lists folder of installed resources, else the tools folder beside the resources)");
  commandLine.AddFlag("--chart", Kind::Text, "FILE",
                      "figures: where the SVG chart of the curve goes (default curve_<lang>.svg here)");
  commandLine.AddFlag("--no-size-limit", Kind::None, "", "build: layouts may exceed 8 x 7 squares");
  commandLine.AddFlag("--first-last", Kind::None, "", "build: a word may begin or end on another word's letter");
  commandLine.AddFlag("--save", Kind::Integer, "K",
                      "build: save layout K as a level (the next free number, or --level)");
  commandLine.AddFlag("--level", Kind::Text, "N", "build --save: the level number to save at");
  commandLine.AddFlag("--yes", Kind::None, "",
                      "build --save: replace the level when it exists; generate: write into the shipped levels");
  commandLine.AddFlag("--levels", Kind::Text, "DIR",
                      "check: the folder of level_NNNN.txt files to check (default the resources' own)");

  engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
  if (!parsed.ok()) {
    err << parsed.error << '\n';
    return 2;
  }
  engine::CommandLineOptions& options = parsed.options;
  // Handled before the command is looked at, so --help works with no command given.
  if (options.help) {
    out << commandLine.Usage();
    return 0;
  }
  const std::string command = options.positional.empty() ? "" : options.positional.front();
  if (command != "check" && command != "words" && command != "generate" && command != "figures" && command != "build") {
    err << (command.empty() ? "no command given" : "unknown command: " + command)
        << "; use check, words, generate, figures or build\n";
    return 2;
  }
  // An empty language passes, and becomes ru below.
  if (!options.language.empty() && options.language != "ru" && options.language != "en") {
    err << "--lang must be ru or en\n";
    return 2;
  }
  // Replaces the option itself, so the commands and the services below work from the same resolved
  // folder.
  options.resourcesDir =
      engine::FindResourcesDir(options.resourcesDir, LUMBRIX_RESOURCES_DIR, engine::ExecutableFolder());

  engine::EngineServices services;
  services.random = std::make_unique<engine::SeededRandom>(options.seed.value_or(1));
  services.clock = std::make_unique<engine::SystemClock>();
  services.preferences = std::make_unique<engine::MemoryPreferences>();
  // The language is a process-wide global, kept here to be put back for a caller that goes on
  // running.
  const std::string previousLanguage = Globals::gLangPostfix;
  Globals::gLangPostfix = options.language.empty() ? "ru" : options.language;
  if (command == "check" && options.Has("--levels")) {
    services.resources = std::make_unique<LevelsFolderResources>(options.resourcesDir, options.Value("--levels"));
  } else {
    services.resources = std::make_unique<engine::FileResources>(options.resourcesDir);
  }
  // The commands fetch their resources through Engine::Get(), so this object must exist before
  // they run and stay until they return.
  engine::Engine engine(std::move(services));

  // The name was checked above, so exactly one of these tests matches.
  int code = 0;
  if (command == "check") code = Check(options, out);
  if (command == "words") code = Words(options, out, err);
  if (command == "generate") code = Generate(options, err, errIsTerminal);
  if (command == "figures") code = Figures(options, out, err);
  if (command == "build") code = Build(options, out, err);
  ClearDictionary();
  Globals::gLangPostfix = previousLanguage;
  return code;
}

// An installed copy wins over the repository's folder. The second path is returned without a test
// that it exists; for "resources" it is "resources/../tools".
std::filesystem::path WordListsBesideResources(const std::filesystem::path& resourcesDir) {
  const fs::path installed = resourcesDir / kInstalledWordListsFolder;
  std::error_code error;
  // With the error argument, a missing or unreadable folder gives false instead of throwing, and
  // the fallback is taken.
  if (fs::is_directory(installed, error)) return installed;
  return resourcesDir / ".." / "tools";
}
