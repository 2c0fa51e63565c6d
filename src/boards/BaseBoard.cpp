// The HUD under "Back" that the screens share: binding and fitting by name, stored positions,
// the moves between the start screen and a level, delayed button presses, touch blocking under
// dialogs, the background parallax, the play button's level and coins flying into the counter.
#include "boards/BaseBoard.h"
#include "boards/BoardLayout.h"

#include <algorithm>

#include "boards/BoardDialogs.h"
#include "boards/FoxPerson.h"
#include "boards/LabelText.h"
#include "boards/RateOffer.h"
#include "boards/Screens.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "profile/CalmMotion.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Ease;
using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace BoardLayout;

namespace {

engine::TweenTimer& Tweens() { return Engine::Get().Tweens(); }

// The HUD objects whose fitted positions are kept.
constexpr const char* kStoredHudObjects[] = {
    "chest_button", "settings_button",     "coins_button",       "person",
    "button_play",  "word_field",          "button_hint",        "button_shuffle",
    "chest",        "tutorial_text_label", "button_square_hint", "square_hint_prompt"};

// The buttons of the HUD; each reports its clicks to ButtonPress.
constexpr const char* kHudButtons[] = {"button_load",    "button_draw_debig_info", "button_win",  "settings_button",
                                       "chest_button",   "coins_button",           "button_play", "button_hint",
                                       "button_shuffle", "button_square_hint"};

}  // namespace

BaseBoard::BaseBoard() = default;
BaseBoard::~BaseBoard() = default;

BaseBoard* BaseBoard::FindRootBoard() {
  const IScreens* screens = Root<IScreens>();
  if (!screens || !screens->RootObject()) return nullptr;
  return screens->RootObject()->GetComponent<BaseBoard>();
}

// --- HUD binding and fitting ---

