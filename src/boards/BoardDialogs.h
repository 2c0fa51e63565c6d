#pragma once
// What the boards ask of the dialog host, which lives above them. The dialogs' own library
// widens it (dialogs/DialogHost.h) to the dialog types it returns.
namespace engine {
class Behaviour;
}

class IBoardDialogs {
 public:
  virtual ~IBoardDialogs() = default;
  virtual engine::Behaviour* CreateOptionsDialog() = 0;
  // A StoreDialog.
  virtual engine::Behaviour* CreateStoreDialog() = 0;
  virtual engine::Behaviour* CreateMoreGamesDialog() = 0;
  virtual engine::Behaviour* CreateRateDialog() = 0;
  // A header and a message (game-text ids) with a close button.
  virtual engine::Behaviour* CreateInfoDialog(int headerText, int textId) = 0;
  // Open dialogs, not counting those closing.
  virtual int GetDialogsCount() const = 0;
  // The dark layer behind the dialogs: at once, towards a target, or as the open dialogs need.
  virtual void SetDialogsFadeAlpha(float needColor) = 0;
  virtual void MoveDialogsFadeAlpahColorTo(float needColor) = 0;
  virtual void CheckIfNeedChangeDialogsFadeAlpha() = 0;
};
