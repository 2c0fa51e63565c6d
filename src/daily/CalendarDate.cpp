/*
 * Converts between dates and day counts from 1970-01-01, and builds weekday, key and today's date
 * on top. Both conversions count years from March, which puts the leap day at the end of the year,
 * and they must stay exact inverses because AddDays goes through both. DayNumber does not check
 * its fields; FromKey is where impossible dates are turned away.
 */
#include "daily/CalendarDate.h"

#include "platform/services/Services.h"

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kMillisecondsPerMinute = 60'000;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Floor division, so that days before the epoch fall on the right date.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// The civil-calendar conversions of Howard Hinnant's date algorithms (eras of 400 years).
std::int64_t CalendarDate::DayNumber() const {
  // January and February belong to the year before. For 1970-01-01, y is 1969, era 4, yearOfEra
  // 369 and dayOfYear 306, so dayOfEra is 135080 and 584388 + 135080 - 719468 gives 0.
  const std::int64_t y = m_year - (m_month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = m_month > 2 ? m_month - 3 : m_month + 9;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + m_day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::FromDayNumber(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. On an era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  CalendarDate date;
  date.m_day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  date.m_month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  date.m_year = static_cast<int>(yearOfEra + era * 400 + (date.m_month <= 2 ? 1 : 0));
  return date;
}

std::optional<CalendarDate> CalendarDate::FromKey(long long key) {
  // The range test comes first, so the year has four digits and the casts to int can't lose
  // anything.
  if (key < 10000101 || key > 99991231) return std::nullopt;
  CalendarDate date;
  date.m_year = static_cast<int>(key / 10000);
  date.m_month = static_cast<int>(key / 100 % 100);
  date.m_day = static_cast<int>(key % 100);
  if (date.m_month < 1 || date.m_month > 12 || date.m_day < 1 || date.m_day > DaysInMonth(date.m_year, date.m_month))
    return std::nullopt;
  return date;
}

int CalendarDate::Weekday() const {
  // 1970-01-01 was a Thursday (3 counted from Monday).
  return static_cast<int>(((DayNumber() + 3) % 7 + 7) % 7);
}

int CalendarDate::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 gets 30 and never reaches the table index.
  if (month < 1 || month > 12) return 30;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CalendarDate CalendarDate::Today(engine::IClock& clock) {
  const std::int64_t now = clock.NowMilliseconds();
  // The offset is asked for this very moment, so daylight saving counts. At 23:30 UTC with an
  // offset of 120 minutes, the local date is already the next day.
  const std::int64_t local = now + static_cast<std::int64_t>(clock.LocalOffsetMinutes(now)) * kMillisecondsPerMinute;
  return FromDayNumber(FloorDiv(local, kMillisecondsPerDay));
}
