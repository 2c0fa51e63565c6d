/*
 * Turns the profile's text flags into a record of solved and started days, applies the rules for
 * playing and winning to it in memory, and turns it back into flags. Changes stay in the object
 * until Write, so a caller reads, changes and then writes. Days are held as YYYYMMDD numbers,
 * whose numeric order is date order, so comparing keys compares dates. The current streak is not
 * stored but counted anew from the solved days; only the best one is kept.
 */
#include "daily/DailyRecord.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/text/TextFields.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"

namespace {

constexpr char kLateMark = '+';

// A stored whole number flag that names a day, or 0 (logged) when it does not.
int DayKeyFlag(const User& user, const char* flag) {
  // An empty flag is the normal state before the first day is stored, so it gives 0 without a log
  // entry; only text that is not a day is reported.
  const std::string text = user.GetFlag(flag);
  if (text.empty()) return 0;
  const std::optional<int> key = engine::text::ParseInt32(text);
  if (key && CalendarDate::FromKey(*key)) return *key;
  CommonFunctions::myassert(false, std::string("daily puzzles: ") + flag + " \"" + text + "\" is not a day; ignored");
  return 0;
}

int CountFlag(const User& user, const char* flag) {
  const std::string text = user.GetFlag(flag);
  if (text.empty()) return 0;
  const std::optional<int> count = engine::text::ParseInt32(text);
  if (count && *count >= 0) return *count;
  CommonFunctions::myassert(false,
                            std::string("daily puzzles: ") + flag + " \"" + text + "\" is not a count; 0 is used");
  return 0;
}

}  // namespace

DailyRecord DailyRecord::Read(const User& user) {
  DailyRecord record;
  const std::string days = user.GetFlag(kDaysFlag);
  for (std::string_view entry : engine::text::Split(days, ';')) {
    if (entry.empty()) continue;
    // "20270103+" is late: the mark is cut off, 20270103 is parsed and false is stored. "20270104"
    // has no mark and stores true.
    const bool late = entry.back() == kLateMark;
    const std::string_view digits = late ? entry.substr(0, entry.size() - 1) : entry;
    const std::optional<int> key = engine::text::ParseInt32(digits);
    // A bad entry costs only itself; the days after it are still read.
    if (!key || !CalendarDate::FromKey(*key)) {
      CommonFunctions::myassert(false,
                                "daily puzzles: solved day \"" + std::string(entry) + "\" is not a day; skipped");
      continue;
    }
    // Two copies of the game may both have written a day: on its day wins over late.
    record.m_solved[*key] = record.m_solved[*key] || !late;
  }
  record.m_best = CountFlag(user, kBestFlag);
  record.m_latestSeen = DayKeyFlag(user, kSeenFlag);
  const std::string started = user.GetFlag(kStartedFlag);
  for (std::string_view entry : engine::text::Split(started, ';')) {
    const std::optional<int> key = engine::text::ParseInt32(entry);
    if (key && CalendarDate::FromKey(*key))
      record.m_started.insert(*key);
    else if (!entry.empty())
      CommonFunctions::myassert(false,
                                "daily puzzles: started day \"" + std::string(entry) + "\" is not a day; skipped");
  }
  record.m_owedCoins = CountFlag(user, kOwedFlag);
  return record;
}

void DailyRecord::Write(User& user) const {
  std::string days;
  const std::optional<CalendarDate> seen = CalendarDate::FromKey(m_latestSeen);
  // Only the written text is pruned; m_solved keeps the older days until the record is read again.
  // When the latest date seen is not a day, the limit is 0 and nothing is dropped.
  const int oldest = seen ? seen->AddDays(-kDaysKept).Key() : 0;
  for (const auto& [key, onItsDay] : m_solved) {
    if (key < oldest) continue;
    if (!days.empty()) days += ';';
    days += std::to_string(key);
    if (!onItsDay) days += kLateMark;
  }
  const auto setIfChanged = [&user](const char* flag, const std::string& value) {
    if (user.GetFlag(flag) != value) user.SetFlag(flag, value);
  };
  // Zero is written as empty text, which CountFlag and DayKeyFlag read back as 0 without logging.
  const auto number = [](int value) { return value > 0 ? std::to_string(value) : std::string(); };
  setIfChanged(kDaysFlag, days);
  setIfChanged(kBestFlag, number(m_best));
  setIfChanged(kSeenFlag, number(m_latestSeen));
  std::string started;
  for (int key : m_started) started += (started.empty() ? "" : ";") + std::to_string(key);
  setIfChanged(kStartedFlag, started);
  setIfChanged(kOwedFlag, number(m_owedCoins));
  user.Save(false);
}

