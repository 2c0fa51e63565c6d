/*
 * Builds the daily puzzle's titles from the current game texts, choosing the month's text by its
 * number.
 */
#include "daily/DailyTitle.h"

#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/TextIds.h"

namespace DailyTitle {

std::string Fill(std::string text, const std::string& value) {
  const std::size_t at = text.find("{0}");
  if (!CommonFunctions::myassert(at != std::string::npos, "daily puzzle: the text \"" + text + "\" has no {0}"))
    return text + " " + value;
  // Only the first "{0}" is replaced; 3 is its length.
  return text.replace(at, 3, value);
}

std::string Of(const CalendarDate& date) {
  // Month texts have consecutive ids: January adds 0 to the first, December 11.
  const std::string month = RootGameText(TextIds::kDailyMonthOfDateFirst + date.m_month - 1);
  return Fill(RootGameText(TextIds::kDailyTitle), std::to_string(date.m_day) + " " + month);
}

std::string MonthHeader(int year, int month) {
  return RootGameText(TextIds::kDailyMonthNameFirst + month - 1) + " " + std::to_string(year);
}

}  // namespace DailyTitle
