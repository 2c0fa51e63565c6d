#pragma once
// The dialog host of the application root: creation of every dialog on the dialog layer, the
// list of open dialogs, and the dark fade layer behind them. The root is the host (GameApp
// derives from it) and gives it the level screen whose touches the dialogs hold back.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class AdRewardDialog;
class GameBoard;

class DialogHost : public IDialogHost {
 public:
  DialogHost();
  ~DialogHost() override;
  DialogHost(const DialogHost&) = delete;
  DialogHost& operator=(const DialogHost&) = delete;

  // Open dialogs in opening order, closing ones included until they have slid out.
  std::vector<engine::Ref<Dialog>> m_dialogs;
  engine::Ref<engine::Image> m_dialogsFadeObjImage;
  float m_needFadeColor = 0;
  bool m_needUpdateFadeColor = false;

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

 protected:
  // The level screen (its dialog layer, the touches held back while a dialog is open) and the
  // scene object the host's timers are tied to; nullptr while absent.
  virtual GameBoard* HostLevelScreen() const = 0;
  virtual engine::SceneObject* HostObject() const = 0;

 private:
  // Lets a dialog or a timer find out that the host is gone.
  std::shared_ptr<IDialogHost* const> m_self = std::make_shared<IDialogHost* const>(this);
};