void BaseBoard::MoveAndScaleHudElements(bool needMoveAndScale) {
  Engine& engine = Engine::Get();
  SceneObject* back = engine.GetScene().Find("Back");
  if (!CommonFunctions::myassert(back != nullptr, "MoveAndScaleHudElements: the scene has no Back")) return;
  m_back = back;
  m_backImage = back->FindChild("back_image");
  m_dialogsLayer = engine.GetScene().Find("DialogsLayer");
  // Keeps Back in the list once, even when the HUD is bound again.
  if (std::find(m_layersToBlockRaycast.begin(), m_layersToBlockRaycast.end(), m_back) == m_layersToBlockRaycast.end())
    m_layersToBlockRaycast.push_back(m_back);

  m_buttonLoad = back->FindChild("button_load");
  m_buttonWin = back->FindChild("button_win");
  m_buttonDrawDebugInfo = back->FindChild("button_draw_debig_info");
  m_tutorialTextLabel = back->FindChild("tutorial_text_label");
  m_chestButton = back->FindChild("chest_button");
  m_optionsButton = back->FindChild("settings_button");
  m_coinsButton = back->FindChild("coins_button");
  m_buttonPlay = back->FindChild("button_play");
  m_buttonHint = back->FindChild("button_hint");
  m_buttonShuffle = back->FindChild("button_shuffle");
  m_buttonSquareHint = back->FindChild("button_square_hint");
  m_squareHintPrompt = back->FindChild("square_hint_prompt");
  m_personObject = back->FindChild("person");
  m_wordFieldObject = back->FindChild("word_field");
  m_chestIcon = back->FindChild("chest");
  m_debugInfoObject = back->FindChild("debug_info");
  m_circleBack = back->FindChild("circle_back");

  // The listeners below are held by the buttons, so they capture a checked reference instead of a
  // bare this, which would dangle if a button outlived the board.
  const engine::Ref<BaseBoard> self(this);
  for (const char* name : kHudButtons) {
    engine::Button* button = ComponentOf<engine::Button>(back->FindChild(name));
    // A name this scene does not have is skipped, so screens with different sets of buttons can
    // share one list.
    if (!button) continue;
    button->AddListener([self] {
      if (self) self->ButtonPress();
    });
    CommonFunctions::DisableButtonOverDownColors(button);
  }

  SetActive(m_buttonDrawDebugInfo.Get(), false);
  SetActive(m_buttonWin.Get(), false);
  if (!Globals::gNeedDebugButtons) SetActive(m_buttonLoad.Get(), false);

  if (m_tutorialTextLabel) {
    SetLabelText(m_tutorialTextLabel.Get(), RootGameText(TextIds::kSwipeTutorial));
    if (SceneObject* line = m_tutorialTextLabel->FindChild("keyboard_line"))
      SetLabelText(line, RootGameText(TextIds::kKeyboardTutorial));
    m_tutorialTextLabel->SetActive(false);
  }
  if (m_buttonPlay) CommonFunctions::StopAllParticleSystems(m_buttonPlay.Get(), kPlayButtonParticlesCutLifetime, true);
  if (m_buttonHint) CommonFunctions::SetButtonText(m_buttonHint.Get(), std::to_string(Globals::gUseHintCost), 0);
  if (m_buttonSquareHint)
    CommonFunctions::SetButtonText(m_buttonSquareHint.Get(), std::to_string(Globals::gUseSquareHintCost), 0);

  if (m_personObject)
    if (SceneObject* fox = m_personObject->FindPath("character_root/ferret"))
      m_foxPerson = fox->GetComponent<FoxPerson>();
  // A virtual call: a derived screen's override runs here, after the objects are bound but before
  // they are fitted and their positions stored, so it must not rely on StoredPosition yet.
  UpdateGameTexts();

  if (needMoveAndScale) {
    // Passing false leaves out only the particles; the button text is still set and the rate offer
    // can still open from here.
    UpdatePlayButtonMaxLevel(false);
    const float W = static_cast<float>(Globals::gGameWidth), H = static_cast<float>(Globals::gGameHeight);
    const float DW = static_cast<float>(Globals::gDefaultGameWidth),
                DH = static_cast<float>(Globals::gDefaultGameHeight);
    const float s = Globals::gNeedHudScale;
    if (m_backImage) {
      // The background must cover the screen even when UpdateGyro moves it by gGyroMaxShift to
      // either side, hence twice the shift in both sizes. The larger ratio wins so that no side is
      // left bare. With a 1000 x 2000 screen, a 1000 x 1600 default and a shift of 20, the ratios
      // are 1.04 and 1.275, and k is 1.275.
      const float k = std::max((W + 2 * Globals::gGyroMaxShift) / DW, (H + 2 * Globals::gGyroMaxShift) / DH);
      m_backImage->localScale = {k, k, 1};
      // A window wider than the game area shows the background's mirrored continuation in
      // the bars on either side.
      const bool bars = engine::Engine::Get().MainCamera().HasStage();
      for (const char* side : {"back_image_left", "back_image_right"})
        if (SceneObject* copy = m_backImage->FindChild(side)) copy->SetActive(bars);
    }
    const float halfW = static_cast<float>(Globals::gGameWidth / 2),
                halfH = static_cast<float>(Globals::gGameHeight / 2);
    const float halfDW = static_cast<float>(Globals::gDefaultGameWidth / 2);
    const float halfDH = static_cast<float>(Globals::gDefaultGameHeight / 2);
    enum class AnchorX { Left, Centre, Right };
    enum class AnchorY { Bottom, Centre, Top };
    struct Fit {
      const char* name;
      AnchorX x;
      AnchorY y;
    };
    static constexpr Fit kFits[] = {
        {"settings_button", AnchorX::Right, AnchorY::Top},
        {"chest_button", AnchorX::Left, AnchorY::Top},
        {"chest", AnchorX::Left, AnchorY::Top},
        {"coins_button", AnchorX::Centre, AnchorY::Top},
        {"button_play", AnchorX::Centre, AnchorY::Bottom},
        {"circle_back", AnchorX::Centre, AnchorY::Bottom},
        {"button_hint", AnchorX::Left, AnchorY::Bottom},
        {"button_square_hint", AnchorX::Left, AnchorY::Bottom},
        {"square_hint_prompt", AnchorX::Centre, AnchorY::Bottom},
        {"button_shuffle", AnchorX::Right, AnchorY::Bottom},
        {"person", AnchorX::Centre, AnchorY::Centre},
        {"tutorial_text_label", AnchorX::Centre, AnchorY::Bottom},
        {"word_field", AnchorX::Centre, AnchorY::Bottom},
    };
    // Fitting takes each current position as one laid out for the default size and overwrites it.
    // Running it again on the same objects would scale positions that are already fitted, so it
    // belongs once after the scene is loaded.
    for (const Fit& fit : kFits) {
      SceneObject* element = back->FindChild(fit.name);
      if (!element) continue;
      const Vec3 p = element->localPosition;
      element->localScale = {s, s, 1};
      // An element tied to a side keeps its distance from that side, multiplied by s. With a
      // default half width of 500, an element at -400 is 100 from the left edge; on a half width
      // of 300 with s = 0.5 it lands at -300 + 0.5 * 100 = -250. A centred element only has its
      // offset scaled.
      const float x = fit.x == AnchorX::Left    ? -halfW + s * (p.x + halfDW)
                      : fit.x == AnchorX::Right ? halfW + s * (p.x - halfDW)
                                                : s * p.x;
      // The same rule for height. With a default half height of 800, an element at 700 is 100
      // below the top; on a half height of 1000 with s = 0.5 it lands at 1000 - 50 = 950.
      const float y = fit.y == AnchorY::Bottom ? -halfH + s * (p.y + halfDH)
                      : fit.y == AnchorY::Top  ? halfH - s * (halfDH - p.y)
                                               : s * p.y;
      element->localPosition = {x, y, p.z};
    }
  }
  // Must follow the fitting, because the show and hide transitions treat the stored positions as
  // the places where the elements rest.
  StoreButtonsInitialPositions();
}

