#pragma once
// The dialog host: opens the dialogs, lists them, and darkens the screen beneath them. The
// root is the host; the dialogs hand themselves back to it when they close.
#include <string>
#include <vector>

#include "boards/BoardDialogs.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogTypes.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WaitDialog.h"
#include "dialogs/WinDialog.h"

class IDialogHost : public IBoardDialogs {
 public:
  // Builds "prefabs/dialogs/" + dialogName on the dialog layer, shows and lists it.
  virtual engine::SceneObject* CreateDialog(const std::string& dialogName) = 0;
  virtual WinDialog* CreateWinDialog(int collectedNotInCrosswordWordsCount) = 0;
  OptionsDialog* CreateOptionsDialog() override = 0;
  MoreGamesDialog* CreateMoreGamesDialog() override = 0;
  RateDialog* CreateRateDialog() override = 0;
  InfoDialog* CreateInfoDialog(int headerText, int textId) override = 0;
  Dialog* CreateStoreDialog() override = 0;
  // The information dialog about a missing store connection, while purchases are not set up.
  virtual void StartNoInternetDialogIfNeed() = 0;
  // The chest's list of the level's bonus words, given in the order found.
  virtual Dialog* CreateBonusWordsDialog(const std::vector<std::string>& bonusWords) = 0;
  // The open dialog of that kind, or nullptr.
  virtual Dialog* GetDialog(DialogTypes type) const = 0;
  // The wait dialog over a running purchase.
  virtual WaitDialog* StartWaitDialog() = 0;
  virtual void CloseWaitDialog() = 0;
  // A dialog has started to close: it no longer holds the screen beneath.
  virtual void DialogStartsClosing(Dialog* dialog) = 0;
  virtual void RemoveDialog(Dialog* dialog, float fadeDelay) = 0;
};
