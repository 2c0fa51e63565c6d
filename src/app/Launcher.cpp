#include "app/Launcher.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameBehaviours.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/desktop/HouseAdsSdk.h"
#include "platform/desktop/LocalStorePanel.h"
#include "platform/engine/Engine.h"
#include "platform/purchases/LocalStore.h"
#include "platform/render/FontFiles.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/sdl/DeviceGyroscope.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/InputFiles.h"
#include "platform/sdl/MixerAudioOutput.h"
#include "platform/sdl/ProgramFolders.h"
#include "platform/sdl/StopSignals.h"
#include "platform/sdl/SystemLocale.h"
#include "platform/sdl/SystemUrlOpener.h"
#include "platform/sdl/WindowBackend.h"
#include "platform/services/FileResources.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/RegularFile.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/SqlitePreferences.h"
#include "platform/services/SystemClock.h"
#include "platform/templates/TemplateLibrary.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserBackend.h"
#include "platform/web/BrowserGyroscope.h"
#include "platform/web/BrowserPreferences.h"
#endif
#include "shared/BuildSettings.h"
#include "shared/Globals.h"

namespace {

// The text of a settings file: the one a flag names, else the resource.
std::string ReadSettingsText(engine::IResources& resources, const std::string& flagPath, const std::string& resource) {
  // A path from a flag is used as it stands; only without one is the resource looked up. Each
  // failure logs a warning and gives an empty text, which the callers take as "keep the defaults",
  // so a missing or unreadable file never stops the program.
  std::string path = flagPath;
  if (path.empty()) {
    const auto file = resources.ResolveFile(resource, {".xml"});
    if (!file) {
      engine::LogWarning("no " + resource + ", using the built-in settings");
      return "";
    }
    path = *file;
  }
  std::string problem;
  const std::optional<std::string> text = engine::ReadRegularFile(path, &problem);
  if (!text) {
    engine::LogWarning("cannot read the settings file: " + problem + ", using the built-in settings");
    return "";
  }
  return *text;
}

// The store gets a file for its purchases only when the profile is kept; otherwise the path stays
// empty. The clock is held to the one passed in, so --date has to be applied to it beforehand.
std::unique_ptr<engine::IPurchaseService> MakeLocalStore(const engine::CommandLineOptions& options,
                                                         engine::IResources& resources, engine::IClock& clock,
                                                         bool keepProfile) {
  engine::LocalStoreSettings settings;
  const std::string text = ReadSettingsText(resources, options.Value("--store-settings"), "config/local_store");
  if (!text.empty()) settings.ReadFrom(text);
  const std::string pendingFile =
      keepProfile ? (std::filesystem::path(options.dataDir) / "local_store_purchases.txt").string() : "";
  auto store = std::make_unique<engine::LocalStore>(settings, pendingFile, clock);
  store->SetConfirmationPanel(engine::MakeLocalStorePanel());
  return store;
}

// Reads two settings texts: the ads' own, which a flag can replace, and the build settings, which
// come only from the resources. Each sibling game listed in the build settings becomes one card,
// its picture path made from the game's name. Without a seed in the options, 1 is used, as for the
// game's random numbers.
std::unique_ptr<engine::IAdsSdk> MakeHouseAds(const engine::CommandLineOptions& options, engine::IResources& resources,
                                              engine::IUrlOpener& urlOpener) {
  engine::HouseAdsSettings settings;
  const std::string text = ReadSettingsText(resources, options.Value("--ads-settings"), "config/house_ads");
  if (!text.empty()) settings.ReadFrom(text);
  BuildSettings build;
  const std::string buildText = ReadSettingsText(resources, "", BuildSettings::kResourcePath);
  if (!buildText.empty()) build.ReadFrom(buildText);
  std::vector<engine::HouseAdCard> cards;
  for (const SiblingGame& game : build.m_siblingGames) {
    // The name the more-games dialog shows too.
    cards.push_back(
        {game.title, "sprites/dialogs/game_" + game.name, build.SiblingGameUrl(game.name, Globals::gAmazonBuild)});
  }
  return std::make_unique<engine::HouseAdsSdk>(settings, std::move(cards), urlOpener, options.seed.value_or(1));
}

// The order matters: the store and the ads are built last because they take references to the
// resources, the clock and the URL opener made above them. Those objects live on the heap, so the
// references stay good when the struct is returned and moved. Replacing one of them after the
// store or the ads exist would leave a dangling reference.
engine::EngineServices MakeServices(const engine::CommandLineOptions& options, bool keepProfile) {
  engine::EngineServices services;
  services.random = std::make_unique<engine::SeededRandom>(options.seed.value_or(1));
  services.clock = std::make_unique<engine::SystemClock>();
  // --date: the same clock, as many whole days away as the day asked for is from today.
  if (const std::optional<CalendarDate> date = ParseDateFlag(options.Value("--date"))) {
    // Today is read from the system clock before that clock is replaced. With today 2027-01-01 and
    // --date 2027-01-04 the difference is 3 days, so the shift is 259,200,000 ms and the time of
    // day is unchanged.
    const std::int64_t days = date->DayNumber() - CalendarDate::Today(*services.clock).DayNumber();
    services.clock = std::make_unique<engine::ShiftedClock>(days * 86'400'000);
  }
  services.resources = std::make_unique<engine::FileResources>(options.resourcesDir);
  services.locale = std::make_unique<engine::OverrideLocale>(std::make_unique<engine::SystemLocale>(), options.language,
                                                             options.country);
#ifdef __EMSCRIPTEN__
  services.gyroscope = std::make_unique<engine::BrowserGyroscope>();
#else
  services.gyroscope = std::make_unique<engine::DeviceGyroscope>();
#endif
  services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts(options.run.fontPath));
  if (keepProfile) {
    // The error code overload keeps a failure from throwing; the result is not looked at, and the
    // preferences are opened in the folder either way.
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    services.preferences = engine::OpenPreferencesIn(options.dataDir);
#ifdef __EMSCRIPTEN__
    // The page keeps the data folder in the browser's storage.
    services.preferences = std::make_unique<engine::BrowserPreferences>(std::move(services.preferences));
#endif
    services.analytics = std::make_unique<engine::JsonLinesAnalytics>(
        (std::filesystem::path(options.dataDir) / "analytics.jsonl").string());
  } else {
    // A headless run without a data folder of its own leaves the player's profile alone.
    services.preferences = std::make_unique<engine::MemoryPreferences>();
    services.analytics = std::make_unique<engine::RecordingAnalytics>();
  }
  // Headless runs open no browser and play no sound. This choice is separate from the profile: a
  // headless run with its own data folder still stores its progress.
  if (options.run.headless) {
    services.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
    services.audio = std::make_unique<engine::SilentAudioOutput>(*services.resources);
  } else {
    services.urlOpener = std::make_unique<engine::SystemUrlOpener>();
    services.audio = engine::OpenAudioOutput(*services.resources);
  }
  services.purchases = MakeLocalStore(options, *services.resources, *services.clock, keepProfile);
  services.ads = MakeHouseAds(options, *services.resources, *services.urlOpener);
  return services;
}

}  // namespace