// Overwrites earlier entries with the current positions, so call it only while the elements are at
// rest. Called after HideGameHud, it would record the places off the screen, and ShowGameHud would
// then bring nothing back.
void BaseBoard::StoreButtonsInitialPositions() {
  if (!m_back) return;
  for (const char* name : kStoredHudObjects)
    if (SceneObject* object = m_back->FindChild(name)) m_buttonsInitialPositions[name] = object->localPosition;
}

// For an object that was never stored the answer changes as the object moves, so it is no reliable
// home position. With no such object under Back, or no Back, the result is the zero vector.
Vec3 BaseBoard::StoredPosition(const std::string& name) const {
  if (const auto found = m_buttonsInitialPositions.find(name); found != m_buttonsInitialPositions.end())
    return found->second;
  SceneObject* object = m_back ? m_back->FindChild(name) : nullptr;
  return object ? object->localPosition : Vec3{};
}

// --- Play button ---

void BaseBoard::UpdatePlayButtonMaxLevel(bool playParticels) {
  SceneObject* button = m_buttonPlay.Get();
  if (!button) return;
  User* user = RootProfile();
  const int level = user ? user->GetMaxAvailableLevel() : 0;
  // With no level to offer, the button gets the general play text, and both the particles and the
  // rate offer are skipped.
  if (!CommonFunctions::IsHaveLevel(level)) {
    CommonFunctions::SetButtonText(button, RootGameText(TextIds::kPlay), 0);
    return;
  }
  if (playParticels && !Globals::gMapHudHided) {
    CommonFunctions::PlayAllParticleSystems(button);
    const engine::ObjectRef buttonRef = button;
    // The particles are stopped by a later call, by which time the button may have been destroyed,
    // so the call holds a checked reference.
    Tweens().DelayedCall(button, kPlayButtonParticlesTime, [buttonRef] {
      if (buttonRef) CommonFunctions::StopAllParticleSystems(buttonRef.Get(), kParticlesStopLifetime, false);
    });
  }
  CommonFunctions::SetButtonText(button, RootGameText(TextIds::kLevel) + " " + std::to_string(level), 0);
  // Some levels offer the rate dialog, unless the player has rated or a dialog is open.
  IBoardDialogs* app = Root<IBoardDialogs>();
  if (RateOffer::IsOfferLevel(level) && user && user->GetFlag("was_rate") != "yes" && app &&
      app->GetDialogsCount() == 0)
    app->CreateRateDialog();
}

void BaseBoard::UpdatePlayButtonMaxLevelAfterWin(float delay) {
  SceneObject* button = m_buttonPlay.Get();
  if (!button) return;
  const Vec3 big{kPlayButtonPulseScale, kPlayButtonPulseScale, 1}, rest{1, 1, 1};
  if (SceneObject* label = button->FindChild("text_label")) {
    engine::TweenSequence labelPulse(delay);
    labelPulse.Then(Tweens().Scale(label, big, kPlayButtonPulseHalfTime));
    labelPulse.Then(Tweens().Scale(label, rest, kPlayButtonPulseHalfTime));
  }
  const engine::Ref<BaseBoard> self(this);
  // Uses the same delay and half time as the label's sequence, so the button and its label grow
  // and shrink together.
  engine::TweenSequence pulse(delay);
  // The button shows its new level at the height of its pulse.
  pulse.Then(Tweens().Scale(button, big, kPlayButtonPulseHalfTime)).OnComplete([self] {
    if (self) self->UpdatePlayButtonMaxLevel(true);
  });
  pulse.Then(Tweens().Scale(button, rest, kPlayButtonPulseHalfTime));
}

