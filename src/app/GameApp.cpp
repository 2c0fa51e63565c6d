#include "app/GameApp.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameTextManager.h"
#include "app/PlatformScreenTexts.h"
#include "app/SaveProblemNotice.h"
#include "boards/MapBoard.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "profile/User.h"
#include "shared/BuildSettings.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/ScreenFitting.h"
#include "store/Purchaser.h"
#include "store/StoreCatalogue.h"
#include "store/catalogue/NoAdsPack.h"

using engine::Engine;

namespace {
// How far the dark layer reaches beyond the window's sides (the background's parallax).
constexpr float kFadeMargin = 100;

template <class Service>
void Unpublish(Service* root) {
  if (RootService<Service>::gCurrent == root) RootService<Service>::gCurrent = nullptr;
}
}  // namespace

GameApp::GameApp() {
  // The profile redraws the start screen's coin counter through the root that holds both.
  User::gOnCoinsToDrawChanged = [] {
    if (GameApp* app = Globals::gGameApp; app && app->m_mapBoard) app->m_mapBoard->UpdateGameTexts();
  };
}
GameApp::~GameApp() { UnpublishRoot(); }

void GameApp::UnpublishRoot() {
  if (Globals::gGameApp == this) Globals::gGameApp = nullptr;
  Unpublish<IGameTexts>(this);
  Unpublish<IProfileSource>(this);
  Unpublish<IScreens>(this);
  Unpublish<IBoardDialogs>(this);
  Unpublish<IDialogHost>(this);
  Unpublish<IAdsService>(this);
  Unpublish<IPurchases>(this);
}

void GameApp::PublishRoot() {
  Globals::gGameApp = this;
  RootService<IGameTexts>::gCurrent = this;
  RootService<IProfileSource>::gCurrent = this;
  RootService<IScreens>::gCurrent = this;
  RootService<IBoardDialogs>::gCurrent = this;
  RootService<IDialogHost>::gCurrent = this;
  RootService<IAdsService>::gCurrent = this;
  RootService<IPurchases>::gCurrent = this;
}

std::string GameApp::LanguagePostfixFor(const std::string& systemLanguage) {
  return LanguagePostfixForDevice(systemLanguage);
}

User* GameApp::Profile() const { return m_user.get(); }
ILevelScreen* GameApp::LevelScreen() const { return m_gameBoard.Get(); }
MapBoard* GameApp::StartScreen() const { return m_mapBoard.Get(); }
engine::SceneObject* GameApp::RootObject() const { return Owner(); }

void GameApp::Awake() {
  Engine& engine = Engine::Get();
  m_user = std::make_unique<User>();
  m_user->Load();
  engine::Log("profile: coins " + std::to_string(m_user->m_coins) + ", max_level " + m_user->GetFlag("max_level") +
              ", generation " + std::to_string(m_user->Generation()));
  Globals::gLangPostfix = LanguagePostfixFor(engine.Locale().SystemLanguage());
  // A stored highest level past the levels there are would start a level that does not
  // exist: it is brought down to one past the last level (every level done).
  if (!CommonFunctions::IsHaveLevel(m_user->GetMaxAvailableLevel()))
    m_user->ClampMaxLevel(CommonFunctions::LevelsCount() + 1);
  // Built again for a new screen shape, the game keeps the dictionary it loaded.
  if (!ScreenRefit::Rebuilding() || Globals::gDictionary.size() == 0) {
    CommonFunctions::ParseDictionary(false);
    CommonFunctions::LogIfDictionaryTooSmall();
  }
  InitScreenSize();
  m_screenShape.Fitted(engine.GetScreen());
  engine.GetScreen().targetFrameRate = 100;
  m_gameTextMgr = std::make_unique<GameTextManager>();
  SaveProblemNotice::AddToScene();
  m_gameBoard = Owner()->GetComponent<GameBoard>();
  m_mapBoard = Owner()->GetComponent<MapBoard>();

  if (engine::SceneObject* layer = engine.GetScene().Find("DialogsLayer")) {
    if (engine::SceneObject* fade = layer->FindChild("fade_obj")) {
      m_dialogsFadeObjImage = fade->GetComponent<engine::Image>();
      fade->SetActive(false);
      // It darkens the whole window, the bars beside a portrait game area too.
      const float viewWidth = static_cast<float>(engine.GetScreen().RequestedWidth());
      fade->rectSize.x = std::max(fade->rectSize.x, viewWidth + 2 * kFadeMargin);
    }
  }
  CommonFunctions::myassert(static_cast<bool>(m_dialogsFadeObjImage), "The scene has no DialogsLayer/fade_obj image");

  const BuildSettings settings = BuildSettings::Load();
  const engine::Ref<GameApp> me(this);
  m_ads.Create(settings, [me]() -> User* {
    GameApp* app = me.Get();
    return app ? app->m_user.get() : nullptr;
  });

  // Built again for a new screen shape, the game keeps the catalogue with the store's prices:
  // the store, connected already, does not send them again.
  if (!ScreenRefit::Rebuilding()) {
    StoreCatalogue::FillCatalogue(settings.m_productIdPrefix);
    NoAdsPack::Catalogue() = RealPurchase(settings.m_noAdsProductId, "no_ads", 0, NoAdsPack::kFallbackPrice);
  }
  GivePlatformScreenTexts(*this);
  m_purchaser = Owner()->GetComponent<Purchaser>();
  if (m_purchaser) m_purchaser->InitializePurchasing();

  engine::IAnalytics* analytics = &engine.Analytics();
  analytics->CheckDependencies([this, analytics](engine::IAnalytics::DependencyStatus status) {
    if (status != engine::IAnalytics::DependencyStatus::Available) {
      engine::LogWarning("Analytics failed to initialise: its dependencies are not available");
      return;
    }
    m_analyticsApp.store(analytics);
    analytics->SetCollectionEnabled(true);
    engine::Log("Analytics initialised");
  });
}

