#pragma once
// The daily puzzle's calendar: this month's days with the solved ones marked (a full mark for
// a day solved on its day, a light one for a puzzle finished later), today ringed, the current
// streak and the best, the 7th-day bonus, and a button that plays today's puzzle, or
// yesterday's unfinished one once today's is solved. Yesterday's day, while it may still be
// finished, takes a tap too.
#include <vector>

#include "daily/CalendarDate.h"
#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

class DailyPuzzle;
class DailyRecord;

class CalendarDialog : public Dialog {
 public:
  static constexpr const char* kTemplate = "calendar_dialog";
  static constexpr const char* kDayTemplate = "Prefabs/calendar_day";
  // Six rows of seven days, Monday first.
  static constexpr int kRows = 6;
  static constexpr int kColumns = 7;

  const char* TypeName() const override { return "CalendarDialog"; }
  void Awake() override;
  void Init(DailyPuzzle& daily);
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  // The grid index (row * 7 + column) of the first day of the month.
  static int FirstCellOf(int year, int month);

  // What the play button does now.
  enum class PlayChoice { Today, Yesterday, Nothing };
  static PlayChoice ChoosePlay(const DailyRecord& record, const CalendarDate& today);

 private:
  void FillDays(const DailyRecord& record, const CalendarDate& today);
  engine::Ref<DailyPuzzle> m_daily;
  engine::ObjectRef m_closeButton;
  engine::ObjectRef m_playButton;
  engine::ObjectRef m_yesterdayButton;
  PlayChoice m_choice = PlayChoice::Nothing;
  CalendarDate m_today;
};
