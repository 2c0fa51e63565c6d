/*
 * Runs the start screen frame by frame: consent first, then the fade-in and the more-games check,
 * then delayed button presses and the tutorial blink. A press on play hides the HUD, waits, picks
 * a level and hands control to the level screen; a level that fails to load brings the start
 * screen back. m_boardActive on this board and on the level screen's board tells which of them is
 * in play, and Update does nothing while this board's flag is off.
 */
#include "boards/MapBoard.h"

#include <algorithm>
#include <string>

#include "audio/SoundsManager.h"
#include "boards/BoardDialogs.h"
#include "boards/FoxPerson.h"
#include "boards/LevelScreen.h"
#include "boards/Screens.h"
#include "consent/UserConsentController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/text/TextFields.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/ProfileSource.h"
#include "profile/SaturatingInt.h"
#include "profile/User.h"
#include "shared/AdsService.h"
#include "shared/BuildSettings.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

namespace {

// Without a profile the player counts as a newcomer at level 1.
int MaxAvailableLevel() {
  User* user = RootProfile();
  return user ? user->GetMaxAvailableLevel() : 1;
}

// The level whose unfinished progress is stored (the record leads with its number); 0: none.
int StoredUnfinishedLevel() {
  // A record starting with "12;" gives 12. An empty record, or a first field that is no number,
  // gives 0. The fields are views into saved, so saved has to outlive them.
  const User* user = RootProfile();
  const std::string saved = user ? user->GetFlag("active_level") : "";
  const std::vector<std::string_view> fields = engine::text::Split(saved, ';');
  return saved.empty() || fields.empty() ? 0 : engine::text::ParseInt32(fields.front()).value_or(0);
}

// Looked up anew at each use and nullptr while the root or the screen is absent, so callers check
// it.
ILevelScreen* LevelScreen() { return Root<IScreens>() ? Root<IScreens>()->LevelScreen() : nullptr; }

}  // namespace

MapBoard::MapBoard() = default;
MapBoard::~MapBoard() = default;

void MapBoard::Start() {
  IBoardDialogs* app = Root<IBoardDialogs>();
  if (CommonFunctions::myassert(app != nullptr, "MapBoard: the start screen starts before the application root"))
    app->SetDialogsFadeAlpha(1);

  MoveAndScaleHudElements(false);
  if (m_buttonPlay)
    if (SceneObject* burst = m_buttonPlay->FindChild("particle_button")) burst->SetActive(false);

  // Launching straight into play loads level 1 and leaves this board inactive; otherwise the start
  // screen takes the input and the fox plays an action clip.
  if (const IScreens* screens = Root<IScreens>(); screens && screens->IsGameBoardShouldBeStartedOnGameLaunch()) {
    HideMapHud(false);
    m_boardActive = false;
    if (ILevelScreen* screen = LevelScreen()) {
      screen->Board().ShowGameHud();
      screen->StartLoadCrossword(1);
      screen->Board().m_boardActive = true;
    }
  } else {
    m_boardActive = true;
    HideGameHud(false, false);
    if (m_foxPerson) m_foxPerson->StartActionAnim();
  }

  m_userMaxAvailableLevel = MaxAvailableLevel();
  SetPhraseForTheNextLevel();

  FindUserConsentController();

  WriteDebugLevelText();
  if (!Globals::gNeedDebugButtons) {
    if (m_debugInfoObject) m_debugInfoObject->SetActive(false);
    if (m_buttonLoad) m_buttonLoad->SetActive(false);
  }
}

void MapBoard::Update() {
  if (!m_boardActive) return;
  IBoardDialogs* app = Root<IBoardDialogs>();
  // The first active frame only starts the consent flow; later frames stop here while an answer is
  // awaited. With no controller in the scene the block is skipped and the screen opens normally.
  if (UserConsentController* consent = _userConsentController.Get()) {
    if (!consent->_inited) {
      consent->Init();
      return;
    }
    // Nothing else runs, and the screen stays dark, until the player has answered.
    if (consent->IsAwaitingConsent()) return;
  }
  if (IAdsService* ads = Root<IAdsService>()) ads->OnUserConsentComplete();
  // Reached only after consent is settled, so the dark cover set in Start lifts once, and not
  // before the answer.
  if (!_wasUnfadeAfterStart && app) {
    _wasUnfadeAfterStart = true;
    app->MoveDialogsFadeAlpahColorTo(0);
    app->CheckIfNeedChangeDialogsFadeAlpha();
  }
  // The flag stays unset until the sounds manager exists, so the check waits for it and then runs
  // once.
  if (!m_wasFirstUpdate && SoundsManager::Instance()) {
    m_wasFirstUpdate = true;
    StartMoreGamesIfNeed();
  }
  if (m_ignoreInputTimeLeft > 0) m_ignoreInputTimeLeft -= Engine::Get().DeltaTime();
  HandleDelayedButtonPress();
  // Under a dialog the screen holds still: the fox's idle and the play button's blink wait.
  const bool underDialog = app && app->GetDialogsCount() > 0;
  if (m_foxPerson) m_foxPerson->HoldStill(underDialog);
  if (!underDialog) UpdateTutorial();
  UpdateGyro();
  StepBackForActiveLevelScreen();
}

