// The dialog host of the application root: creation of every dialog on the dialog layer, the
// list of open dialogs, and the dark fade layer behind them.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ads/AdRewardDialog.h"
#include "app/GameApp.h"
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

namespace {

// Dialogs that slide in from just beyond the left edge of the screen.
bool SlidesInFromLeft(const std::string& dialogName) {
  // The match is on the whole name, so a dialog missing from this list and not handled in
  // CreateDialog starts at the centre, x = 0, as "win_dialog" does.
  static const char* const kNames[] = {"options_dialog",     "more_games_dialog", "store_dialog",
                                       "rate_dialog",        "ad_reward_dialog",  "info_dialog",
                                       "bonus_words_dialog", "calendar_dialog"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return dialogName == n; });
}

// Passes a null object through, so the creators below can hand over CreateDialog's result
// unchecked and test once before calling Init.
template <class T>
T* DialogOf(SceneObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Returns nullptr only when the template is missing. An object without a Dialog behaviour is still
// returned, but it is neither shown nor listed. The typed creators call Init on the result, so
// Init runs after Show and after the fade target was worked out.
SceneObject* GameApp::CreateDialog(const std::string& dialogName) {
  Engine& engine = Engine::Get();
  SceneObject* object = engine.Templates().Instantiate("prefabs/dialogs/" + dialogName);
  if (!CommonFunctions::myassert(object != nullptr, "CreateDialog: no template for " + dialogName)) return nullptr;
  // The level screen's own layer comes first; the search by name serves when there is no level
  // screen or it has no layer.
  SceneObject* layer = m_gameBoard ? m_gameBoard->m_dialogsLayer.Get() : nullptr;
  if (!layer) layer = engine.GetScene().Find("DialogsLayer");
  if (layer) object->SetParent(layer, false);

  const float dlg = Globals::gNeedDlgLayerScale;
  object->localScale = {dlg, dlg, 1};
  // With a game width of 1080 and a scale of 1, a dialog from the list starts at -540 - 550 =
  // -1090 and the wait dialog at -540 - 150 = -690. The offset grows with the scale because the
  // dialog does too.
  float x = 0;
  // The halving is an integer division before the conversion, as the layout was designed.
  if (SlidesInFromLeft(dialogName))
    x = static_cast<float>(-Globals::gGameWidth / 2) - 550 * dlg;
  else if (dialogName == "wait_dialog")
    x = static_cast<float>(-Globals::gGameWidth / 2) - 150 * dlg;
  object->localPosition = {x, 0, 10};

  Dialog* dialog = object->GetComponent<Dialog>();
  if (CommonFunctions::myassert(dialog != nullptr, "CreateDialog: " + dialogName + " has no dialog behaviour")) {
    dialog->Show();
    m_dialogs.emplace_back(dialog);
  }
  // Has to follow the listing above: the fade target is worked out from m_dialogs, so a dialog not
  // yet in it would not darken the screen.
  CheckIfNeedChangeDialogsFadeAlpha();
  if (m_gameBoard) m_gameBoard->BlockRaycastLayers();
  return object;
}

WinDialog* GameApp::CreateWinDialog(int collectedNotInCrosswordWordsCount) {
  WinDialog* dialog = DialogOf<WinDialog>(CreateDialog("win_dialog"));
  if (dialog) dialog->Init(collectedNotInCrosswordWordsCount);
  return dialog;
}

OptionsDialog* GameApp::CreateOptionsDialog() {
  OptionsDialog* dialog = DialogOf<OptionsDialog>(CreateDialog("options_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

MoreGamesDialog* GameApp::CreateMoreGamesDialog() {
  MoreGamesDialog* dialog = DialogOf<MoreGamesDialog>(CreateDialog("more_games_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

Dialog* GameApp::CreateStoreDialog() {
  StoreDialog* dialog = DialogOf<StoreDialog>(CreateDialog("store_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

// The caller need not keep the pointer: CloseWaitDialog finds the dialog again by its type.
WaitDialog* GameApp::StartWaitDialog() {
  WaitDialog* dialog = DialogOf<WaitDialog>(CreateDialog("wait_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

AdRewardDialog* GameApp::CreateAdRewardDialog(bool needStoreDialog) {
  AdRewardDialog* dialog = DialogOf<AdRewardDialog>(CreateDialog("ad_reward_dialog"));
  if (dialog) dialog->Init(needStoreDialog);
  return dialog;
}

RateDialog* GameApp::CreateRateDialog() {
  RateDialog* dialog = DialogOf<RateDialog>(CreateDialog("rate_dialog"));
  if (dialog) dialog->Init();
  return dialog;
}

InfoDialog* GameApp::CreateInfoDialog(int headerText, int textId) {
  InfoDialog* dialog = DialogOf<InfoDialog>(CreateDialog("info_dialog"));
  if (dialog) dialog->Init(headerText, textId);
  return dialog;
}

Dialog* GameApp::CreateBonusWordsDialog(const std::vector<std::string>& bonusWords) {
  BonusWordsDialog* dialog = DialogOf<BonusWordsDialog>(CreateDialog("bonus_words_dialog"));
  if (dialog) dialog->Init(bonusWords);
  return dialog;
}

// The list is in opening order, so the oldest match wins. A dialog that is sliding out is returned
// too; callers that care must ask IsOnClose themselves.
Dialog* GameApp::GetDialog(DialogTypes type) const {
  for (const engine::Ref<Dialog>& ref : m_dialogs)
    if (Dialog* dialog = ref.Get(); dialog && dialog->Type() == type) return dialog;
  return nullptr;
}

// Handles whose dialog is gone do not count either: a list of one open dialog, one closing dialog
// and one empty handle gives 1.
int GameApp::GetDialogsCount() const {
  return static_cast<int>(std::count_if(m_dialogs.begin(), m_dialogs.end(), [](const engine::Ref<Dialog>& ref) {
    const Dialog* dialog = ref.Get();
    return dialog && !dialog->IsOnClose();
  }));
}

void GameApp::CloseWaitDialog() {
  if (Dialog* wait = GetDialog(WAIT_DIALOG)) wait->Close();
}

// The dialog must already report IsOnClose when it calls this; otherwise both the fade target and
// the count would still include it, and the touches would stay blocked. With a delay other than 0
// the dark layer is left alone until RemoveDialog.
void GameApp::DialogStartsClosing(Dialog* dialog) {
  if (dialog && dialog->m_removeDialogFadeDelay == 0) CheckIfNeedChangeDialogsFadeAlpha();
  if (GetDialogsCount() == 0 && m_gameBoard) m_gameBoard->UnblockRaycastLayers();
}

void GameApp::RemoveDialog(Dialog* dialog, float fadeDelay) {
  const auto found = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                  [dialog](const engine::Ref<Dialog>& ref) { return ref.Get() == dialog; });
  if (CommonFunctions::myassert(found != m_dialogs.end(), "RemoveDialog: the dialog is not open"))
    m_dialogs.erase(found);
  // Dialogs destroyed without closing leave empty handles behind.
  std::erase_if(m_dialogs, [](const engine::Ref<Dialog>& ref) { return !ref; });

  // The target is worked out when the timer fires, not now, so a dialog opened during the delay
  // keeps the layer dark. The handle is checked again because the root may be gone by then.
  if (fadeDelay != 0) {
    const engine::Ref<GameApp> me(this);
    Engine::Get().Tweens().DelayedCall(Owner(), fadeDelay, [me] {
      if (GameApp* app = me.Get()) app->CheckIfNeedChangeDialogsFadeAlpha();
    });
  } else {
    CheckIfNeedChangeDialogsFadeAlpha();
  }
  // Also gives the touches back when the last dialog was removed without passing through
  // DialogStartsClosing.
  if (m_dialogs.empty() && m_gameBoard) m_gameBoard->UnblockRaycastLayers();
}

// The darkest open dialog decides: with dialogs asking for 0.5 and 0.8 the target is 0.8, and it
// falls to 0.5 once the second starts closing. With none left it is 0.
void GameApp::CheckIfNeedChangeDialogsFadeAlpha() {
  float target = 0;
  for (const engine::Ref<Dialog>& ref : m_dialogs) {
    const Dialog* dialog = ref.Get();
    if (dialog && !dialog->IsOnClose() && dialog->IsNeedDarkColor()) target = std::max(target, dialog->MaxDarkColor());
  }
  // Compared with the target, not the present opacity, so a fade already on its way there is left
  // to run.
  if (target != m_needFadeColor) MoveDialogsFadeAlpahColorTo(target);
}

// Sets the opacity at once. The target is stored as well, so a fade still running finds itself
// finished at the next step instead of pulling the opacity back.
void GameApp::SetDialogsFadeAlpha(float needColor) {
  m_needFadeColor = needColor;
  engine::Image* image = m_dialogsFadeObjImage.Get();
  if (!image) return;
  image->Owner()->SetActive(true);
  image->color.a = needColor;
  // The dark layer holds touches back while it darkens something, not while it clears.
  image->raycastTarget = needColor > 0;
}

// Only records the target and wakes the layer; UpdateDialogFadeColor does the fading. The object
// is activated even for target 0, since it must stay visible while it clears.
void GameApp::MoveDialogsFadeAlpahColorTo(float needColor) {
  m_needUpdateFadeColor = true;
  m_needFadeColor = needColor;
  if (engine::Image* image = m_dialogsFadeObjImage.Get()) {
    image->Owner()->SetActive(true);
    image->raycastTarget = needColor > 0;
  }
}

void GameApp::UpdateDialogFadeColor() {
  if (!m_needUpdateFadeColor) return;
  engine::Image* image = m_dialogsFadeObjImage.Get();
  if (!image) {
    m_needUpdateFadeColor = false;
    return;
  }
  const float step = 2 * Engine::Get().DeltaTime();
  float a = image->color.a;
  // The last step lands exactly on the target, which keeps the layer from swinging around it and
  // lets the equality test below succeed. From 0 to 0.5 with frames of 0.1 s the step is 0.2: 0.2,
  // 0.4, then 0.5.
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

void GameApp::StartNoInternetDialogIfNeed() {
  if (!Globals::gRealPurchasesWasInitialized) CreateInfoDialog(204, 203);
}

void GameApp::AddUserRewardAfterAdWasShown() {
  // A win dialog that is already sliding out has paid: the reward goes to the ad reward dialog.
  auto* win = dynamic_cast<WinDialog*>(GetDialog(WIN_DIALOG));
  if (win && !win->IsOnClose()) {
    win->WasFinishedRewardedAd();
    return;
  }
  // After Close the pointer is only compared with nullptr, never followed. The new dialog is told
  // whether a store dialog was listed, even one already sliding out.
  Dialog* store = GetDialog(STORE_DIALOG);
  if (store) store->Close();
  CreateAdRewardDialog(store != nullptr);
}
