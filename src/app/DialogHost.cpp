/*
 * Opens the game's dialogs from templates, lists the open ones in m_dialogs and drives the dark
 * layer behind them. Each typed creator goes through CreateDialog, which places, shows and lists
 * the dialog, and then runs that type's Init. Closing takes two steps: DialogStartsClosing while
 * the dialog is still listed, then RemoveDialog to take it off the list. Both, like opening, have
 * the wanted darkness worked out again from the list, and UpdateDialogFadeColor moves the layer
 * towards it frame by frame. While a level screen is hosted, its raycast layers are blocked on
 * opening and unblocked as dialogs go.
 */
#include "app/DialogHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "ads/AdRewardDialog.h"
#include "boards/BaseBoard.h"
#include "dialogs/BonusWordsDialog.h"
#include "dialogs/Dialog.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WaitDialog.h"
#include "dialogs/WinDialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "store/StoreDialog.h"

using engine::Engine;
using engine::SceneObject;

DialogHost::DialogHost() = default;
DialogHost::~DialogHost() = default;

namespace {

// Dialogs that slide in from just beyond the left edge of the screen.
bool SlidesInFromLeft(const std::string& dialogName) {
  static const char* const kNames[] = {"options_dialog",     "more_games_dialog", "store_dialog",
                                       "rate_dialog",        "ad_reward_dialog",  "info_dialog",
                                       "bonus_words_dialog", "calendar_dialog"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return dialogName == n; });
}

