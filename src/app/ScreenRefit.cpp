#include "app/ScreenRefit.h"

#include <string>

#include "app/GameApp.h"
#include "boards/MapBoard.h"
#include "dialogs/Dialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "profile/User.h"
#include "shared/Globals.h"

namespace {

// The game's scene, and its top-level object that holds the sound and music players.
constexpr const char* kGameScene = "scenes/game";
constexpr const char* kKeptAudio = "Audio";
// Full-screen panels of the platform's stand-ins: an ad card being watched, a purchase being
// confirmed. They answer their callers; a rebuild waits for them.
constexpr const char* kPlatformPanels[] = {"house_ad_card", "local_store_panel"};

bool gRebuildScheduled = false;
bool gRebuilding = false;
std::optional<ScreenRefit::Restore> gRestore;
// The engine the restore belongs to: a new engine (the next test) never takes another's.
const engine::Engine* gRestoreEngine = nullptr;

void BuildAgain(const ScreenRefit::Restore& restore) {
  engine::Engine& engine = engine::Engine::Get();
  engine::Scene& scene = engine.GetScene();
  std::vector<engine::SceneObject*> roots;
  for (const auto& child : scene.Root().Children())
    if (child->Name() != kKeptAudio) roots.push_back(child.get());
  for (engine::SceneObject* root : roots) scene.Destroy(root);
  // As before a launch: no root yet (the coin packs' catalogue, priced by the store, is kept).
  if (GameApp* old = Globals::gGameApp) old->UnpublishRoot();
  Globals::gGameApp = nullptr;
  gRestore = restore;
  gRestoreEngine = &engine;
  // The new behaviours wake while the scene is built.
  gRebuilding = true;
  if (!engine.Templates().LoadScene(kGameScene, {kKeptAudio}))
    engine::LogError("the game's scene could not be built again");
  gRebuilding = false;
}

}  // namespace

bool ScreenRefit::Reopens(DialogTypes type) {
  return type == OPTIONS_DIALOG || type == STORE_DIALOG || type == MORE_GAMES_DIALOG || type == RATE_DIALOG;
}

bool ScreenRefit::GameAtRest(const GameApp& app) {
  if (gRebuildScheduled) return false;
  engine::Engine& engine = engine::Engine::Get();
  // A drag under way ends where the finger lifts, judged on the screen it began on.
  if (engine.GetInput().PointerHeld()) return false;
  for (const char* panel : kPlatformPanels)
    if (engine.GetScene().Find(panel)) return false;
  for (const engine::Ref<Dialog>& ref : app.m_dialogs) {
    const Dialog* dialog = ref.Get();
    if (!dialog) continue;
    // One on its way out, or one that holds more than the profile (the win, a wait, a list).
    if (dialog->IsOnClose() || !Reopens(dialog->Type())) return false;
  }
  const GameBoard* level = app.m_gameBoard.Get();
  const MapBoard* start = app.m_mapBoard.Get();
  // A daily puzzle is not started again from a launch yet: it keeps the old layout, scaled
  // into the window, until the player is back on the start screen.
  if (level && level->m_boardActive) return !level->m_gameplayFinished && !level->PlayedSideLevel();
  // Neither screen is active between them (the play button's wait, the win's way back).
  return start && start->m_boardActive && !Globals::gMapHudHided;
}

void ScreenRefit::Rebuild(GameApp& app) {
  if (gRebuildScheduled) return;
  gRebuildScheduled = true;
  Restore restore;
  const GameBoard* level = app.m_gameBoard.Get();
  // The level's progress goes where a level left unfinished keeps it, and the profile is saved.
  if (app.StoreUnfinishedLevelProgress() && level)
    restore.level = level->LevelId();
  else if (app.m_user)
    app.m_user->Save(false);
  for (const engine::Ref<Dialog>& ref : app.m_dialogs)
    if (const Dialog* dialog = ref.Get(); dialog && !dialog->IsOnClose()) restore.dialogs.push_back(dialog->Type());
  const engine::Screen& screen = engine::Engine::Get().GetScreen();
  engine::Log("the screen is now " + std::to_string(screen.DeviceWidth()) + "x" +
              std::to_string(screen.DeviceHeight()) + ": laying the game out again");
  // After this frame's steps, not in the middle of them: the root itself goes.
  engine::Engine::Get().Tweens().DelayedCall(0, [restore] {
    gRebuildScheduled = false;
    BuildAgain(restore);
  });
}

std::optional<ScreenRefit::Restore> ScreenRefit::TakeRestore() {
  std::optional<Restore> taken;
  if (gRestoreEngine == &engine::Engine::Get()) taken = std::move(gRestore);
  gRestore.reset();
  gRestoreEngine = nullptr;
  gRebuildScheduled = false;
  return taken;
}

void ScreenRefit::Resume(const Restore& restore) {
  engine::Engine::Get().Tweens().DelayedCall(0, [restore] {
    GameApp* app = Globals::gGameApp;
    if (!app) return;
    if (restore.level > 0 && app->m_gameBoard) app->m_gameBoard->PlayLevelDirectly(restore.level);
    for (const DialogTypes type : restore.dialogs) {
      if (type == OPTIONS_DIALOG) app->CreateOptionsDialog();
      if (type == STORE_DIALOG) app->CreateStoreDialog();
      if (type == MORE_GAMES_DIALOG) app->CreateMoreGamesDialog();
      if (type == RATE_DIALOG) app->CreateRateDialog();
    }
  });
}

bool ScreenRefit::Rebuilding() { return gRebuilding; }
