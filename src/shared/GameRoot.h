#pragma once
// What the screens, dialogs and players ask of the application root. The root (GameApp)
// implements it and publishes itself in Globals::gGameRoot beside Globals::gGameApp, so that
// code below the root reaches it without knowing it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class Dialog;
enum DialogTypes : std::int32_t;
class ILevelScreen;
class InfoDialog;
class MapBoard;
class MoreGamesDialog;
class OptionsDialog;
class RateDialog;
class User;
class WaitDialog;
class WinDialog;

class IGameRoot {
 public:
  virtual ~IGameRoot() = default;

  // The player profile, the level screen and the start screen; nullptr while absent.
  virtual User* Profile() const = 0;
  virtual ILevelScreen* LevelScreen() const = 0;
  virtual MapBoard* StartScreen() const = 0;
  // The scene object that carries the root and both screens.
  virtual engine::SceneObject* RootObject() const = 0;

  virtual std::string GetGameText(int textId) const = 0;
  virtual bool IsHaveGameText(int textId) const = 0;
  virtual bool IsGameBoardShouldBeStartedOnGameLaunch() const = 0;

  // The dialog host.
  // Builds "prefabs/dialogs/" + dialogName on the dialog layer, shows and lists it.
  virtual engine::SceneObject* CreateDialog(const std::string& dialogName) = 0;
  virtual WinDialog* CreateWinDialog(int collectedNotInCrosswordWordsCount) = 0;
  virtual OptionsDialog* CreateOptionsDialog() = 0;
  virtual MoreGamesDialog* CreateMoreGamesDialog() = 0;
  virtual Dialog* CreateStoreDialog() = 0;
  // The information dialog about a missing store connection, while purchases are not set up.
  virtual void StartNoInternetDialogIfNeed() = 0;
  virtual RateDialog* CreateRateDialog() = 0;
  // A header and a message (game-text ids) with a close button.
  virtual InfoDialog* CreateInfoDialog(int headerText, int textId) = 0;
  // The chest's list of the level's bonus words, given in the order found.
  virtual Dialog* CreateBonusWordsDialog(const std::vector<std::string>& bonusWords) = 0;
  virtual int GetDialogsCount() const = 0;
  // The open dialog of that kind, or nullptr.
  virtual Dialog* GetDialog(DialogTypes type) const = 0;
  // The wait dialog over a running purchase.
  virtual WaitDialog* StartWaitDialog() = 0;
  virtual void CloseWaitDialog() = 0;
  // A dialog has started to close: it no longer holds the screen beneath.
  virtual void DialogStartsClosing(Dialog* dialog) = 0;
  virtual void RemoveDialog(Dialog* dialog, float fadeDelay) = 0;
  virtual void CheckIfNeedChangeDialogsFadeAlpha() = 0;
  virtual void SetDialogsFadeAlpha(float needColor) = 0;
  virtual void MoveDialogsFadeAlpahColorTo(float needColor) = 0;

  // Ads and purchases.
  // Whether an interstitial (true) or a rewarded (false) ad can be shown now.
  virtual bool IsAdAvailable(bool interstitial) const = 0;
  // Shows one when ready; a rewarded one pays its reward through the root.
  virtual void StartShowAd(bool interstitial) = 0;
  // The player's consent is settled: the ad manager passes it on (every frame of the start screen).
  virtual void OnUserConsentComplete() = 0;
  // Buys a coin pack through the purchase service, or tells that the store is not connected.
  virtual void BuyConsumable(const std::string& productId) = 0;
};

// The root's player profile and texts; nullptr and "" while there is no root.
User* RootProfile();
std::string RootGameText(int textId);
