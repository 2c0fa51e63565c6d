#pragma once
// The daily puzzle on the start screen: the round button beside the coin counter, with a
// badge that shows whether today's puzzle is solved, opening the calendar; the start of a
// day's puzzle on the level screen; its win recorded and paid. It sits on the scene object
// "button_daily" under "Back" and comes and goes with the start screen's HUD.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "daily/CalendarDate.h"
#include "daily/DailyLevelAhead.h"
#include "daily/DailyLevelMaker.h"
#include "daily/DailyRecord.h"
#include "platform/core/Behaviour.h"
#include "shared/DelayedButtonPress.h"

class DailyPuzzle : public engine::Behaviour, public DelayedButtonPress {
 public:
  static constexpr const char* kObjectName = "button_daily";
  static constexpr const char* kProgressPrefix = "daily-";
  // Seconds from the press on play to the level screen taking over, as the play button's.
  static constexpr float kStartDelay = 0.85f;

  const char* TypeName() const override { return "DailyPuzzle"; }
  void Start() override;
  void Update() override;

  // The one on the scene, or nullptr.
  static DailyPuzzle* Find();
  // The puzzle's identity in the resume record: "daily-20270104".
  static std::string ProgressId(const CalendarDate& date);

  CalendarDate Today() const;
  DailyRecord Record() const;
  bool IsTodaySolved() const;
  // The level of the date in the current language (made once, then kept).
  const DailyLevel* LevelOf(const CalendarDate& date);
  // Whether that level is made already (today's is made ahead on the idle start screen).
  bool HasLevel(const CalendarDate& date) const;
  // Whether it is being made ahead now.
  bool IsMakingAhead(const CalendarDate& date) const;
  // Starts the date's puzzle as the play button starts a level: the start-screen HUD leaves
  // and the level screen takes over. False when it may not be played today or cannot be made.
  bool Play(const CalendarDate& puzzle);
  // The puzzle's level loaded on the level screen now (the --daily flag, tests).
  bool LoadOnLevelScreen(const CalendarDate& puzzle);
  // Pays what a win owes when its reward never landed (the game was closed on the way).
  void PayOwedCoins();

 private:
  void UpdateShown();
  void UpdateBadge();
  void OnWon(const CalendarDate& puzzle, int& paid);
  void MakeTodaysLevelAhead();
  void Keep(DailyLevelAhead::Made made);
  std::unique_ptr<DailyLevelMaker> m_maker;
  DailyLevelAhead m_ahead;
  float m_idleTime = 0;
  std::set<std::pair<std::string, int>> m_triedAhead;
  std::optional<DailyLevelMaker::Sources> m_reading;  // the sources read so far, for the level made ahead
  std::string m_makerLanguage;
  std::map<std::pair<std::string, int>, DailyLevel> m_levels;
  bool m_started = false;
  bool m_shown = true;
  std::optional<bool> m_badgeSolved;
};
