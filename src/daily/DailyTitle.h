#pragma once
// The daily puzzle's words on screen: its title, "Daily puzzle, 4 January" ("Головоломка дня,
// 4 января": the month in the genitive, as the texts give it), and the calendar's month name.
#include <string>

#include "daily/CalendarDate.h"

namespace DailyTitle {

// The title of the date's puzzle in the current game texts.
std::string Of(const CalendarDate& date);
// "January 2027" / "Январь 2027".
std::string MonthHeader(int year, int month);
// A text with "{0}" replaced by `value` (appended after a blank when the text has none).
std::string Fill(std::string text, const std::string& value);

}  // namespace DailyTitle