// Checks the shape first: ten characters with dashes at positions 4 and 7, and digits elsewhere.
// "2027-01-04" becomes "20270104" and then the key 20270104. Because the eight characters are
// known to be digits, std::stoll can neither throw nor overflow.
std::optional<CalendarDate> ParseDateFlag(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string digits = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return CalendarDate::FromKey(std::stoll(digits));
}

int RunProgram(const ProgramInfo& program, int argc, const char* const* argv) {
  engine::InstallStopSignalHandlers();
  engine::CommandLine commandLine(program.name, program.summary);
  // The program's flags have to be added before Parse runs, and the usage text printed on an error
  // is asked for after that too.
  if (program.addFlags) program.addFlags(commandLine);
  engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.name.c_str(), parsed.error.c_str(), commandLine.Usage().c_str());
    return 2;
  }
  engine::CommandLineOptions options = parsed.options;
  if (!options.help && !options.positional.empty() && !program.takesArguments) {
    std::fprintf(stderr, "%s: unexpected argument %s\n\n%s", program.name.c_str(), options.positional.front().c_str(),
                 commandLine.Usage().c_str());
    return 2;
  }
  // Help is answered only after parsing has succeeded, so a bad flag beside --help still ends with
  // 2. Stray positional arguments are forgiven when help is asked for.
  if (options.help) {
    std::fputs(commandLine.Usage().c_str(), stdout);
    return 0;
  }
  if (const std::string unreadable = engine::CheckInputFiles(options); !unreadable.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), unreadable.c_str());
    return 2;
  }
  if (const std::string badDataDir = engine::CheckDataDir(options.dataDir); !badDataDir.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.name.c_str(), badDataDir.c_str());
    return 2;
  }
  // Noted before ResolveDefaults works on the options: afterwards a folder filled in as a default
  // could not be told from one the user named.
  const bool dataDirGiven = !options.dataDir.empty();
  engine::SystemClock clock;
  engine::ResolveDefaults(options, LUMBRIX_RESOURCES_DIR, clock);
  options.run.windowTitle = program.windowTitle;
  // A negative frame count means none was asked for. It stays negative when the program says it
  // ends itself; otherwise it becomes 1. The hook is tested before it is called, since calling an
  // empty std::function throws.
  if (options.run.headless && options.run.frames < 0 &&
      !(program.headlessRunsUntilQuit && program.headlessRunsUntilQuit(options)))
    options.run.frames = 1;

  // A folder that is not the resources at all: one line, before the services complain of
  // every file they miss.
  if (!engine::FileResources(options.resourcesDir).ResolveFile(program.scene, {".xml"})) {
    std::fprintf(stderr, "%s: %s holds no scene \"%s\": is it the game's resources folder?\n", program.name.c_str(),
                 options.resourcesDir.c_str(), program.scene.c_str());
    return 1;
  }
  RegisterGameBehaviours();
  // The profile is kept in a window, or when a data folder was named. Only a headless run without
  // a named folder gets the in-memory preferences and analytics.
  engine::Engine engine(MakeServices(options, dataDirGiven || !options.run.headless));
  engine.applicationVersion = LUMBRIX_VERSION;

  // Both are declared after the engine, so they are destroyed before it; the headless backend is
  // built on a reference to it.
  std::unique_ptr<engine::WindowBackend> window;
  std::unique_ptr<engine::HeadlessBackend> headless;
  if (options.run.headless) {
    headless = std::make_unique<engine::HeadlessBackend>(engine, options.run);
    if (!headless->LoadScriptFile()) {
      std::fprintf(stderr, "%s: cannot read the input script %s\n", program.name.c_str(),
                   options.run.scriptPath.c_str());
      return 1;
    }
  }
