#pragma once
// A day's puzzle level made before the player asks for it: making one takes a good part of a
// second (reading the word rules, then the generator), which the first press on the daily
// button would otherwise wait for in one frame. The sources are read on the main thread; on
// the desktop a worker thread makes the maker and the level, in the browser (no threads) the
// two steps run inline on two separate frames.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daily/CalendarDate.h"
#include "daily/DailyLevelMaker.h"

class DailyLevelAhead {
 public:
  struct Made {
    std::string language;
    CalendarDate date;
    std::unique_ptr<DailyLevelMaker> maker;
    std::optional<DailyLevel> level;
    std::vector<std::string> problems;  // to be logged on the main thread
  };

  DailyLevelAhead() = default;
  ~DailyLevelAhead();
  DailyLevelAhead(const DailyLevelAhead&) = delete;
  DailyLevelAhead& operator=(const DailyLevelAhead&) = delete;

  // Starts making the date's level of the language the sources are of; the maker, when one
  // of that language is at hand, is used and not made again.
  void Begin(DailyLevelMaker::Sources sources, std::unique_ptr<DailyLevelMaker> maker, const CalendarDate& date);
  bool Busy() const { return m_busy; }
  bool IsMaking(const std::string& language, const CalendarDate& date) const;
  // Moves the work on by one step where there are no threads; the result once it is done.
  std::optional<Made> Poll();
  // The result now, waiting for the rest of the work if need be (a press came first).
  Made Finish();

 private:
  bool m_busy = false;
  std::string m_language;
  CalendarDate m_date;
#ifdef __EMSCRIPTEN__
  DailyLevelMaker::Sources m_sources;
  Made m_made;
#else
  std::future<Made> m_work;
#endif
};
