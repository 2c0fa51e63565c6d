#include "daily/DailyPuzzle.h"

#include <algorithm>

#include "boards/LevelScreen.h"
#include "boards/MapBoard.h"
#include "boards/Screens.h"
#include "daily/CalendarDialog.h"
#include "daily/DailyTitle.h"
#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

namespace {

constexpr float kShowTime = 0.3f;
constexpr float kShowDelay = 0.5f;
// Seconds of the start screen shown with no dialog before today's level is made ahead: the
// button has come in by then.
constexpr float kMakeAheadAfter = 1.0f;
// Shipped levels read a frame for it: about a millisecond.
constexpr int kLevelsReadPerFrame = 100;
// The badge of a solved day and of an open one.
constexpr const char* kSolvedSprite = "sprites/daily_solved";
constexpr const char* kOpenSprite = "sprites/daily_open";

MapBoard* StartScreen() { return Root<IScreens>() ? Root<IScreens>()->StartScreen() : nullptr; }

GameBoard* LevelBoard() {
  ILevelScreen* screen = Root<IScreens>() ? Root<IScreens>()->LevelScreen() : nullptr;
  return screen ? dynamic_cast<GameBoard*>(&screen->Board()) : nullptr;
}

}  // namespace

DailyPuzzle* DailyPuzzle::Find() {
  SceneObject* object = Engine::Get().GetScene().Find(kObjectName);
  return object ? object->GetComponent<DailyPuzzle>() : nullptr;
}

std::string DailyPuzzle::ProgressId(const CalendarDate& date) { return kProgressPrefix + std::to_string(date.Key()); }

CalendarDate DailyPuzzle::Today() const { return CalendarDate::Today(Engine::Get().Clock()); }

DailyRecord DailyPuzzle::Record() const {
  const User* user = RootProfile();
  return user ? DailyRecord::Read(*user) : DailyRecord();
}

bool DailyPuzzle::IsTodaySolved() const { return Record().IsSolved(Today()); }

void DailyPuzzle::Start() {
  if (auto* button = Owner()->GetComponent<engine::Button>()) {
    CommonFunctions::DisableButtonOverDownColors(button);
    const engine::Ref<DailyPuzzle> self(this);
    button->AddListener([self] {
      MapBoard* map = StartScreen();
      const bool free = map && map->m_boardActive && map->m_ignoreInputTimeLeft <= 0 && !Globals::gMapHudHided &&
                        Root<IDialogHost>() && Root<IDialogHost>()->GetDialogsCount() == 0;
      if (self && free) self->StartDelayedButtonPress();
    });
  }
}

void DailyPuzzle::Update() {
  if (!m_started && RootProfile()) {
    m_started = true;
    PayOwedCoins();
    // The latest date seen moves on at each launch, so that a clock set back later is known.
    if (User* user = RootProfile()) {
      DailyRecord record = Record();
      const int seen = record.m_latestSeen;
      record.SeeToday(Today());
      if (record.m_latestSeen != seen) record.Write(*user);
    }
  }
  UpdateShown();
  UpdateBadge();
  MakeTodaysLevelAhead();
  if (SceneObject* pressed = TakeDelayedButtonPress(Engine::Get().DeltaTime()); pressed == Owner()) {
    SceneObject* dialog = Root<IDialogHost>() ? Root<IDialogHost>()->CreateDialog(CalendarDialog::kTemplate) : nullptr;
    if (auto* calendar = dialog ? dialog->GetComponent<CalendarDialog>() : nullptr) calendar->Init(*this);
  }
}

void DailyPuzzle::UpdateShown() {
  SceneObject* self = Owner();
  MapBoard* map = StartScreen();
  // Beside the coin counter, opposite the settings button, wherever the fitting put that.
  if (map && map->m_optionsButton) {
    const engine::Vec3 settings = map->m_optionsButton->localPosition;
    self->localPosition = {-settings.x, settings.y, settings.z};
  }
  const bool show = map && map->m_boardActive && !Globals::gMapHudHided;
  if (show == m_shown) return;
  m_shown = show;
  engine::TweenTimer& tweens = Engine::Get().Tweens();
  const float s = Globals::gNeedHudScale;
  // It shrinks to nothing rather than going inactive: an inactive object runs no step, and
  // this one must see the start screen come back.
  if (show)
    tweens.Scale(self, {s, s, 1}, kShowTime).SetEase(engine::Ease::OutBack).SetDelay(kShowDelay);
  else
    tweens.Scale(self, {0, 0, 1}, kShowTime).SetEase(engine::Ease::InBack);
}