void GameApp::Start() {
  Engine::Get().Gyroscope().SetEnabled(true);
  PublishRoot();
  m_keepAcrossScenes = true;
  if (const std::optional<ScreenRefit::Restore> restore = ScreenRefit::TakeRestore()) {
    // Laid out again for a new shape, not launched: the start screen's launch count (the
    // more-games offer) is not counted again.
    if (m_mapBoard) m_mapBoard->m_wasFirstUpdate = true;
    ScreenRefit::Resume(*restore);
  }
}

void GameApp::Update() {
  // The safe area is known only once the new resolution has taken effect.
  if (++m_updateCnt % 100 == 0) TryInitSafeArea();
  m_ads.OnUpdate();
  m_user->Update(Engine::Get().DeltaTime());
  UpdateDialogFadeColor();  // dialog host: the fade layer behind the dialogs
  m_backKey.Update(*this, Engine::Get().DeltaTime());
  if (m_screenShape.ShapeSettled(Engine::Get().GetScreen(), Engine::Get().DeltaTime()) &&
      ScreenRefit::GameAtRest(*this))
    ScreenRefit::Rebuild(*this);
}

void GameApp::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || Globals::gGameApp != this || !m_gameBoard) return;
  engine::Log(std::string("OnApplicationFocus ") + (hasFocus ? "true" : "false"));
  // An unfinished level keeps its progress for the next time it is entered.
  StoreUnfinishedLevelProgress();
  // A change made after this frame's profile update would otherwise wait for the next
  // frame, which a closed window or a stopped process never runs.
  if (m_user->m_needSave) m_user->Save(false);
}

// Returns true only when progress was written. A finished level is refused, so it is not stored as
// one to resume. The save is immediate and does not wait for the profile's own update.
bool GameApp::StoreUnfinishedLevelProgress() {
  GameBoard* board = m_gameBoard.Get();
  if (!board || !m_user || !board->m_boardActive || board->m_gameplayFinished) return false;
  m_user->SetFlag("active_level", board->GetSerializationStr());
  m_user->Save(false);
  return true;
}

std::string GameApp::GetGameText(int textId) const { return m_gameTextMgr ? m_gameTextMgr->GetGameText(textId) : ""; }

bool GameApp::IsHaveGameText(int textId) const { return m_gameTextMgr && m_gameTextMgr->IsHaveGameText(textId); }

void GameApp::DestroyObject(engine::SceneObject* obj) {
  if (obj) Engine::Get().GetScene().Destroy(obj);
}

void GameApp::InitScreenSize() { FitScreenToDesignCanvas(true); }

void GameApp::ApplayCameraSettings() {
  Engine::Get().MainCamera().orthographicSize = static_cast<float>(Globals::gCameraSize);
}

void GameApp::TryInitSafeArea() {
  if (m_safeAreaInited) return;
  const engine::Screen& screen = Engine::Get().GetScreen();
  const engine::RectInt safeArea = screen.SafeArea();
  // Another width means the game's render resolution has not taken effect yet; a window
  // wider than the game area renders the whole window.
  const int renderWidth = Engine::Get().MainCamera().HasStage() ? screen.RequestedWidth() : Globals::gGameWidth;
  if (safeArea.width != renderWidth) return;
  m_safeAreaInited = true;
  const float overlap = static_cast<float>(std::abs(safeArea.height - Globals::gGameHeight));
  Globals::gSafeAreaDelta = std::min(static_cast<int>(overlap / 2.8f), 100);
  if (m_mapBoard) m_mapBoard->ApplaySafeArea();
}