// Passes null through, so a creator whose template failed to load skips Init and returns null.
template <class T>
T* DialogOf(SceneObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Returns null only when the template is missing. An object without a Dialog component is still
// returned, but it is never listed and so has no part in the fade or the counts.
SceneObject* DialogHost::CreateDialog(const std::string& dialogName) {
  Engine& engine = Engine::Get();
  SceneObject* object = engine.Templates().Instantiate("prefabs/dialogs/" + dialogName);
  if (!CommonFunctions::myassert(object != nullptr, "CreateDialog: no template for " + dialogName)) return nullptr;
  GameBoard* board = HostLevelScreen();
  SceneObject* layer = board ? board->m_dialogsLayer.Get() : nullptr;
  // Used when no level screen is hosted or its layer handle is empty.
  if (!layer) layer = engine.GetScene().Find("DialogsLayer");
  if (layer) object->SetParent(layer, false);

  const float dlg = Globals::gNeedDlgLayerScale;
  object->localScale = {dlg, dlg, 1};
  // Dialogs in neither branch below start at the centre. For the sliding ones, an integer width of
  // 1001 and a scale of 1 give -500 - 550 = -1050.
  float x = 0;
  // The halving is an integer division before the conversion, as the layout was designed.
  if (SlidesInFromLeft(dialogName))
    x = static_cast<float>(-Globals::gGameWidth / 2) - 550 * dlg;
  else if (dialogName == "wait_dialog")
    x = static_cast<float>(-Globals::gGameWidth / 2) - 150 * dlg;
  object->localPosition = {x, 0, 10};

  Dialog* dialog = object->GetComponent<Dialog>();
  if (CommonFunctions::myassert(dialog != nullptr, "CreateDialog: " + dialogName + " has no dialog behaviour")) {
    // The host is set before Show, and the dialog is listed only after it, so code run by Show
    // does not find it in m_dialogs yet. New dialogs go at the end, which the back key relies on
    // to find the one in front.
    dialog->SetHost(m_self);
    dialog->Show();
    m_dialogs.emplace_back(dialog);
  }
  CheckIfNeedChangeDialogsFadeAlpha();
  if (board) board->BlockRaycastLayers();
  return object;
}

WinDialog* DialogHost::CreateWinDialog(int collectedNotInCrosswordWordsCount) {
  WinDialog* dialog = DialogOf<WinDialog>(CreateDialog("win_dialog"));
  if (dialog) dialog->Init(collectedNotInCrosswordWordsCount);
  return dialog;
}

OptionsDialog* DialogHost::CreateOptionsDialog() {
  OptionsDialog* dialog = DialogOf<OptionsDialog>(CreateDialog("options_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

MoreGamesDialog* DialogHost::CreateMoreGamesDialog() {
  MoreGamesDialog* dialog = DialogOf<MoreGamesDialog>(CreateDialog("more_games_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

Dialog* DialogHost::CreateStoreDialog() {
  StoreDialog* dialog = DialogOf<StoreDialog>(CreateDialog("store_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

WaitDialog* DialogHost::StartWaitDialog() {
  WaitDialog* dialog = DialogOf<WaitDialog>(CreateDialog("wait_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

AdRewardDialog* DialogHost::CreateAdRewardDialog(bool needStoreDialog) {
  AdRewardDialog* dialog = DialogOf<AdRewardDialog>(CreateDialog("ad_reward_dialog"));
  if (dialog) dialog->Init(needStoreDialog);
  return dialog;
}

RateDialog* DialogHost::CreateRateDialog() {
  RateDialog* dialog = DialogOf<RateDialog>(CreateDialog("rate_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

InfoDialog* DialogHost::CreateInfoDialog(int headerText, int textId) {
  InfoDialog* dialog = DialogOf<InfoDialog>(CreateDialog("info_dialog"));
  if (dialog) dialog->Init(headerText, textId);
  return dialog;
}

Dialog* DialogHost::CreateBonusWordsDialog(const std::vector<std::string>& bonusWords) {
  BonusWordsDialog* dialog = DialogOf<BonusWordsDialog>(CreateDialog("bonus_words_dialog"));
  if (dialog) dialog->Init(bonusWords);
  return dialog;
}

// Also finds a dialog that is already sliding out; callers that care must ask IsOnClose
// themselves.
Dialog* DialogHost::GetDialog(DialogTypes type) const {
  for (const engine::Ref<Dialog>& ref : m_dialogs)
    if (Dialog* dialog = ref.Get(); dialog && dialog->Type() == type) return dialog;
  return nullptr;
}

// Counts neither closing dialogs nor empty handles, so it can be 0 while m_dialogs still has
// entries.
int DialogHost::GetDialogsCount() const {
  return static_cast<int>(std::count_if(m_dialogs.begin(), m_dialogs.end(), [](const engine::Ref<Dialog>& ref) {
    const Dialog* dialog = ref.Get();
    return dialog && !dialog->IsOnClose();
  }));
}

void DialogHost::CloseWaitDialog() {
  if (Dialog* wait = GetDialog(WAIT_DIALOG)) wait->Close();
}

// The dialog must already report IsOnClose here, or it still counts towards both the darkness and
// the open dialogs. With a non-zero m_removeDialogFadeDelay the darkness is left alone for now.
void DialogHost::DialogStartsClosing(Dialog* dialog) {
  if (dialog && dialog->m_removeDialogFadeDelay == 0) CheckIfNeedChangeDialogsFadeAlpha();
  if (GameBoard* board = HostLevelScreen(); board && GetDialogsCount() == 0) board->UnblockRaycastLayers();
}

void DialogHost::RemoveDialog(Dialog* dialog, float fadeDelay) {
  const auto found = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                  [dialog](const engine::Ref<Dialog>& ref) { return ref.Get() == dialog; });
  if (CommonFunctions::myassert(found != m_dialogs.end(), "RemoveDialog: the dialog is not open"))
    m_dialogs.erase(found);
  // Dialogs destroyed without closing leave empty handles behind.
  std::erase_if(m_dialogs, [](const engine::Ref<Dialog>& ref) { return !ref; });

  if (fadeDelay != 0) {
    // The call may fire after the host is gone, so it holds only a weak handle and does nothing
    // once that has expired.
    const std::weak_ptr<IDialogHost* const> self = m_self;
    Engine::Get().Tweens().DelayedCall(HostObject(), fadeDelay, [self] {
      if (const std::shared_ptr<IDialogHost* const> host = self.lock()) (*host)->CheckIfNeedChangeDialogsFadeAlpha();
    });
  } else {
    CheckIfNeedChangeDialogsFadeAlpha();
  }
  // Waits for an empty list, so a dialog still sliding out keeps this call from unblocking, unlike
  // the count used in DialogStartsClosing.
  if (GameBoard* board = HostLevelScreen(); board && m_dialogs.empty()) board->UnblockRaycastLayers();
}

// The darkest open dialog wins: with 0.5 and 0.7 open the target is 0.7, and it drops to 0.5 once
// the darker one is closing.
void DialogHost::CheckIfNeedChangeDialogsFadeAlpha() {
  float target = 0;
  for (const engine::Ref<Dialog>& ref : m_dialogs) {
    const Dialog* dialog = ref.Get();
    if (dialog && !dialog->IsOnClose() && dialog->IsNeedDarkColor()) target = std::max(target, dialog->MaxDarkColor());
  }
  // Compares with the last target, not the alpha on screen, so a fade already heading there is not
  // started again.
  if (target != m_needFadeColor) MoveDialogsFadeAlpahColorTo(target);
}

// Jumps to the alpha at once. A fade still running finds no gap left and ends at its next update.
void DialogHost::SetDialogsFadeAlpha(float needColor) {
  m_needFadeColor = needColor;
  engine::Image* image = m_dialogsFadeObjImage.Get();
  if (!image) return;
  image->Owner()->SetActive(true);
  image->color.a = needColor;
  // The dark layer holds touches back while it darkens something, not while it clears.
  image->raycastTarget = needColor > 0;
}

void DialogHost::MoveDialogsFadeAlpahColorTo(float needColor) {
  m_needUpdateFadeColor = true;
  m_needFadeColor = needColor;
  if (engine::Image* image = m_dialogsFadeObjImage.Get()) {
    // A finished fade to 0 switches the object off, so it has to be switched on before the next
    // one.
    image->Owner()->SetActive(true);
    image->raycastTarget = needColor > 0;
  }
}

void DialogHost::UpdateDialogFadeColor() {
  if (!m_needUpdateFadeColor) return;
  engine::Image* image = m_dialogsFadeObjImage.Get();
  if (!image) {
    m_needUpdateFadeColor = false;
    return;
  }
  // Alpha moves by 2 per second, so 0 to 0.7 takes about 0.35 s. A gap smaller than one step is
  // closed exactly: in a 0.02 s frame the step is 0.04, and 0.67 lands on 0.7. Without that the
  // alpha could swing around the target and the equality test below might never end the fade.
  const float step = 2 * Engine::Get().DeltaTime();
  float a = image->color.a;
  if (std::fabs(m_needFadeColor - a) < step)
    a = m_needFadeColor;
  else
    a += a < m_needFadeColor ? step : -step;
  image->color.a = a;
  if (a == m_needFadeColor) {
    m_needUpdateFadeColor = false;
    if (m_needFadeColor == 0) image->Owner()->SetActive(false);
  }
}

// Goes by whether purchases were initialized; the connection itself is not tested here.
void DialogHost::StartNoInternetDialogIfNeed() {
  if (!Globals::gRealPurchasesWasInitialized) CreateInfoDialog(204, 203);
}

void DialogHost::AddUserRewardAfterAdWasShown() {
  // A win dialog that is already sliding out has paid: the reward goes to the ad reward dialog.
  auto* win = dynamic_cast<WinDialog*>(GetDialog(WIN_DIALOG));
  if (win && !win->IsOnClose()) {
    win->WasFinishedRewardedAd();
    return;
  }
  Dialog* store = GetDialog(STORE_DIALOG);
  if (store) store->Close();
  // The store pointer is only compared with null after Close, telling the reward dialog whether
  // the store was open.
  CreateAdRewardDialog(store != nullptr);
}
