#include "editor/CrosswordBuildDriver.h"

#include <unordered_set>

#include "editor/CrosswordLayout.h"
#include "editor/CrosswordOrders.h"
#include "platform/core/Log.h"

void CrosswordBuildDriver::StartBuildProccess(const std::vector<std::string>& wordsToUse) {
  m_allWordsCombination.clear();
  m_inBuildProccess = true;
  m_inPauseProccess = false;
  m_allWordsCombination = BuildCombinationsUpTo(wordsToUse, kMaxOrders);
}

CrosswordBuildDriver::StepResult CrosswordBuildDriver::BuildStep() {
  StepResult result;
  if (!m_inBuildProccess || m_inPauseProccess) return result;
  if (m_allWordsCombination.empty()) {
    m_inBuildProccess = false;
    result.m_finished = true;
    engine::Log("Builded crosswords count = " + std::to_string(m_builder.m_buildedCrosswords.size()));
    return result;
  }

  const std::size_t countBefore = m_builder.m_buildedCrosswords.size();
  std::vector<std::string> order = std::move(m_allWordsCombination.back());
  m_allWordsCombination.pop_back();
  m_builder.TryBuildCrossword(nullptr, std::move(order), nullptr, Globals::HORIZONTAL);
  result.m_searched = true;

  if (m_builder.m_buildedCrosswords.size() > countBefore) FilterEqualCrossword();
  // Earlier layouts were already distinct, so only new ones can have gone.
  result.m_firstNewLayout = countBefore;
  result.m_endNewLayout = std::max(countBefore, m_builder.m_buildedCrosswords.size());
  return result;
}

void CrosswordBuildDriver::FilterEqualCrossword() {
  auto& layouts = m_builder.m_buildedCrosswords;
  std::unordered_set<std::string> seen;
  std::vector<std::shared_ptr<CrosswordList>> kept;
  kept.reserve(layouts.size());
  for (auto& layout : layouts) {
    const std::string text = layout ? GetCrosswordHashString(*layout) : std::string();
    if (seen.insert(text).second) kept.push_back(std::move(layout));
  }
  layouts = std::move(kept);
}

std::string BuildProgressText(std::size_t ordersLeft, std::int64_t elapsedMilliseconds) {
  return "осталось - " + std::to_string(ordersLeft) + " прошло времени - " +
         std::to_string(elapsedMilliseconds / 1000) + "c.";
}
