// The game.
#include <limits>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Launcher.h"
#include "daily/DailyPuzzle.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/tween/TweenTimer.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

// Fills a ProgramInfo with the game's name, start scene, command-line flags and callbacks, then
// hands it to RunProgram, whose exit code it returns. checkOptions turns unusable options down
// with a message, and an empty string lets them pass. afterLoad acts on the accepted ones: it
// makes the bot and queues the jump to a level or to the daily puzzle. The callbacks share two
// heap values with main, the bot and the frame count, and main reads the count after RunProgram
// returns.
int main(int argc, char** argv) {
  // A shared holder around the bot: afterLoad and beforeHeadlessFrame each copy the outer pointer,
  // so the bot put in by the first is the one the second drives. It stays empty without
  // --autoplay.
  auto bot = std::make_shared<std::unique_ptr<Autoplay>>();
  // Frames run headless, told at exit (soak runs divide them by the wall time).
  auto headlessFrames = std::make_shared<int>(0);

  ProgramInfo program;
  program.name = "lumbrix";
  program.summary = "Lumbrix: spell words from a ring of letters to fill the crossword.";
  program.scene = "scenes/game";
  program.addFlags = [](engine::CommandLine& commandLine) {
    // The upper bound is the largest int, so the later casts of this value from long long to int
    // lose nothing.
    commandLine.AddFlag("--level", engine::CommandLine::ValueKind::Integer, "N",
                        "start level N directly on the level screen", 1, std::numeric_limits<int>::max());
    commandLine.AddFlag("--daily", engine::CommandLine::ValueKind::None, "",
                        "start today's daily puzzle directly on the level screen");
    commandLine.AddFlag("--date", engine::CommandLine::ValueKind::Text, "YYYY-MM-DD",
                        "run as if the device's local date were this day (the clock moves on from it)");
    commandLine.AddFlag("--autoplay", engine::CommandLine::ValueKind::None, "",
                        "headless: a bot plays from the start screen (or from --level) by pressing play, "
                        "dragging over the letters and pressing continue in the win dialog");
    commandLine.AddFlag("--autoplay-levels", engine::CommandLine::ValueKind::Integer, "K",
                        "with --autoplay: quit after winning K levels (default or 0: play to the last level)", 0,
                        std::numeric_limits<int>::max());
    commandLine.AddFlag("--store-settings", engine::CommandLine::ValueKind::Text, "FILE",
                        "the local store's settings (prices, delays, failures) instead of config/local_store.xml");
    commandLine.AddFlag(
        "--ads-settings", engine::CommandLine::ValueKind::Text, "FILE",
        "the house-ads network's settings (delays, fill rate, failures) instead of config/house_ads.xml");
  };
  // The level asked for must be one of the language's level files (the language is chosen
  // when the scene wakes).
  program.checkOptions = [](engine::Engine&, const engine::CommandLineOptions& options) -> std::string {
    // Without level 1 the play button would open an empty board and the bot would think
    // every level done.
    if (!CommonFunctions::IsHaveLevel(1))
      return "--resources: '" + options.resourcesDir + "' has no level 1 of the \"" + Globals::gLangPostfix +
             "\" levels (Data/crosswords_" + Globals::gLangPostfix + "/level_0001)";
    if (options.Has("--date") && !ParseDateFlag(options.Value("--date")))
      return "--date: \"" + options.Value("--date") + "\" is not a day written YYYY-MM-DD";
    // Both flags would queue their own start in afterLoad, the daily puzzle first and the level
    // after it, so the pair is refused here.
    if (options.Has("--daily") && options.Has("--level")) return "--daily and --level: give one of them";
    if (!options.Has("--level")) return "";
    const long long level = options.IntValue("--level", 1);
    if (CommonFunctions::IsHaveLevel(static_cast<int>(level))) return "";
    const int shipped = CommonFunctions::LevelsCount();
    // With 300 levels, --level 500 ends in "(they run from 1 to 300)"; a count of 0 leaves that
    // part out.
    return "--level: there is no level " + std::to_string(level) + " in the \"" + Globals::gLangPostfix + "\" levels" +
           (shipped > 0 ? " (they run from 1 to " + std::to_string(shipped) + ")" : "");
  };
  program.headlessRunsUntilQuit = [](const engine::CommandLineOptions& options) { return options.Has("--autoplay"); };
  program.afterLoad = [bot](engine::Engine& engine, const engine::CommandLineOptions& options) {
    if (options.Has("--autoplay"))
      *bot = std::make_unique<Autoplay>(static_cast<int>(options.IntValue("--autoplay-levels", 0)));
    if (options.Has("--daily"))
      engine.Tweens().DelayedCall(0, [] {
        DailyPuzzle* daily = DailyPuzzle::Find();
        // A missing puzzle object and a failed load end alike: the error is logged and the program
        // runs on.
        if (!daily || !daily->LoadOnLevelScreen(daily->Today()))
          engine::LogError("--daily: today's daily puzzle could not be started");
      });
    // Everything below is for --level only, so steps for other flags belong above this return.
    if (!options.Has("--level")) return;
    const int level = static_cast<int>(options.IntValue("--level", 1));
    // The level screen has woken but not started: enter the level once the first frame's
    // start steps have run.
    engine.Tweens().DelayedCall(0, [level] {
      // Looked up when the delayed call runs, not when it is queued; the lambda carries only the
      // level number, by value.
      GameBoard* board = Globals::gGameApp ? Globals::gGameApp->m_gameBoard.Get() : nullptr;
      if (!board) {
        engine::LogError("--level: the scene has no level screen");
        return;
      }
      board->PlayLevelDirectly(level);
    });
  };
  // The count is overwritten rather than added up: frame 0 stores 1, frame 99 stores 100.
  program.beforeHeadlessFrame = [bot, headlessFrames](engine::HeadlessBackend& backend, int frame) {
    *headlessFrames = frame + 1;
    if (*bot) (*bot)->BeforeFrame(backend, frame);
  };
  // The profile's own save merges what another copy of the game stored meanwhile, which a
  // bare flush of the preferences would overwrite.
  program.beforeLastSave = [](engine::Engine&) {
    // Without an app or a loaded user there is nothing to save, so both are tested first.
    if (GameApp* app = Globals::gGameApp; app && app->m_user) app->m_user->SaveIfUnsaved();
  };
  const int exitCode = RunProgram(program, argc, argv);
  // The count stays 0 when beforeHeadlessFrame was never called, and then no line is logged.
  if (*headlessFrames > 0) engine::Log("lumbrix: " + std::to_string(*headlessFrames) + " headless frames run");
  return exitCode;
}
