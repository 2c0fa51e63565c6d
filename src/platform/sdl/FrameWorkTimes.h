#pragma once
// The work times of the frames of one stretch (a second of --frame-stats): what stepping,
// drawing and presenting each frame took, told as "; frame work ms p50 A p95 B max C".
#include <string>
#include <vector>

namespace engine {

class FrameWorkTimes {
 public:
  void Add(double milliseconds) { m_ms.push_back(milliseconds); }
  // The figures of the frames added since the last call, which are then forgotten; "" when none.
  std::string TakeSummary();

 private:
  std::vector<double> m_ms;
};

}  // namespace engine
