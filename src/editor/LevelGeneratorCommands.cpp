/*
 * Runs one command of the level tool: checking the levels, listing the words a set of letters
 * spells, or generating level files. RunLevelsTool tests the command line, finds the resources
 * folder, sets up the engine's services and the global language, and only then hands over to the
 * command. Each command loads the dictionary it needs into the one global dictionary, so a load
 * replaces what the command before it in the process used. Once the command has returned, the
 * dictionary is emptied and the former language put back.
 */
#include "editor/LevelGeneratorCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "crossword/LevelFile.h"
#include "editor/LevelChecker.h"
#include "editor/LevelGenerator.h"
#include "platform/backend/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/SystemClock.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/WordEnumerator.h"

#ifndef LUMBRIX_RESOURCES_DIR
#define LUMBRIX_RESOURCES_DIR "resources"
#endif

namespace fs = std::filesystem;

namespace {

// Warnings and errors go to the tool's output, counted; plain lines (the empty assertion
// notes that accompany them) are dropped.
class FindingsSink final : public engine::ILogSink {
 public:
  // Keeps a reference only, so the stream must outlive the sink.
  explicit FindingsSink(std::ostream& out) : m_out(out) {}
  void Write(engine::LogLevel level, std::string_view line) override {
    if (level == engine::LogLevel::Info) return;
    const bool error = level == engine::LogLevel::Error;
    (error ? m_errors : m_warnings)++;
    m_out << (error ? "error: " : "warning: ") << line << '\n';
  }
  int m_errors = 0;
  int m_warnings = 0;

 private:
  std::ostream& m_out;
};

// Puts a log sink in place for a scope.
class ScopedLogSink {
 public:
  // SetLogSink hands back the sink it replaces, which the destructor installs again; nested scopes
  // therefore unwind in the right order.
  explicit ScopedLogSink(engine::ILogSink* sink) : m_previous(engine::SetLogSink(sink)) {}
  ~ScopedLogSink() { engine::SetLogSink(m_previous); }
  // A copy would put the previous sink back a second time, possibly in the middle of another
  // scope.
  ScopedLogSink(const ScopedLogSink&) = delete;
  ScopedLogSink& operator=(const ScopedLogSink&) = delete;

