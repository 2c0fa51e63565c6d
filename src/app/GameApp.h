#pragma once
// The application root: one behaviour that lives for the whole run. It brings the game up
// in a fixed order, publishes itself in Globals::gGameApp and runs the application-wide
// steps of every frame.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/ScreenRefit.h"
#include "dialogs/DialogTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "shared/GameRoot.h"
#include "shared/ScreenFitting.h"

namespace engine {
class IAnalytics;
class Image;
class SceneObject;
}  // namespace engine

class AdRewardDialog;
class BuildSettings;
class AdvertisingManager;
class Dialog;
class GameBoard;
class Purchaser;
class StoreDialog;
class MapBoard;
class InfoDialog;
class MoreGamesDialog;
class OptionsDialog;
class RateDialog;
class WaitDialog;
class WinDialog;
class GameTextManager;
class User;

class GameApp : public engine::Behaviour, public IGameRoot {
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
  // The ad manager; created while the root wakes, never replaced.
  std::unique_ptr<AdvertisingManager> m_advertisingManager;
  AdvertisingManager* GetAdvertisingManager() const { return m_advertisingManager.get(); }
  // --- Dialog host (GameAppDialogs.cpp) ---
  // Open dialogs in opening order, closing ones included until they have slid out.
  std::vector<engine::Ref<Dialog>> m_dialogs;
  engine::Ref<engine::Image> m_dialogsFadeObjImage;
  float m_needFadeColor = 0;
  bool m_needUpdateFadeColor = false;
  // --- end of dialog host fields ---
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
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  // While a level is being played (not won), stores its progress in the flag "active_level"
  // and saves at once; false when there is no such level.
  bool StoreUnfinishedLevelProgress();
  const char* TypeName() const override { return "GameApp"; }

  // The ad manager with its one adapter over the platform's ads SDK (the build's ad units).
  void CreateAdvertisingManager(const BuildSettings& settings);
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

  // --- Dialog host (GameAppDialogs.cpp) ---
  // Builds "prefabs/dialogs/" + dialogName on the dialog layer at its start place, shows and
  // lists it, updates the fade layer and blocks touches on the boards.
  engine::SceneObject* CreateDialog(const std::string& dialogName) override;
  WinDialog* CreateWinDialog(int collectedNotInCrosswordWordsCount) override;
  OptionsDialog* CreateOptionsDialog() override;
  MoreGamesDialog* CreateMoreGamesDialog() override;
  // A StoreDialog.
  Dialog* CreateStoreDialog() override;
  WaitDialog* StartWaitDialog() override;
  AdRewardDialog* CreateAdRewardDialog(bool needStoreDialog);
  RateDialog* CreateRateDialog() override;
  InfoDialog* CreateInfoDialog(int headerText, int textId) override;
  // A BonusWordsDialog.
  Dialog* CreateBonusWordsDialog(const std::vector<std::string>& bonusWords) override;
  // The first listed dialog of that type, closing or not; nullptr when there is none.
  Dialog* GetDialog(DialogTypes type) const override;
  // Listed dialogs that are not closing.
  int GetDialogsCount() const override;
  void CloseWaitDialog() override;
  // Called by a dialog when it starts to close: once no open dialog is left, the screen
  // beneath takes touches again and the dark layer lightens as the dialog leaves (the win
  // dialog's layer waits for its removal and its delay). The player can tap whatever the
  // leaving dialog no longer covers.
  void DialogStartsClosing(Dialog* dialog) override;
  // Called by a dialog at the end of its slide out, just before it destroys itself.
  void RemoveDialog(Dialog* dialog, float fadeDelay) override;
  void CheckIfNeedChangeDialogsFadeAlpha() override;
  void SetDialogsFadeAlpha(float needColor) override;
  void MoveDialogsFadeAlpahColorTo(float needColor) override;
  // The fade layer's per-frame step: 2 units of opacity a second towards the target.
  void UpdateDialogFadeColor();
  // The information dialog about a missing store connection, while purchases are not set up.
  void StartNoInternetDialogIfNeed() override;
  // A finished rewarded ad: doubles the open win dialog's reward, or gives the ad reward.
  void AddUserRewardAfterAdWasShown();
  // --- Ad glue (GameAppAds.cpp) ---
  // Whether the ad manager has an interstitial (true) or a rewarded (false) ad ready.
  bool IsAdAvailable(bool interstitial) const override;
  // Shows an ad when one is ready; a rewarded one pays through AddUserRewardAfterAdWasShown.
  void StartShowAd(bool interstitial) override;
  void OnUserConsentComplete() override;
  void BuyConsumable(const std::string& productId) override;
  // --- end of dialog host ---
};