void DailyPuzzle::UpdateBadge() {
  const bool solved = IsTodaySolved();
  if (m_badgeSolved == solved) return;
  m_badgeSolved = solved;
  if (SceneObject* badge = Owner()->FindChild("badge"))
    if (auto* image = badge->GetComponent<engine::Image>()) image->sprite = solved ? kSolvedSprite : kOpenSprite;
  if (SceneObject* day = Owner()->FindPath("icon/day"))
    if (auto* text = day->GetComponent<engine::Text>()) text->text = std::to_string(Today().m_day);
}

void DailyPuzzle::MakeTodaysLevelAhead() {
  if (std::optional<DailyLevelAhead::Made> made = m_ahead.Poll()) Keep(std::move(*made));
  const MapBoard* map = StartScreen();
  const bool idle = m_started && map && map->m_boardActive && !Globals::gMapHudHided && Root<IDialogHost>() &&
                    Root<IDialogHost>()->GetDialogsCount() == 0;
  m_idleTime = idle ? m_idleTime + Engine::Get().DeltaTime() : 0;
  if (m_ahead.Busy() || m_idleTime < kMakeAheadAfter) return;
  const CalendarDate today = Today();
  const auto key = std::make_pair(Globals::gLangPostfix, today.Key());
  // Once a day and language: a day whose level cannot be made is not tried again and again.
  if (m_levels.count(key) || m_triedAhead.count(key)) return;
  const bool haveMaker = m_maker && m_makerLanguage == Globals::gLangPostfix;
  if (!m_reading || (!m_reading->language.empty() && m_reading->language != Globals::gLangPostfix)) m_reading.emplace();
  // A maker at hand needs no sources, only their language.
  if (haveMaker)
    m_reading->language = Globals::gLangPostfix;
  else if (!DailyLevelMaker::ReadResourcesPart(*m_reading, kLevelsReadPerFrame))
    return;
  m_triedAhead.insert(key);
  m_ahead.Begin(std::move(*m_reading), haveMaker ? std::move(m_maker) : nullptr, today);
  m_reading.reset();
}

void DailyPuzzle::Keep(DailyLevelAhead::Made made) {
  for (const std::string& problem : made.problems) engine::LogError(problem);
  if (made.maker && made.language == Globals::gLangPostfix) {
    m_maker = std::move(made.maker);
    m_makerLanguage = made.language;
  }
  if (!made.level) return;
  engine::Log("daily puzzle of " + std::to_string(made.date.Key()) + " (" + made.language + "): " + made.level->m_text);
  m_levels.emplace(std::make_pair(made.language, made.date.Key()), std::move(*made.level));
}

bool DailyPuzzle::HasLevel(const CalendarDate& date) const {
  return m_levels.count(std::make_pair(Globals::gLangPostfix, date.Key())) > 0;
}

bool DailyPuzzle::IsMakingAhead(const CalendarDate& date) const {
  return m_ahead.IsMaking(Globals::gLangPostfix, date);
}

const DailyLevel* DailyPuzzle::LevelOf(const CalendarDate& date) {
  const std::string& language = Globals::gLangPostfix;
  const auto key = std::make_pair(language, date.Key());
  if (const auto found = m_levels.find(key); found != m_levels.end()) return &found->second;
  // A press before the level made ahead is ready waits for the rest of that work.
  if (m_ahead.Busy()) {
    Keep(m_ahead.Finish());
    if (const auto found = m_levels.find(key); found != m_levels.end()) return &found->second;
  }
  if (!m_maker || m_makerLanguage != language) {
    m_maker = DailyLevelMaker::FromResources();
    m_makerLanguage = language;
  }
  // One thread: the browser has no others, and the level does not depend on it.
  std::optional<DailyLevel> level = m_maker->Make(date, 1);
  if (!level) return nullptr;
  engine::Log("daily puzzle of " + std::to_string(date.Key()) + " (" + language + "): " + level->m_text);
  return &m_levels.emplace(key, std::move(*level)).first->second;
}