// --- Transitions ---

void BaseBoard::HideMapHud(bool smooth) {
  // Set before anything moves. A pulse still waiting from ShowMapHud calls
  // UpdatePlayButtonMaxLevel at its height, and that method reads this flag to leave the particles
  // off on a hidden button.
  Globals::gMapHudHided = true;
  if (SceneObject* button = m_buttonPlay.Get()) {
    if (smooth) {
      if (auto* group = button->GetComponent<engine::CanvasGroup>())
        Tweens().CanvasGroupAlpha(group, 0, kHudTransitionTime);
      const engine::ObjectRef buttonRef = button;
      // The smooth path runs in steps: shrink and fade, stop the particles, wait
      // kPlayButtonOffDelay, then deactivate. Each step checks the button again because it can
      // disappear between them.
      Tweens().Scale(button, {0, 0, 1}, kHudTransitionTime).SetEase(Ease::InBack).OnComplete([buttonRef] {
        if (!buttonRef) return;
        CommonFunctions::StopAllParticleSystems(buttonRef.Get(), kParticlesStopLifetime, false);
        Tweens().DelayedCall(buttonRef.Get(), kPlayButtonOffDelay, [buttonRef] {
          if (!buttonRef) return;
          buttonRef->SetActive(false);
          // Switched on while the parent button is off, so the child is ready to show again once
          // ShowMapHud activates the button.
          SetActive(buttonRef->FindChild("particle_button"), true);
        });
      });
    } else {
      button->SetActive(false);
    }
  }
  if (SceneObject* person = m_personObject.Get()) {
    // Adding half the screen width and a margin to the resting place sends the mascot out past the
    // right edge. ShowMapHud brings it in from the left.
    const Vec3 target =
        StoredPosition("person") + Vec3{static_cast<float>(Globals::gGameWidth / 2 + kMascotExitBeyondEdge), 0, 0};
    if (smooth) {
      const engine::ObjectRef personRef = person;
      Tweens().MoveLocal(person, target, kMascotMoveTime).SetEase(Ease::InOutBack).OnComplete([personRef] {
        SetActive(personRef.Get(), false);
      });
    } else {
      person->localPosition = target;
      person->SetActive(false);
    }
  }
}

// Reverses HideMapHud with two independent delayed calls, one for the play button and one for the
// mascot. Both look up their object only when the delay ends, so an object destroyed meanwhile is
// simply skipped.
void BaseBoard::ShowMapHud() {
  Globals::gMapHudHided = false;
  if (User* user = RootProfile()) m_userMaxAvailableLevel = user->GetMaxAvailableLevel();
  if (Globals::gNeedDebugButtons) {
    SetActive(m_buttonLoad.Get(), true);
    SetActive(m_buttonDrawDebugInfo.Get(), false);
  }
  const engine::Ref<BaseBoard> self(this);
  Tweens().DelayedCall(Owner(), kPlayButtonShowDelay, [self] {
    SceneObject* button = self ? self->m_buttonPlay.Get() : nullptr;
    if (!button) return;
    // Must come before the animations, since HideMapHud leaves the button inactive in both its
    // smooth and its instant form.
    button->SetActive(true);
    CommonFunctions::StopAllParticleSystems(button, kParticlesStopLifetime, false);
    if (auto* group = button->GetComponent<engine::CanvasGroup>())
      Tweens().CanvasGroupAlpha(group, 1, kHudTransitionTime);
    const float s = Globals::gNeedHudScale;
    Tweens().Scale(button, {s, s, 1}, kHudTransitionTime).SetEase(Ease::OutBack);
    // Sets the level text again through the pulse, so a level gained since the button was last
    // shown appears at the pulse's height.
    self->UpdatePlayButtonMaxLevelAfterWin(kPlayButtonPulseDelay);
  });
  Tweens().DelayedCall(Owner(), kMascotShowDelay, [self] {
    SceneObject* person = self ? self->m_personObject.Get() : nullptr;
    if (!person) return;
    person->SetActive(true);
    // The bubble is hidden through the fox component when there is one; without it the bubble
    // object is switched off directly.
    if (self->m_foxPerson)
      self->m_foxPerson->HideBubble();
    else
      SetActive(person->FindPath("character_root/character_bubble"), false);
    const Vec3 home = self->StoredPosition("person");
    // The starting place is half a screen and a margin to the left of home. For home x = 0 and a
    // width of 1000 that is -500 - kMascotEntryBeyondEdge. It is set at once, so the mascot waits
    // there during kMascotEntryDelay instead of showing where it last stood.
    person->localPosition = home - Vec3{static_cast<float>(Globals::gGameWidth / 2 + kMascotEntryBeyondEdge), 0, 0};
    Tweens().MoveLocal(person, home, kMascotMoveTime).SetDelay(kMascotEntryDelay).SetEase(Ease::InOutBack);
    Tweens().DelayedCall(person, kMascotActionDelay, [self] {
      if (self && self->m_foxPerson) self->m_foxPerson->StartActionAnim();
    });
  });
}

