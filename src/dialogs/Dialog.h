#pragma once
// The base of every modal window: its kind tag, the slide in from the left and out to the
// right with its sound, the closing guard, the darkness it asks of the fade layer behind it,
// and delayed button presses (a pressed button plays its press animation first; the dialog
// reacts gHandleDelayedButtonPressTime later). The dialog host (GameApp) creates, lists and
// forgets dialogs, and hands each the handle by which it reaches the host; a dialog destroys
// itself once it has slid out.
#include <memory>
#include <string>

#include "dialogs/DialogTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "shared/DelayedButtonPress.h"

namespace engine {
class SceneObject;
}
class IDialogHost;

class Dialog : public engine::Behaviour, public DelayedButtonPress {
 public:
  Dialog();
  ~Dialog() override;

  // The slide in to the centre, overshooting a little at its end.
  static constexpr float kSlideInTime = 0.6f;
  // The slide out to the right, from the moment closing starts.
  static constexpr float kSlideOutTime = 0.7f;

  DialogTypes m_dialogType = WIN_DIALOG;
  float m_time = 0;
  // Played on the slide in and again on the slide out; empty: silence.
  std::string m_showSound = "dialog_show_hide";
  float m_removeDialogFadeDelay = 0;
  bool m_onClose = false;
  bool m_needDarkAlpha = true;
  float m_maxDarkColor = 0.75f;

  DialogTypes Type() const { return m_dialogType; }
  bool IsOnClose() const { return m_onClose; }
  bool IsNeedDarkColor() const { return m_needDarkAlpha; }
  void IsNeedDarkColor(bool value) { m_needDarkAlpha = value; }
  float MaxDarkColor() const { return m_maxDarkColor; }
  void MaxDarkColor(float value) { m_maxDarkColor = value; }

  // A template may store "show_sound", "need_dark_alpha", "max_dark_color" and
  // "remove_fade_delay" for the dialog.
  void LoadStored(const pugi::xml_node& node) override;
  const char* TypeName() const override { return "Dialog"; }

  // The host that opened it, handed over by the host before Show.
  void SetHost(std::weak_ptr<IDialogHost* const> host) { m_host = std::move(host); }
  // nullptr for a dialog made outside a host and once the host is gone.
  IDialogHost* Host() const;
  // For what runs after the dialog is gone.
  std::weak_ptr<IDialogHost* const> HostHandle() const { return m_host; }

  // Slides from where the host put it to the centre (the win dialog stays where it is).
  void Show();
  // Starts closing once; later calls do nothing.
  virtual void Close();
  // The click listener of every button of the dialog.
  virtual void ButtonPress();
  // The dialog's reaction to its pressed button; the base does nothing.
  virtual void HandleDelayedButtonPress(engine::SceneObject* gameObj);
  // The button the back key (Escape, the phone's back button) presses: the close button of a
  // dialog that has one. nullptr: the dialog must be answered and ignores the key.
  virtual engine::SceneObject* BackKeyButton() const { return nullptr; }
  // Presses BackKeyButton as a tap would (its press animation, then the delayed handling).
  // False when the dialog ignores the key: no such button, closing, or a press pending.
  bool PressBackKey();
  // m_time grows, then a pending press is handled when its delay has run out.
  void Update() override;

 protected:
  // The slide out; at its end the host forgets the dialog and the object is destroyed.
  void RemoveDialog();
  // Finds a button by child path, makes ButtonPress its click listener and switches off its
  // hover and press tints. nullptr (logged) when the template lacks it.
  engine::SceneObject* WireButton(const std::string& childPath);
  // Sets the text element of a child path; logged and skipped when it is missing.
  void SetChildText(const std::string& childPath, const std::string& text);
  static std::string GameText(int textId);
  static void PlayDialogSound(const std::string& soundName);

 private:
  std::weak_ptr<IDialogHost* const> m_host;
};
