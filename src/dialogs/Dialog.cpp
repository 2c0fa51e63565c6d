/*
 * Takes a dialog from its slide in, through its button presses, to its slide out and destruction.
 * A click reaches ButtonPress, which leaves a press pending; Update takes it when it is due and
 * passes it to HandleDelayedButtonPress, where a derived dialog reacts, for instance with Close.
 * Once m_onClose is set, further calls of Close and new presses are ignored. Listeners and tween
 * callbacks hold a Ref and check it, since they may run after the dialog is gone.
 */
#include "dialogs/Dialog.h"

#include "audio/SoundsManager.h"
#include "dialogs/DialogHost.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StoredAttributes.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"

using engine::Engine;
using engine::SceneObject;

Dialog::Dialog() = default;
Dialog::~Dialog() = default;

void Dialog::LoadStored(const pugi::xml_node& node) {
  engine::ReadString(node, "show_sound", m_showSound);
  engine::ReadBool(node, "need_dark_alpha", m_needDarkAlpha);
  engine::ReadFloat(node, "max_dark_color", m_maxDarkColor);
  engine::ReadFloat(node, "remove_fade_delay", m_removeDialogFadeDelay);
  CommonFunctions::myassert(m_maxDarkColor >= 0 && m_maxDarkColor <= 1, "Dialog: max_dark_color outside 0..1, clamped");
  m_maxDarkColor = m_maxDarkColor < 0 ? 0 : (m_maxDarkColor > 1 ? 1 : m_maxDarkColor);
  if (!CommonFunctions::myassert(m_removeDialogFadeDelay >= 0, "Dialog: negative remove_fade_delay, using 0"))
    m_removeDialogFadeDelay = 0;
}

void Dialog::Show() {
  // The win dialog is put at the centre by the host and animates its own content.
  if (m_dialogType == WIN_DIALOG) return;
  PlayDialogSound(m_showSound);
  // Only the target is set here; the slide starts from wherever the host placed the object.
  Engine::Get().Tweens().MoveLocal(Owner(), {0, 0, 0}, kSlideInTime).SetEase(engine::Ease::OutBack);
}

void Dialog::Close() {
  if (m_onClose) return;
  // Set before the host is told, so a call of Close from within the host's reaction returns at
  // once.
  m_onClose = true;
  // The screen beneath takes touches wherever the dialog no longer covers it.
  if (IDialogHost* host = Host()) host->DialogStartsClosing(this);
  RemoveDialog();
}

void Dialog::RemoveDialog() {
  PlayDialogSound(m_showSound);
  SceneObject* self = Owner();
  const engine::Vec3 from = self->localPosition;
  // Measured from the present position, not from the centre: at x = 0 with a game width of 1000 it
  // goes to 1000, and a dialog closed while still at -200 goes to 800.
  const engine::Vec3 to{from.x + static_cast<float>(Globals::gGameWidth), from.y, from.z};
  const engine::Ref<Dialog> me(this);
  // It leaves at once, fastest at first, so what it covered is soon uncovered.
  Engine::Get().Tweens().MoveLocal(self, to, kSlideOutTime).SetEase(engine::Ease::OutSine).OnComplete([me] {
    Dialog* dialog = me.Get();
    if (!dialog) return;
    // The host forgets the dialog before its object is destroyed, so its list does not keep a
    // destroyed one.
    if (IDialogHost* host = dialog->Host()) host->RemoveDialog(dialog, dialog->m_removeDialogFadeDelay);
    Engine::Get().GetScene().Destroy(dialog->Owner());
  });
}

void Dialog::ButtonPress() {
  if (m_onClose) return;
  SceneObject* pressed = Engine::Get().Events().CurrentSelectedObject();
  // The null test keeps a dialog without a back key button from matching an empty selection. The
  // back key button takes the same next-frame path as PressBackKey; other presses wait for the
  // usual delay.
  if (pressed && pressed == BackKeyButton())
    StartButtonPressForNextFrame(pressed);
  else
    StartDelayedButtonPress();
}

void Dialog::HandleDelayedButtonPress(SceneObject* /*gameObj*/) {}

bool Dialog::PressBackKey() {
  SceneObject* button = BackKeyButton();
  // A pending press blocks the key, so the key cannot replace a button already chosen.
  if (!button || !button->ActiveInHierarchy() || m_onClose || IsDelayedButtonPressPending()) return false;
  StartButtonPressForNextFrame(button);
  return true;
}

void Dialog::Update() {
  const float dt = Engine::Get().DeltaTime();
  m_time += dt;
  if (SceneObject* pressed = TakeDelayedButtonPress(dt)) HandleDelayedButtonPress(pressed);
}

SceneObject* Dialog::WireButton(const std::string& childPath) {
  SceneObject* buttonObj = Owner()->FindPath(childPath);
  auto* button = buttonObj ? buttonObj->GetComponent<engine::Button>() : nullptr;
  // An object that lacks the Button component is still returned, but gets no listener.
  if (!CommonFunctions::myassert(button != nullptr, std::string(TypeName()) + ": no button " + childPath))
    return buttonObj;
  const engine::Ref<Dialog> me(this);
  button->AddListener([me] {
    if (Dialog* dialog = me.Get()) dialog->ButtonPress();
  });
  CommonFunctions::DisableButtonOverDownColors(button);
  return buttonObj;
}

void Dialog::SetChildText(const std::string& childPath, const std::string& text) {
  SceneObject* child = Owner()->FindPath(childPath);
  auto* element = child ? child->GetComponent<engine::Text>() : nullptr;
  if (CommonFunctions::myassert(element != nullptr, std::string(TypeName()) + ": no text " + childPath))
    element->text = text;
}

std::string Dialog::GameText(int textId) { return RootGameText(textId); }

IDialogHost* Dialog::Host() const {
  // m_host watches a shared holder of the host pointer, not the host itself; once that holder is
  // released, lock gives null and callers skip the host.
  const std::shared_ptr<IDialogHost* const> host = m_host.lock();
  return host ? *host : nullptr;
}

void Dialog::PlayDialogSound(const std::string& soundName) {
  if (soundName.empty()) return;
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(soundName, 0, false);
}
