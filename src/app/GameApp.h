#pragma once
// The application root: one behaviour that lives for the whole run. It brings the game up
// in a fixed order, publishes itself in Globals::gGameApp and as each of its services, and
// runs the application-wide steps of every frame. Its parts: the dialog host (DialogHost),
// the ads (RootAds), the purchases (the Purchaser component), the screen fitting (below).
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "ads/RootAds.h"
#include "app/BackKey.h"
#include "app/DialogHost.h"
#include "app/ScreenRefit.h"
#include "boards/Screens.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "profile/ProfileSource.h"
#include "shared/AdsService.h"
#include "shared/GameTexts.h"
#include "shared/Purchases.h"
#include "shared/ScreenFitting.h"

namespace engine {
class IAnalytics;
class SceneObject;
}  // namespace engine

class AdvertisingManager;
class GameBoard;
class GameTextManager;
class MapBoard;
class Purchaser;
class User;

// Each service the root offers below it is one narrow interface (shared/RootService.h).
class GameApp : public engine::Behaviour,
                public IGameTexts,
                public IProfileSource,
                public IScreens,
                public DialogHost,
                public IAdsService,
                public IPurchases {
 public:
  GameApp();
  ~GameApp() override;

  std::unique_ptr<User> m_user;
  // The analytics service, kept once its dependency check has succeeded (the check may answer
  // on another thread).
  std::atomic<engine::IAnalytics*> m_analyticsApp{nullptr};
  std::unique_ptr<GameTextManager> m_gameTextMgr;
  // The level screen on the root's own object.
  engine::Ref<GameBoard> m_gameBoard;
  // The start screen on the root's own object.
  engine::Ref<MapBoard> m_mapBoard;
  // The purchase service's component on the root's own object; may be missing.
  engine::Ref<Purchaser> m_purchaser;
  // The ad manager and its adapter; created while the root wakes, never replaced.
  RootAds m_ads;
  AdvertisingManager* GetAdvertisingManager() const { return m_ads.Manager(); }
  bool m_safeAreaInited = false;
  int m_updateCnt = 0;
  // Marked to outlive scene changes (the game has one scene; the flag records the intent).
  bool m_keepAcrossScenes = false;
  // Escape and the phone's back button.
  BackKey m_backKey;
  // A window or page that changes shape lays the game out again.
  ScreenShapeWatch m_screenShape;

  void Awake() override;
  void Start() override;
  // Publishes the root as each of its services (Globals::gGameApp too); UnpublishRoot (and the
  // destructor) takes back what this root published.
  void PublishRoot();
  void UnpublishRoot();
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  // While a level is being played (not won), stores its progress in the flag "active_level"
  // and saves at once; false when there is no such level.
  bool StoreUnfinishedLevelProgress();
  const char* TypeName() const override { return "GameApp"; }

  // A launch always shows the start screen.
  bool IsGameBoardShouldBeStartedOnGameLaunch() const override { return false; }
  std::string GetGameText(int textId) const override;
  bool IsHaveGameText(int textId) const override;
  void DestroyObject(engine::SceneObject* obj);
  User* Profile() const override;
  ILevelScreen* LevelScreen() const override;
  MapBoard* StartScreen() const override;
  engine::SceneObject* RootObject() const override;

  // Screen fitting: the visible game area, the camera, the render resolution and the scales.
  void InitScreenSize();
  void ApplayCameraSettings();
  // Once the new resolution has taken effect, measures how far the HUD top must move down to
  // clear a notch (Globals::gSafeAreaDelta) and lowers the start screen's coin counter.
  void TryInitSafeArea();

  // The language of the game's resources for a device language: "ru" for Russian and Ukrainian.
  static std::string LanguagePostfixFor(const std::string& systemLanguage);

  // --- Ads and purchases (GameAppAds.cpp) ---
  // Whether the ad manager has an interstitial (true) or a rewarded (false) ad ready.
  bool IsAdAvailable(bool interstitial) const override;
  // Shows an ad when one is ready; a rewarded one pays through AddUserRewardAfterAdWasShown.
  void StartShowAd(bool interstitial) override;
  void OnUserConsentComplete() override;
  void BuyConsumable(const std::string& productId) override;
  void BuyNoAdsPack() override;
  void RestorePurchases() override;

 private:
  GameBoard* HostLevelScreen() const override { return m_gameBoard.Get(); }
  engine::SceneObject* HostObject() const override { return Owner(); }
};