#ifdef __EMSCRIPTEN__
  // The page always draws; a headless run in it is stepped by the headless backend.
  window = std::make_unique<engine::BrowserBackend>(options.run, headless.get());
#else
  // Here exactly one of the two backends exists. In the browser build both can, so the code below
  // asks for the window first.
  if (!headless) window = std::make_unique<engine::WindowBackend>(options.run);
#endif
  if (window) {
    if (!window->Open(engine)) {
      std::fprintf(stderr, "%s: cannot open a window: %s\n", program.name.c_str(), SDL_GetError());
      return 1;
    }
  }

  if (!engine.Templates().LoadScene(program.scene)) {
    std::fprintf(stderr, "%s: cannot load the scene \"%s\" from %s\n", program.name.c_str(), program.scene.c_str(),
                 options.resourcesDir.c_str());
    return 1;
  }
  if (program.checkOptions) {
    // An empty message lets the run go on; the check comes before afterLoad, which therefore acts
    // only on accepted options.
    if (const std::string error = program.checkOptions(engine, options); !error.empty()) {
      std::fprintf(stderr, "%s: %s\n", program.name.c_str(), error.c_str());
      return 2;
    }
  }
  if (program.afterLoad) program.afterLoad(engine, options);

  int exitCode = 0;
  if (headless) headless->beforeFrame = program.beforeHeadlessFrame;
  // When both backends exist, the window's loop drives the run and gives the exit code.
  exitCode = window ? window->Run(engine) : headless->Run();
  // The last chance for changes a full disk held back; a run that ends with progress not
  // stored says so and fails.
  if (program.beforeLastSave) program.beforeLastSave(engine);
  // Flush comes after the beforeLastSave hook, so what the hook writes is included, and only then
  // is the question of unsaved changes meaningful. A failed save turns 0 into 1 but leaves another
  // code alone: a run stopped by SIGTERM still returns 143.
  engine::IPreferences& prefs = engine.Preferences();
  prefs.Flush();
  if (prefs.HasUnsavedChanges()) {
    std::fprintf(stderr, "%s: the last save failed (%s): the latest progress is not stored\n", program.name.c_str(),
                 prefs.SaveProblem().c_str());
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}