// Clears the level's HUD: the circle, word field and hint prompt go off at once, the bottom
// buttons drop below the screen, and the chest and its button go above it. The smooth flag affects
// only the bottom buttons; fromWinDialog decides when the chest leaves.
void BaseBoard::HideGameHud(bool smooth, bool fromWinDialog) {
  if (Globals::gNeedDebugButtons) SetActive(m_buttonWin.Get(), false);
  SetActive(m_circleBack.Get(), false);
  SetActive(m_wordFieldObject.Get(), false);

  const float below = static_cast<float>(-(Globals::gGameHeight / 2) - kHudHiddenMargin);
  SetActive(m_squareHintPrompt.Get(), false);
  for (const engine::ObjectRef& button : {m_buttonHint, m_buttonSquareHint, m_buttonShuffle}) {
    if (!button) continue;
    // The object's name is the key, so it has to match its entry in kStoredHudObjects. Without an
    // entry StoredPosition gives the current place, which is already off the screen on a second
    // hide.
    const Vec3 stored = StoredPosition(button->Name());
    // Only y changes, so the buttons move straight down here and straight up again in ShowGameHud.
    const Vec3 hidden{stored.x, below, stored.z};
    if (smooth)
      Tweens().MoveLocal(button.Get(), hidden, kHudTransitionTime);
    else
      button->localPosition = hidden;
  }

  if (m_chestIcon && m_back) {
    // The stored chest position is local to Back, so the chest has to be a child of Back again
    // before MakeChestHideGameHudActions applies it.
    m_chestIcon->SetParent(m_back.Get(), true);
    m_chestIcon->SetSiblingIndex(1);
  }
  // After a win the chest first gets its "remove" trigger and is moved off the screen only after
  // kChestRestDelayFromWinDialog; moving it at once would hide that animation. In other cases it
  // moves immediately.
  if (fromWinDialog && m_chestIcon) {
    if (auto* animator = m_chestIcon->GetComponent<engine::Animator>()) animator->SetTrigger("remove");
    CommonFunctions::StopAllParticleSystems(m_chestIcon.Get(), kParticlesStopLifetime, false);
    const engine::Ref<BaseBoard> self(this);
    Tweens().DelayedCall(Owner(), kChestRestDelayFromWinDialog, [self] {
      if (self) self->MakeChestHideGameHudActions();
    });
  } else {
    MakeChestHideGameHudActions();
  }

  if (m_chestButton) {
    const Vec3 stored = StoredPosition("chest_button");
    // Placed above the top edge without a tween, even in a smooth hide; ShowGameHud slides it down
    // from here.
    m_chestButton->localPosition = {stored.x, static_cast<float>(Globals::gGameHeight / 2 + kHudHiddenMargin),
                                    stored.z};
  }
}

void BaseBoard::MakeChestHideGameHudActions() {
  // Checked again because this can run from a delayed call, after the chest has been destroyed.
  if (!m_chestIcon) return;
  if (auto* animator = m_chestIcon->GetComponent<engine::Animator>()) animator->SetTrigger("stay_as_icon");
  const Vec3 stored = StoredPosition("chest");
  m_chestIcon->localPosition = {stored.x, static_cast<float>(Globals::gGameHeight / 2 + kHudHiddenMargin), stored.z};
}