 private:
  engine::ILogSink* m_previous;
};

void ClearDictionary() { Globals::gDictionary.clear(); }

// The game's (editor false) or the editor's dictionary, loaded on its own.
void LoadDictionary(bool fromEditor) {
  // Emptied first, so that no word of the list loaded before can pass for a word of this one.
  ClearDictionary();
  CommonFunctions::ParseDictionary(fromEditor);
}

// Returns the non-empty lines of the file. It is read in binary, so a Windows line end leaves a
// '\r' that is cut off before the test for emptiness. A file that cannot be opened gives an empty
// list, which Generate reports as having no usable words.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The cores the process may run on (a taskset limits them), at least 1.
int UsableCores() {
#ifdef __linux__
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  // Reached when the affinity cannot be read or on other systems; hardware_concurrency may return
  // 0 when it does not know, hence the lower bound.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Pads the number to four digits: level 7 becomes level_0007.txt. Generate both reads earlier
// levels and writes new ones under this name, so the two must agree.
std::string LevelFileName(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%04d.txt", level);
  return name;
}

int Check(const engine::CommandLineOptions& options, std::ostream& out) {
  FindingsSink findings(out);
  LevelChecker checker;
  {
    ScopedLogSink capture(&findings);
    // Loaded inside the sink's scope, so warnings and errors logged while parsing the dictionary
    // count as findings too.
    LoadDictionary(true);
    checker.CheckAllCrosswords();
    LevelChecker::CheckAllCrosswordsConsistency();
    // A folder without levels would otherwise give no finding and pass; logging an error here goes
    // through the sink, is counted and makes the exit code 1.
    if (checker.m_maxAvailableCrossword == 0)
      engine::LogError("Нет ни одного кроссворда: " + LevelFile::ResourcePath(1) + " не найден");
  }
  out << "checked " << checker.m_maxAvailableCrossword << " levels: " << findings.m_errors << " errors, "
      << findings.m_warnings << " warnings\n";
  const bool failed = findings.m_errors > 0 || (options.Has("--strict") && findings.m_warnings > 0);
  return failed ? 1 : 0;
}

int Words(const engine::CommandLineOptions& options, std::ostream& out, std::ostream& err) {
  // The command name is itself the first positional argument, so two of them mean exactly one set
  // of letters.
  if (options.positional.size() != 2) {
    err << "words: give the letters, as in: words кошка --lang ru\n";
    return 2;
  }
  LoadDictionary(false);
  std::vector<std::string> words =
      WordEnumerator::BuildAllPossibleWords(WordEnumerator::LinkAllLetters(utf8::ToLower(options.positional[1])));
  WordEnumerator::SortWordsByLength(words);
  for (const std::string& word : words) out << word << '\n';
  return 0;
}

// One line redrawn in place: a bar, levels done of the total, seconds since the start.
void DrawProgress(std::ostream& err, int done, int total, std::chrono::steady_clock::time_point start) {
  constexpr int kWidth = 30;
  // Integer division rounds down: 7 of 20 levels fill 7 * 30 / 20 = 10 of the 30 places, and the
  // bar is full only when done equals total. A total of 0 counts as full and avoids dividing by
  // zero.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  // The carriage return goes back to the start of the line without opening a new one, so each call
  // overwrites the last. 125 seconds read as 2m05s.
  err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << total << "  "
      << seconds / 60 << "m" << (seconds % 60 < 10 ? "0" : "") << seconds % 60 << "s" << std::flush;
}

// Tests its arguments (exit 2), narrows the word list to usable words, replays the earlier levels
// and then writes the new ones one by one. A level that cannot be built or written ends the run
// with 1; the files written before it stay.
int Generate(const engine::CommandLineOptions& options, std::ostream& err) {
  const long long count = options.IntValue("--count", 0);
  const long long from = options.IntValue("--from", 1);
  // The default here only has to pass the range test; without --jobs the number of threads comes
  // from UsableCores further down.
  const long long jobs = options.IntValue("--jobs", 1);
  if (jobs < 1 || jobs > 256) {
    err << "generate: --jobs N must be 1 to 256\n";
    return 2;
  }
  // The last level is from + count - 1, so a sum of 10000 is still allowed: --from 9990 with
  // --count 10 ends at level 9999.
  if (count < 1 || from < 1 || from + count > 10000) {
    err << "generate: --count N (1 or more) and --from K (1 or more) must stay within level 9999\n";
    return 2;
  }
  const fs::path outDir = options.Has("--out")
                              ? fs::path(options.Value("--out"))
                              : fs::path(options.resourcesDir) / "Data" / ("crosswords_" + Globals::gLangPostfix);
  const fs::path wordsFile = options.Has("--words") ? fs::path(options.Value("--words"))
                                                    : fs::path(options.resourcesDir) / ".." / "tools" / "levels" /
                                                          ("common_" + Globals::gLangPostfix + ".txt");

  // A crossword word must be traceable in the game and pass the editor's check.
  std::vector<std::string> crosswordWords = ReadLines(wordsFile);
  const std::size_t listed = crosswordWords.size();
  // Each pass loads one dictionary and removes the words it lacks, so what is left is in both. If
  // 1000 words are listed, the first pass removes 20 and the second 5 more, dropped is 25.
  for (bool fromEditor : {false, true}) {
    LoadDictionary(fromEditor);
    std::erase_if(crosswordWords, [](const std::string& word) { return !CommonFunctions::IsWord(word); });
  }
  const std::size_t dropped = listed - crosswordWords.size();
  if (crosswordWords.empty()) {
    err << "generate: no usable crossword words in " << wordsFile.string() << '\n';
    return 1;
  }
  if (dropped > 0) err << dropped << " words of " << wordsFile.string() << " are not in both dictionaries; skipped\n";

  // Without --seed the seed is 1, not a random one, so a plain run starts from the same seed every
  // time.
  LevelGenerator generator(crosswordWords, options.seed.value_or(1));
  generator.UseThreads(static_cast<int>(options.IntValue("--jobs", UsableCores())));
  // Earlier levels in the output folder keep their words from repeating.
  for (int level = 1; level < from; ++level) {
    std::ifstream in(outDir / LevelFileName(level), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
    std::vector<std::string> words;
    for (const auto& word : *crossword) words.push_back(word->m_word);
    generator.RememberLevel(words);
  }

  std::error_code error;
  // The error code form does not throw. A folder that could not be made shows up at the first
  // level file, which then cannot be opened.
  fs::create_directories(outDir, error);
  const auto start = std::chrono::steady_clock::now();
  // The range test above keeps count below 10000, so the narrowing loses nothing.
  const int total = static_cast<int>(count);
  DrawProgress(err, 0, total, start);
  for (int i = 0; i < total; ++i) {
    const int level = static_cast<int>(from) + i;
    const std::optional<GeneratedLevel> generated = generator.Generate(level);
    if (!generated) {
      const LevelShape shape = LevelShapeForLevel(level);
      err << "\nlevel " << level << ": no crossword of " << shape.m_letters << " letters and " << shape.m_minWords
          << " or more words could be laid out\n";
      return 1;
    }
    std::ofstream file(outDir / LevelFileName(level), std::ios::binary | std::ios::trunc);
    file << generated->m_text;
    // A file that could not be opened is caught here as well, since writing to it leaves the
    // stream in a failed state.
    if (!file) {
      err << "\ncannot write " << (outDir / LevelFileName(level)).string() << '\n';
      return 1;
    }
    DrawProgress(err, i + 1, total, start);
  }
  err << "\n" << total << " levels written to " << outDir.string() << '\n';
  return 0;
}

}  // namespace

int RunLevelsTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  engine::CommandLine commandLine("lumbrix-levels",
                                  "Checks the shipped levels, lists the words of a set of letters, and "
                                  "generates levels.\nCommands: check, words LETTERS, generate.");
  using Kind = engine::CommandLine::ValueKind;
  commandLine.AddFlag("--strict", Kind::None, "", "check: a warning fails the check too");
  commandLine.AddFlag("--count", Kind::Integer, "N", "generate: how many levels");
  commandLine.AddFlag("--from", Kind::Integer, "K", "generate: the number of the first level (default 1)");
  commandLine.AddFlag("--out", Kind::Text, "DIR",
                      "generate: the folder of the level files (default the resources' own)");
  commandLine.AddFlag("--jobs", Kind::Integer, "N",
                      "generate: threads to search on (default the cores this process may use); the levels do not "
                      "depend on it");
  commandLine.AddFlag("--words", Kind::Text, "FILE",
                      "generate: the crossword words (default tools/levels/common_<lang>.txt)");

  engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
  if (!parsed.ok()) {
    err << parsed.error << '\n';
    return 2;
  }
  engine::CommandLineOptions& options = parsed.options;
  // Answered before the command is looked at, so --help works without one.
  if (options.help) {
    out << commandLine.Usage();
    return 0;
  }
  const std::string command = options.positional.empty() ? "" : options.positional.front();
  if (command != "check" && command != "words" && command != "generate") {
    err << (command.empty() ? "no command given" : "unknown command: " + command) << "; use check, words or generate\n";
    return 2;
  }
  if (!options.language.empty() && options.language != "ru" && options.language != "en") {
    err << "--lang must be ru or en\n";
    return 2;
  }
  // Settled before the services are built: FileResources is made with this folder, and Generate
  // derives its default paths from it.
  options.resourcesDir =
      engine::FindResourcesDir(options.resourcesDir, LUMBRIX_RESOURCES_DIR, engine::ExecutableFolder());

  engine::EngineServices services;
  services.random = std::make_unique<engine::SeededRandom>(options.seed.value_or(1));
  services.clock = std::make_unique<engine::SystemClock>();
  services.preferences = std::make_unique<engine::MemoryPreferences>();
  services.resources = std::make_unique<engine::FileResources>(options.resourcesDir);
  engine::Engine engine(std::move(services));

  // The commands read the language from this global, both for their default paths and for the
  // dictionary, so it must be set before any of them runs. No --lang means Russian.
  const std::string previousLanguage = Globals::gLangPostfix;
  Globals::gLangPostfix = options.language.empty() ? "ru" : options.language;
  int code = 0;
  // The command was tested above, so exactly one of the three conditions holds.
  if (command == "check") code = Check(options, out);
  if (command == "words") code = Words(options, out, err);
  if (command == "generate") code = Generate(options, err);
  ClearDictionary();
  Globals::gLangPostfix = previousLanguage;
  return code;
}
