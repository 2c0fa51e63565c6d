// Whole programs as a user starts them: lumbrix-levels listing the words of ten sets of six to
// nine letters (dictionary load and walk included), and the game run headless to its first
// frame, in English and in Russian.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// The letters the peer comparison (tools/perf/compare-peers.sh) uses too.
const std::vector<std::string> kLetterSets = {"painter",  "strange",  "balloon",   "capsule",  "wardrobe",
                                              "triangle", "notebook", "chocolate", "elephant", "mountain"};

// Runs the program with its output thrown away; false when it cannot start or fails.
bool RunQuietly(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_WordsCommand(benchmark::State& state) {
  const std::string& letters = kLetterSets[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state)
    if (!RunQuietly({LUMBRIX_LEVELS_BIN, "words", letters, "--lang", "en"})) state.SkipWithError("words failed");
  state.SetLabel(letters);
}
BENCHMARK(BM_WordsCommand)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchToFirstFrame(benchmark::State& state, const char* lang) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state)
    if (!RunQuietly({LUMBRIX_GAME_BIN, "--headless", "--frames", "1", "--lang", lang}))
      state.SkipWithError("the game failed");
}
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, en, "en")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, ru, "ru")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