// Slides the elements from where HideGameHud left them to their stored positions, so those must
// have been recorded first. The word field and the square hint prompt, which HideGameHud switches
// off, are not switched on here; the caller has to show them when needed.
void BaseBoard::ShowGameHud() {
  if (User* user = RootProfile()) m_userMaxAvailableLevel = user->GetMaxAvailableLevel();
  if (Globals::gNeedDebugButtons) {
    SetActive(m_buttonDrawDebugInfo.Get(), true);
    SetActive(m_buttonWin.Get(), true);
  }
  if (SceneObject* circle = m_circleBack.Get()) {
    circle->SetActive(true);
    if (auto* image = circle->GetComponent<engine::Image>()) {
      // HideGameHud switches the circle off without touching its alpha, so without this reset the
      // circle would appear at full strength and the fade would not be seen.
      image->color = image->color.WithAlpha(0);
      Tweens().ImageAlpha(image, 1, kHudTransitionTime);
    }
  }
  if (m_buttonHint) Tweens().MoveLocal(m_buttonHint.Get(), StoredPosition("button_hint"), kHudTransitionTime);
  if (m_buttonSquareHint)
    Tweens().MoveLocal(m_buttonSquareHint.Get(), StoredPosition("button_square_hint"), kHudTransitionTime);
  if (m_buttonShuffle)
    Tweens()
        .MoveLocal(m_buttonShuffle.Get(), StoredPosition("button_shuffle"), kHudTransitionTime)
        .SetDelay(kShuffleButtonShowDelay);
  if (m_chestIcon) {
    Tweens().MoveLocal(m_chestIcon.Get(), StoredPosition("chest"), kHudTransitionTime);
    if (auto* canvas = m_chestIcon->GetComponent<engine::Canvas>()) {
      canvas->overrideSorting = true;
      canvas->sortingLayerName = "BackLayer";
    }
  }
  if (m_chestButton) Tweens().MoveLocal(m_chestButton.Get(), StoredPosition("chest_button"), kHudTransitionTime);
}

// Fades the circle out before switching it off, unlike HideGameHud, which switches it off at once.
// The fade starts from 1 whatever the current alpha is, so calling this during the fade in of
// ShowGameHud makes the circle jump to full strength first.
void BaseBoard::HideGameboardCircle() {
  SceneObject* circle = m_circleBack.Get();
  if (!circle) return;
  const engine::Ref<engine::Image> image = circle->GetComponent<engine::Image>();
  const engine::ObjectRef circleRef = circle;
  Tweens()
      .Value(circle, 1, 0, kHudTransitionTime,
             [image](float alpha) {
               if (image) image->color = image->color.WithAlpha(alpha);
             })
      .OnComplete([circleRef] { SetActive(circleRef.Get(), false); });
}

// --- Input, parallax, counter ---

void BaseBoard::UpdateGyro() {
  // Turns a vector of length gGyroMaxShift by the device's attitude and keeps only its x and y.
  // Their length therefore cannot exceed gGyroMaxShift, the margin by which the background is
  // enlarged when fitted. With a maximum of 20, no rotation gives 0 and a tilt of 30 degrees gives
  // 20 * sin 30 = 10.
  Vec3 shift = Engine::Get().Gyroscope().Attitude().Rotate({0, 0, Globals::gGyroMaxShift});
  shift.z = 0;
  // The background moving under the whole screen is what calmer motion stills first.
  if (CalmMotion::On()) shift = {0, 0, 0};
  // Compares with the last shift applied, so nothing is written while the device is still. When
  // calm motion is turned on, the zero shift differs from the last one and passes once, which puts
  // the background back in the centre.
  if (Vec3::NearlyEqual(shift, Globals::gGyroVector)) return;
  Globals::gGyroVector = shift;
  if (m_backImage) m_backImage->localPosition = shift;
}

// Takes the longer of the two times, so a short request cannot cut a longer one: with 0.5 left,
// asking for 0.2 keeps 0.5.
void BaseBoard::SetIgnoreMouseInputTime(float time) { m_ignoreInputTimeLeft = std::max(m_ignoreInputTimeLeft, time); }

