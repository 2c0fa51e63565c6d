#pragma once
// A day of the proleptic Gregorian calendar, and the device's local date through the clock
// service (its milliseconds and its time zone's offset), so that tests can set the date.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class IClock;
}

struct CalendarDate {
  int m_year = 1970;
  int m_month = 1;  // 1 to 12
  int m_day = 1;    // 1 to the month's length

  // Days since 1970-01-01 (negative before it).
  std::int64_t DayNumber() const;
  static CalendarDate FromDayNumber(std::int64_t days);
  // YYYYMMDD as one decimal number: 20270104.
  int Key() const { return m_year * 10000 + m_month * 100 + m_day; }
  // The date of a key; none when it names no real day (20270230, 7, -1).
  static std::optional<CalendarDate> FromKey(long long key);
  // 0 for Monday to 6 for Sunday.
  int Weekday() const;
  static int DaysInMonth(int year, int month);
  CalendarDate AddDays(std::int64_t days) const { return FromDayNumber(DayNumber() + days); }

  // The device's local date now.
  static CalendarDate Today(engine::IClock& clock);

  bool operator==(const CalendarDate&) const = default;
};
