/*
 * Sorts one stretch's times in place, reads percentiles by index, then empties the list for the
 * next.
 */
#include "platform/sdl/FrameWorkTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

std::string FrameWorkTimes::TakeSummary() {
  if (m_ms.empty()) return "";
  std::sort(m_ms.begin(), m_ms.end());
  // Nearest rank, counted from zero: 10 times give ceil(9.5) - 1 = 9, the largest.
  const std::size_t p95 = std::min(m_ms.size() - 1, static_cast<std::size_t>(std::ceil(0.95 * m_ms.size())) - 1);
  char figures[96];
  std::snprintf(figures, sizeof figures, "; frame work ms p50 %.2f p95 %.2f max %.2f", m_ms[m_ms.size() / 2], m_ms[p95],
                m_ms.back());
  m_ms.clear();
  return figures;
}

}  // namespace engine