// A plain switch, not a counter: one call with true undoes any number of earlier calls with false,
// so overlapping dialogs must agree on who unblocks. A layer that is gone or has no canvas group
// is reported and the remaining layers are still handled.
void BaseBoard::SetLayersTakeTouches(bool takeTouches) {
  for (const engine::ObjectRef& layer : m_layersToBlockRaycast) {
    auto* group = ComponentOf<engine::CanvasGroup>(layer.Get());
    if (CommonFunctions::myassert(group != nullptr, "touch blocking: the layer " + (layer ? layer->Name() : "(gone)") +
                                                        " has no canvas group"))
      group->blocksRaycasts = takeTouches;
  }
}

void BaseBoard::ButtonPress() {
  // A press refused here is dropped, not kept for later.
  if (!m_boardActive || m_ignoreInputTimeLeft > 0) return;
  StartDelayedButtonPress();
}

void BaseBoard::UpdateGameTexts() {
  User* user = RootProfile();
  if (!m_coinsButton || !user) return;
  // The cast drops any fraction, so the counter never shows a coin that is not yet complete.
  const int coins = static_cast<int>(user->m_coinsToDraw);
  CommonFunctions::SetButtonText(m_coinsButton.Get(), CommonFunctions::SeparateDigits(std::to_string(coins)), 0);
}

void BaseBoard::StartFlyCoinIconToCoins(SceneObject* coinsIcon, int coinsCount, float moveTime, bool fromWinDialog,
                                        std::function<void()> onPaid) {
  // Without a coin object nothing is paid and onPaid does not run, so callers must not count on
  // the payment in that case.
  if (!CommonFunctions::myassert(coinsIcon != nullptr, "StartFlyCoinIconToCoins: no coin")) return;
  // The coins are paid when the coin lands, whatever its flight time.
  moveTime = CalmMotion::Flight(moveTime);
  Engine& engine = Engine::Get();
  if (!m_dialogsLayer) m_dialogsLayer = engine.GetScene().Find("DialogsLayer");
  if (!m_coinsButton) m_coinsButton = engine.GetScene().Find("coins_button");
  // From here the coin belongs to this flight, which destroys it on landing; the caller must not
  // use it afterwards. The new parent is set before the start is read, so the path begins where
  // the coin is under that parent.
  if (m_dialogsLayer) coinsIcon->SetParent(m_dialogsLayer.Get(), true);

  const Vec3 start = coinsIcon->WorldPosition();
  // With no counter in the scene the start and end coincide, but the tween still runs and the
  // coins are still paid when it completes.
  const Vec3 counter = m_coinsButton ? m_coinsButton->WorldPosition() : start;
  std::array<Vec3, 4> path =
      CommonFunctions::BuildFlyCurve(start, counter, kFlightBendAngle, kFlightBendShare, kFlightBendCentreDivider);
  if (fromWinDialog) {
    const Vec3 swing{counter.x + static_cast<float>(Globals::gGameWidth / kWinCoinSwingWidthDivider),
                     counter.y - kWinCoinSwingBelowCounter * Globals::gNeedDlgLayerScale, counter.z};
    // Both inner points of the cubic curve are the same, which pulls the coin towards the swing
    // point without reaching it. Halfway the weights are 1/8, 3/8, 3/8 and 1/8: with start y 0,
    // swing y 500 and counter y 800, the coin is at 375 + 100 = 475.
    path[1] = swing;
    path[2] = swing;
    engine::TweenSequence swell;
    // The two halves add up to moveTime, already adjusted for calm motion, so the coin is back at
    // its normal size as it lands.
    swell.Then(engine.Tweens().Scale(coinsIcon, {kWinCoinSwellScale, kWinCoinSwellScale, 1}, moveTime / 2));
    swell.Then(engine.Tweens().Scale(coinsIcon, {1, 1, 1}, moveTime / 2));
  }
  const engine::ObjectRef coin = coinsIcon;
  engine.Tweens().MoveBezier(coinsIcon, path, moveTime).SetEase(Ease::InOutSine).OnComplete([coin, coinsCount, onPaid] {
    // Paid before onPaid, so the callback sees the new balance. The lambda captures no board, so
    // the payment does not depend on this board still existing.
    if (User* user = RootProfile()) user->AddCoins(coinsCount);
    if (onPaid) onPaid();
    if (coin) Engine::Get().GetScene().Destroy(coin.Get());
  });
}