void DailyRecord::SeeToday(const CalendarDate& today) { m_latestSeen = std::max(m_latestSeen, today.Key()); }

bool DailyRecord::IsSolvedOnItsDay(const CalendarDate& day) const {
  const auto it = m_solved.find(day.Key());
  return it != m_solved.end() && it->second;
}

// Stops at the first day that is missing or was solved late. With the 2nd late and the 3rd and 4th
// on their days, the run ending at the 4th is 2; it is 0 when `from` itself does not qualify.
int DailyRecord::RunEndingAt(const CalendarDate& from) const {
  int run = 0;
  for (CalendarDate day = from; IsSolvedOnItsDay(day); day = day.AddDays(-1)) ++run;
  return run;
}

int DailyRecord::CurrentStreak(const CalendarDate& today) const {
  // Today's puzzle still open does not break the run that ended yesterday.
  return IsSolvedOnItsDay(today) ? RunEndingAt(today) : RunEndingAt(today.AddDays(-1));
}

bool DailyRecord::MayPlay(const CalendarDate& puzzle, const CalendarDate& today) const {
  if (IsSolved(puzzle)) return false;
  if (puzzle == today) return true;
  // On the 5th, the puzzle of the 4th is open only if it was started, so a game begun before
  // midnight can be finished. The 3rd and days to come are refused.
  return puzzle == today.AddDays(-1) && m_started.count(puzzle.Key()) > 0;
}

void DailyRecord::MarkStarted(const CalendarDate& puzzle, const CalendarDate& today) {
  const int yesterday = today.AddDays(-1).Key();
  // Yesterday's key must survive this, since MayPlay looks it up.
  std::erase_if(m_started, [yesterday](int key) { return key < yesterday; });
  m_started.insert(puzzle.Key());
}

DailyRecord::Win DailyRecord::RecordWin(const CalendarDate& puzzle, const CalendarDate& today, int reward,
                                        int streakBonus) {
  Win win;
  const bool clockBack = m_latestSeen > today.Key();
  SeeToday(today);
  // A repeated win returns before any coins are added, so the amount owed does not grow.
  if (IsSolved(puzzle)) {
    win.m_streak = CurrentStreak(today);
    return win;
  }
  // A puzzle older than yesterday of the latest date seen is only reached by setting the
  // clock back: it is marked, but pays nothing.
  const std::optional<CalendarDate> latest = CalendarDate::FromKey(m_latestSeen);
  // Day numbers are used because keys have gaps: 20270201 less 1 is not a day. With the 10th as
  // the latest date seen and the clock set to the 8th, the puzzle of the 8th pays nothing; that of
  // the 9th would still pay.
  const bool mayPay = latest && puzzle.DayNumber() >= latest->DayNumber() - 1;
  win.m_counted = puzzle == today && !clockBack;
  // Marked before the streak is counted, so that today's win is part of it.
  m_solved[puzzle.Key()] = win.m_counted;
  win.m_streak = CurrentStreak(today);
  if (mayPay) {
    win.m_coins = std::max(0, reward);
    // The m_counted test matters for late wins: yesterday's puzzle finished today can leave a
    // streak of 0, and 0 % 7 is 0 too. On the seventh day in a row, a reward of 50 and a bonus of
    // 100 give 150 coins.
    win.m_bonus = win.m_counted && win.m_streak % kBonusStreakPeriod == 0;
    if (win.m_bonus) win.m_coins += std::max(0, streakBonus);
  }
  m_best = std::max(m_best, win.m_streak);
  // Added, not assigned, so coins still owed from an earlier win are kept.
  m_owedCoins += win.m_coins;
  return win;
}