bool DailyPuzzle::Play(const CalendarDate& puzzle) {
  MapBoard* map = StartScreen();
  if (!map || !Record().MayPlay(puzzle, Today()) || !LevelOf(puzzle)) return false;
  map->m_ignoreInputTimeLeft = kStartDelay;
  map->HideMapHud(true);
  const engine::Ref<DailyPuzzle> self(this);
  Engine::Get().Tweens().DelayedCall(Owner(), kStartDelay, [self, puzzle] {
    MapBoard* start = StartScreen();
    // The start screen has long run its first steps: it steps back now, as after the play button.
    if (self && self->LoadOnLevelScreen(puzzle) && start) start->m_boardActive = false;
  });
  return true;
}

bool DailyPuzzle::LoadOnLevelScreen(const CalendarDate& puzzle) {
  GameBoard* board = LevelBoard();
  MapBoard* map = StartScreen();
  User* user = RootProfile();
  const DailyLevel* level = LevelOf(puzzle);
  if (!board || !user || !level) return false;
  const CalendarDate today = Today();
  DailyRecord record = Record();
  record.MarkStarted(puzzle, today);
  record.SeeToday(today);
  record.Write(*user);

  // What the win pays of the daily reward, so that its landing settles exactly that debt.
  auto paid = std::make_shared<int>(0);
  SideLevel side;
  side.m_progressId = ProgressId(puzzle);
  side.m_title = DailyTitle::Of(puzzle);
  side.m_winTitle = RootGameText(TextIds::kDailyWinTitle);
  side.m_text = level->m_text;
  side.m_onWon = [puzzle, paid] {
    User* winner = RootProfile();
    if (!winner) return 0;
    DailyRecord won = DailyRecord::Read(*winner);
    const DailyRecord::Win win = won.RecordWin(puzzle, CalendarDate::Today(Engine::Get().Clock()),
                                               Globals::gDailyPuzzleReward, Globals::gDailyStreakBonus);
    won.Write(*winner);
    *paid = win.m_coins;
    engine::Log("daily puzzle of " + std::to_string(puzzle.Key()) + " won: " + std::to_string(win.m_coins) +
                " coins, streak " + std::to_string(win.m_streak) + (win.m_counted ? "" : " (not counted)") +
                (win.m_bonus ? ", streak bonus" : ""));
    return win.m_coins;
  };
  side.m_onRewardPaid = [paid] {
    User* winner = RootProfile();
    if (!winner || *paid == 0) return;
    DailyRecord won = DailyRecord::Read(*winner);
    won.m_owedCoins = std::max(0, won.m_owedCoins - *paid);
    *paid = 0;
    // In the frame the coins were added: both go into the one save.
    won.Write(*winner);
  };

  if (board->m_gameplayFinished) board->HideGameHud(false, false);
  board->m_boardActive = true;
  if (!board->StartLoadSideLevel(std::move(side))) {
    board->m_boardActive = false;
    if (map) {
      map->m_boardActive = true;
      map->m_ignoreInputTimeLeft = 0;
      map->ShowMapHud();
    }
    return false;
  }
  board->ShowGameHud();
  // The start screen steps back by itself once it sees the level screen active, after its
  // first steps (the consent and the fade-in from the dark start), as for a level started
  // directly; stood down here at launch it would leave the screen dark.
  return true;
}

void DailyPuzzle::PayOwedCoins() {
  User* user = RootProfile();
  if (!user) return;
  DailyRecord record = Record();
  if (record.m_owedCoins <= 0) return;
  engine::Log("daily puzzle: " + std::to_string(record.m_owedCoins) + " coins of a won puzzle paid");
  user->AddCoins(record.m_owedCoins);
  record.m_owedCoins = 0;
  record.Write(*user);
}
