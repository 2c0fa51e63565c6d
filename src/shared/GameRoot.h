#pragma once
// What the screens, dialogs and players ask of the application root. The root (GameApp)
// implements it and publishes itself in Globals::gGameRoot beside Globals::gGameApp, so that
// code below the root reaches it without knowing it.
#include <string>

namespace engine {
class SceneObject;
}
class Dialog;
class ILevelScreen;
class MapBoard;
class MoreGamesDialog;
class OptionsDialog;
class RateDialog;
class User;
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
  virtual WinDialog* CreateWinDialog(int collectedNotInCrosswordWordsCount) = 0;
  virtual OptionsDialog* CreateOptionsDialog() = 0;
  virtual MoreGamesDialog* CreateMoreGamesDialog() = 0;
  virtual Dialog* CreateStoreDialog() = 0;
  virtual RateDialog* CreateRateDialog() = 0;
  virtual int GetDialogsCount() const = 0;
  virtual void RemoveDialog(Dialog* dialog, float fadeDelay) = 0;
  virtual void CheckIfNeedChangeDialogsFadeAlpha() = 0;
  virtual void SetDialogsFadeAlpha(float needColor) = 0;
  virtual void MoveDialogsFadeAlpahColorTo(float needColor) = 0;
};

// The root's player profile and texts; nullptr and "" while there is no root.
User* RootProfile();
std::string RootGameText(int textId);