void MapBoard::FindUserConsentController() {
  SceneObject* holder = Engine::Get().GetScene().Find("UserConsent");
  _userConsentController = holder ? holder->GetComponent<UserConsentController>() : nullptr;
  CommonFunctions::myassert(static_cast<bool>(_userConsentController),
                            "MapBoard: the scene has no consent controller; consent counts as settled");
  UserConsentController* consent = _userConsentController.Get();
  if (!consent) return;
  consent->m_privacyPolicyUrl = BuildSettings::Load().PrivacyPolicyUrl();
  // The ads service is looked up when consent completes, not now, so it may be registered later
  // than this callback.
  consent->m_onConsentComplete = [] {
    if (IAdsService* ads = Root<IAdsService>()) ads->OnUserConsentComplete();
  };
}

// The highest level may have risen since the label was last written, so it is refreshed with each
// showing.
void MapBoard::ShowMapHud() {
  WriteDebugLevelText();
  BaseBoard::ShowMapHud();
}

void MapBoard::WriteDebugLevelText() {
  if (!m_debugInfoObject) return;
  if (auto* text = m_debugInfoObject->GetComponent<engine::Text>())
    text->text = "Уровень " + std::to_string(MaxAvailableLevel());
}

void MapBoard::ApplaySafeArea() {
  const auto stored = m_buttonsInitialPositions.find("coins_button");
  if (!CommonFunctions::myassert(m_coinsButton && stored != m_buttonsInitialPositions.end(),
                                 "ApplaySafeArea: no coin counter or no stored position for it"))
    return;
  const float delta = static_cast<float>(Globals::gSafeAreaDelta);
  // The stored position is lowered even while this board is inactive, but the button itself moves
  // only while it is active. With a delta of 60, a stored y of 500 becomes 440. Each further call
  // lowers it again.
  stored->second.y -= delta;
  if (m_boardActive) m_coinsButton->localPosition.y -= delta;
}

void MapBoard::StartMoreGamesIfNeed() {
  IBoardDialogs* app = Root<IBoardDialogs>();
  User* user = RootProfile();
  if (!app || !user) return;
  if (user->GetMaxAvailableLevel() < 10 || app->GetDialogsCount() > 0) return;
  // Launches below level 10 or with a dialog open return earlier and are not counted. The eleventh
  // counted one makes 11 > 10, opens the dialog and starts the count again from 0.
  if (user->ChangeIntFlag("more_games_starts", 1) > 10) {
    user->SetFlag("more_games_starts", "0");
    app->CreateMoreGamesDialog();
  }
}

void MapBoard::UpdateTutorial() {
  if (m_userMaxAvailableLevel != 1) return;
  m_timeFromBlinkStartButton += Engine::Get().DeltaTime();
  if (m_timeFromBlinkStartButton < kTutorialBlinkPeriod) return;
  m_timeFromBlinkStartButton = 0;
  SceneObject* button = m_buttonPlay.Get();
  if (!button) return;
  const float s = Globals::gNeedHudScale;
  // Both sizes are multiples of the HUD scale: at a scale of 0.8 the button swells to 0.88 and
  // returns to 0.8. Two pulses take 4 × 0.15 = 0.6 s, well within the two-second period.
  const engine::Vec3 big{kTutorialBlinkScale * s, kTutorialBlinkScale * s, 1}, rest{s, s, 1};
  engine::TweenTimer& tweens = Engine::Get().Tweens();
  // The steps' start times add up in float, as the delays written by hand did; the last one
  // differs from a written 0.45f by 3e-8 s, well inside the timer's slack: same frames.
  engine::TweenSequence blink;
  for (int pulse = 0; pulse < kTutorialBlinkPulses; ++pulse) {
    blink.Then(tweens.Scale(button, big, kTutorialBlinkHalfTime));
    blink.Then(tweens.Scale(button, rest, kTutorialBlinkHalfTime));
  }
}

void MapBoard::HandleDelayedButtonPress() {
  SceneObject* pressed = TakeDelayedButtonPress(Engine::Get().DeltaTime());
  if (!pressed) return;
  IBoardDialogs* app = Root<IBoardDialogs>();
  // pressed is not null here, so a button absent from the scene cannot match.
  if (pressed == m_buttonPlay.Get()) {
    OnPlayPressed();
  } else if (pressed == m_optionsButton.Get()) {
    if (app) app->CreateOptionsDialog();
  } else if (pressed == m_buttonLoad.Get()) {
    LoadLevelWithFileOpenDialog();
  } else if (pressed == m_coinsButton.Get()) {
    if (app) app->CreateStoreDialog();
  }
}

