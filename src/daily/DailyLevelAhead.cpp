/*
 * Runs one level-making job at a time, from Begin through Poll or Finish, with the busy flag
 * marking the span between. Whatever the job needs or yields travels in one Made value, which
 * passes to the caller at the end together with the maker for reuse.
 */
#include "daily/DailyLevelAhead.h"

#include <utility>

namespace {

// One thread for the generator: the level does not depend on it, and the frames go on beside it.
void MakeLevel(DailyLevelAhead::Made& made) { made.level = made.maker->Make(made.date, 1, &made.problems); }

}  // namespace

DailyLevelAhead::~DailyLevelAhead() {
#ifndef __EMSCRIPTEN__
  // The worker holds nothing of ours; its result is just waited for and dropped.
  if (m_work.valid()) m_work.wait();
#endif
}

bool DailyLevelAhead::IsMaking(const std::string& language, const CalendarDate& date) const {
  return m_busy && m_language == language && m_date == date;
}

void DailyLevelAhead::Begin(DailyLevelMaker::Sources sources, std::unique_ptr<DailyLevelMaker> maker,
                            const CalendarDate& date) {
  // A call during a running job is ignored, and its sources and maker are dropped.
  if (m_busy) return;
  m_busy = true;
  // Copied before the sources are moved away below.
  m_language = sources.language;
  m_date = date;
  Made made;
  made.language = sources.language;
  made.date = date;
  made.maker = std::move(maker);
#ifdef __EMSCRIPTEN__
  m_sources = std::move(sources);
  m_made = std::move(made);
#else
  m_work = std::async(std::launch::async, [sources = std::move(sources), made = std::move(made)]() mutable {
    if (!made.maker) made.maker = std::make_unique<DailyLevelMaker>(sources, &made.problems);
    MakeLevel(made);
    // A capture is not moved implicitly on return, and the maker's unique_ptr cannot be copied.
    return std::move(made);
  });
#endif
}

std::optional<DailyLevelAhead::Made> DailyLevelAhead::Poll() {
  if (!m_busy) return std::nullopt;
#ifdef __EMSCRIPTEN__
  // A maker handed to Begin skips this step, so the first Poll already makes the level.
  if (!m_made.maker) {
    m_made.maker = std::make_unique<DailyLevelMaker>(m_sources, &m_made.problems);
    return std::nullopt;
  }
#else
  if (m_work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
#endif
  return Finish();
}

DailyLevelAhead::Made DailyLevelAhead::Finish() {
  m_busy = false;
#ifdef __EMSCRIPTEN__
  if (!m_made.maker) m_made.maker = std::make_unique<DailyLevelMaker>(m_sources, &m_made.problems);
  MakeLevel(m_made);
  m_sources = {};
  return std::exchange(m_made, Made{});
#else
  // Valid only after Begin: get empties the future, so it can be taken once per job.
  return m_work.get();
#endif
}
