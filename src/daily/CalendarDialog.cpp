/*
 * Builds this month's grid and the dialog's texts once from a record read in Init, then turns a
 * button press into the date of a puzzle to play. Init has to run before a press can do anything,
 * as it wires the buttons and stores today and the play choice that the press handler relies on.
 * The handler closes the dialog and passes the date to DailyPuzzle, whose Play checks the record
 * again before starting.
 */
#include "daily/CalendarDialog.h"

#include <string>
#include <string_view>

#include "daily/DailyPuzzle.h"
#include "daily/DailyRecord.h"
#include "daily/DailyTitle.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/TextFields.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"

using engine::SceneObject;

namespace {

// The grid's cells, centre to centre, and where its first row lies.
constexpr float kCellPitchX = 118;
constexpr float kCellPitchY = 112;
constexpr float kFirstRowY = 0;

constexpr engine::Color kInk{0.24f, 0.17f, 0.18f, 1};
constexpr engine::Color kFaintInk{0.24f, 0.17f, 0.18f, 0.35f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSolved{0.16f, 0.62f, 0.56f, 1};
constexpr engine::Color kSolvedLate{0.16f, 0.62f, 0.56f, 0.35f};
// White with zero alpha: the mark of an unsolved day stays in place but is not seen.
constexpr engine::Color kNone{1, 1, 1, 0};

// A missing object or one without a Text component is passed over silently.
void SetText(SceneObject* object, const std::string& text, engine::Color color) {
  if (auto* element = object ? object->GetComponent<engine::Text>() : nullptr) {
    element->text = text;
    element->color = color;
  }
}

}  // namespace

void CalendarDialog::Awake() { m_dialogType = CALENDAR_DIALOG; }

// Weekday counts from 0 on Monday, so a month beginning on a Wednesday starts in cell 2 and leaves
// two cells of the first row empty.
int CalendarDialog::FirstCellOf(int year, int month) { return CalendarDate{year, month, 1}.Weekday(); }

// Today's puzzle comes first: yesterday's is offered only when today's may not be played.
CalendarDialog::PlayChoice CalendarDialog::ChoosePlay(const DailyRecord& record, const CalendarDate& today) {
  if (record.MayPlay(today, today)) return PlayChoice::Today;
  if (record.MayPlay(today.AddDays(-1), today)) return PlayChoice::Yesterday;
  return PlayChoice::Nothing;
}

void CalendarDialog::Init(DailyPuzzle& daily) {
  m_daily = engine::Ref<DailyPuzzle>(&daily);
  m_closeButton = WireButton("back/button_close");
  m_playButton = WireButton("back/button_play");
  const DailyRecord record = daily.Record();
  m_today = daily.Today();
  SetChildText("back/header", GameText(TextIds::kDailyHeader));
  SetChildText("back/month", DailyTitle::MonthHeader(m_today.m_year, m_today.m_month));
  const std::string weekdays = GameText(TextIds::kDailyWeekdays);
  int column = 0;
  for (std::string_view name : engine::text::Split(weekdays, ' ')) {
    // Empty pieces, as from a doubled space, use up no column, and names past the seventh are
    // dropped.
    if (name.empty() || column >= kColumns) continue;
    SetChildText("back/weekdays/d" + std::to_string(column++), std::string(name));
  }
  SetChildText("back/streak",
               DailyTitle::Fill(GameText(TextIds::kDailyStreak), std::to_string(record.CurrentStreak(m_today))));
  SetChildText("back/best", DailyTitle::Fill(GameText(TextIds::kDailyBest), std::to_string(record.Best())));
  SetChildText("back/bonus_rule",
               DailyTitle::Fill(GameText(TextIds::kDailyBonusRule), std::to_string(Globals::gDailyStreakBonus)));
  // Label, fading and press handler all go by this one stored choice, so the button does what it
  // says.
  m_choice = ChoosePlay(record, m_today);
  const int label = m_choice == PlayChoice::Today       ? TextIds::kDailyPlay
                    : m_choice == PlayChoice::Yesterday ? TextIds::kDailyFinishYesterday
                                                        : TextIds::kDailySolvedToday;
  if (SceneObject* play = m_playButton.Get()) {
    CommonFunctions::SetButtonText(play, GameText(label), 0);
    // A solved day leaves nothing to play: the button shows it, faded.
    if (auto* image = play->GetComponent<engine::Image>())
      image->color = m_choice == PlayChoice::Nothing ? engine::Color{1, 1, 1, 0.5f} : kWhite;
  }
  FillDays(record, m_today);
}

void CalendarDialog::FillDays(const DailyRecord& record, const CalendarDate& today) {
  SceneObject* grid = Owner()->FindPath("back/days");
  if (!grid) {
    CommonFunctions::myassert(false, "CalendarDialog: no back/days");
    return;
  }
  const int first = FirstCellOf(today.m_year, today.m_month);
  const int days = CalendarDate::DaysInMonth(today.m_year, today.m_month);
  const CalendarDate yesterday = today.AddDays(-1);
  for (int day = 1; day <= days; ++day) {
    const int cell = first + day - 1;
    SceneObject* object = engine::Engine::Get().Templates().Instantiate(kDayTemplate, grid);
    // The days use one template, so a failure ends the filling; days already placed remain.
    if (!object) return;
    object->SetName("day_" + std::to_string(day));
    // Column 3 is the middle, at x = 0. With the 1st in cell 2, the 6th falls in cell 7: column 0,
    // row 1, so x = (0 - 3) * 118 = -354 and y = -112.
    object->localPosition = {(static_cast<float>(cell % kColumns) - (kColumns - 1) / 2.0f) * kCellPitchX,
                             kFirstRowY - static_cast<float>(cell / kColumns) * kCellPitchY, 0};
    const CalendarDate date{today.m_year, today.m_month, day};
    const bool solved = record.IsSolved(date);
    const bool onItsDay = record.IsSolvedOnItsDay(date);
    engine::Color mark = kNone, ink = date.Key() > today.Key() ? kFaintInk : kInk;
    if (solved) {
      // White ink is for the full mark alone; on the light one the dark ink stays readable.
      mark = onItsDay ? kSolved : kSolvedLate;
      ink = onItsDay ? kWhite : kInk;
    }
    if (SceneObject* back = object->FindChild("mark"))
      if (auto* image = back->GetComponent<engine::Image>()) image->color = mark;
    if (SceneObject* ring = object->FindChild("today")) ring->SetActive(date == today);
    SetText(object->FindChild("text"), std::to_string(day), ink);
    // Yesterday's puzzle, while it may still be finished, is played by a tap on its day.
    if (date == yesterday && record.MayPlay(yesterday, today)) {
      object->AddComponent<engine::Button>();
      if (SceneObject* dot = object->FindChild("open")) dot->SetActive(true);
      // The button is found by path, so the object must already have its own name, such as day_14.
      m_yesterdayButton = WireButton("back/days/" + object->Name());
    }
  }
}

void CalendarDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  // A null object would compare equal to a button reference that holds nothing, such as the
  // yesterday button on many days.
  if (!gameObj) return;
  if (gameObj == m_closeButton.Get()) {
    Close();
    return;
  }
  std::optional<CalendarDate> puzzle;
  if (gameObj == m_playButton.Get() && m_choice == PlayChoice::Today) puzzle = m_today;
  // Counted from the day stored in Init, so a dialog left open past midnight still means the day
  // it showed.
  if ((gameObj == m_playButton.Get() && m_choice == PlayChoice::Yesterday) || gameObj == m_yesterdayButton.Get())
    puzzle = m_today.AddDays(-1);
  if (!puzzle) return;
  Close();
  if (DailyPuzzle* daily = m_daily.Get()) daily->Play(*puzzle);
}