void MapBoard::OnPlayPressed() {
  // Input is ignored for as long as the start is delayed, so a second press cannot queue another
  // start. The delayed call checks its reference, as the board may be gone by then.
  m_ignoreInputTimeLeft = kStartLevelDelay;
  HideMapHud(true);
  const engine::Ref<MapBoard> self(this);
  Engine::Get().Tweens().DelayedCall(Owner(), kStartLevelDelay, [self] {
    if (self) self->StartChosenLevel();
  });
}

void MapBoard::StartChosenLevel() {
  ILevelScreen* screen = LevelScreen();
  if (!screen) {
    engine::LogError("play: the scene has no level screen");
    return;
  }
  // The level is chosen when the delay ends, from the profile as it stands then.
  const int level = ChooseLevelToPlay(MaxAvailableLevel());
  if (!screen->StartLoadCrossword(level)) {
    ReturnFromUnplayableLevel(level);
    return;
  }
  // Control changes hands only after a successful load; until then this board remains the active
  // one.
  screen->Board().m_boardActive = true;
  screen->Board().ShowGameHud();
  m_boardActive = false;
}

void MapBoard::ReturnFromUnplayableLevel(int level) {
  User* user = RootProfile();
  // Passed over like a won level, but with no reward and no completion reported.
  if (user && level == user->GetMaxAvailableLevel()) {
    // Only the highest available level is passed over: if 7 is the highest and fails, 8 becomes
    // available. A failed replay of an earlier level leaves the progress alone. This comes before
    // the HUD and phrase are refreshed, since both read the new value.
    user->SetFlag("max_level", std::to_string(SaturatingAdd(level, 1)));
    engine::LogWarning("level " + std::to_string(level) + " is skipped: play goes on with the next level");
  }
  m_boardActive = true;
  m_ignoreInputTimeLeft = 0;
  ShowMapHud();
  // The fox speaks of what lies ahead now, not of the level passed over.
  SetPhraseForTheNextLevel();
  if (IBoardDialogs* app = Root<IBoardDialogs>())
    app->CreateInfoDialog(TextIds::kLevelUnavailableHeader, TextIds::kLevelUnavailable);
}

void MapBoard::SetPhraseForTheNextLevel() {
  const int level = MaxAvailableLevel();
  // An unfinished level 1 also returns here, so its player hears the progress phrase and not the
  // tutorial's.
  if (CommonFunctions::IsHaveLevel(level) && StoredUnfinishedLevel() == level) {
    SetPersonBuubleTextBySituation("level_in_progress");
    return;
  }
  SetPersonBuubleTextBySituation(CommonFunctions::IsHaveLevel(level) ? "start_game" : "game_complete");
  // A first-time player is greeted with the tutorial's phrase instead.
  if (level == 1) SetPersonBuubleTextBySituation("tutorial");
}

void MapBoard::StepBackForActiveLevelScreen() {
  ILevelScreen* screen = LevelScreen();
  // Both boards being active means a level began without the play button; the start screen then
  // gives way.
  if (!m_boardActive || !screen || !screen->Board().m_boardActive) return;
  HideMapHud(false);
  m_boardActive = false;
}

int MapBoard::ChooseLevelToPlay(int maxAvailableLevel) {
  if (CommonFunctions::IsHaveLevel(maxAvailableLevel)) return maxAvailableLevel;
  return ChooseRandomEarlierLevel(maxAvailableLevel);
}

int MapBoard::ChooseRandomEarlierLevel(int maxAvailableLevel) {
  // Every level is done, so maxAvailableLevel is one past the last level: the last one
  // is among those replayed too.
  const int last = maxAvailableLevel - 1;
  if (!CommonFunctions::myassert(last >= 1,
                                 "no earlier level to pick before level " + std::to_string(maxAvailableLevel)))
    return 1;
  std::vector<std::int32_t>& recent = Globals::gLastRandomLevels;
  const auto isRecent = [&](int level) { return std::find(recent.begin(), recent.end(), level) != recent.end(); };
  engine::IRandom& random = Engine::Get().Random();
  // The upper bound is exclusive, hence last + 1: with 41 available, last is 40 and the draw
  // covers 1 to 40.
  int level = random.Range(1, last + 1);
  for (int redraw = 1; redraw <= 100 && isRecent(level); ++redraw) {
    level = random.Range(1, last + 1);
    // After 98 misses the recent picks are forgotten, so the 99th draw always stands.
    if (redraw >= 99) recent.clear();
  }
  // The list grows by one with each pick. With three levels, once 1, 2 and 3 are all in it, every
  // draw misses until the list is cleared, and then any of them may come again.
  recent.push_back(level);
  return level;
}
