/*
 * Works off a queue of word orders from its back, one order for each BuildStep call that is
 * neither idle nor paused. The builder appends what it finds to its own list, and the step passes
 * that new tail through a filter keyed on grid text. StartBuildProccess clears the known texts but
 * not the builder's list, so layouts still in it are measured again by the first step that finds
 * something.
 */
#include "editor/CrosswordBuildDriver.h"

#include "editor/CrosswordLayout.h"
#include "editor/CrosswordOrders.h"
#include "platform/core/Log.h"

void CrosswordBuildDriver::StartBuildProccess(const std::vector<std::string>& wordsToUse) {
  m_allWordsCombination.clear();
  m_inBuildProccess = true;
  m_inPauseProccess = false;
  m_allWordsCombination = BuildCombinationsUpTo(wordsToUse, kMaxOrders);
  m_layoutTexts.clear();
  m_knownLayouts = 0;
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

  if (m_builder.m_buildedCrosswords.size() > countBefore) FilterNewLayouts(countBefore);
  // Earlier layouts were already distinct, so only new ones can have gone.
  result.m_firstNewLayout = countBefore;
  // The max keeps the range from ending before it starts; when no new layout is kept, both ends
  // equal countBefore.
  result.m_endNewLayout = std::max(countBefore, m_builder.m_buildedCrosswords.size());
  return result;
}

void CrosswordBuildDriver::FilterEqualCrossword() {
  m_layoutTexts.clear();
  m_knownLayouts = 0;
  FilterNewLayouts(0);
}

void CrosswordBuildDriver::FilterNewLayouts(std::size_t from) {
  auto& layouts = m_builder.m_buildedCrosswords;
  // The known texts must be those of the layouts before `from`; if the list was changed from
  // outside, they are measured again.
  if (m_knownLayouts != from || from > layouts.size()) {
    m_layoutTexts.clear();
    m_knownLayouts = 0;
    from = 0;
  }
  std::size_t kept = from;
  for (std::size_t i = from; i < layouts.size(); ++i) {
    const std::string text = layouts[i] ? GetCrosswordHashString(*layouts[i]) : std::string();
    // Kept layouts are packed towards the front: texts A, B, A, C from index 0 leave A, B, C and
    // kept = 3. Since kept never passes i, no unread entry is overwritten.
    if (m_layoutTexts.insert(text).second) layouts[kept++] = std::move(layouts[i]);
  }
  layouts.resize(kept);
  m_knownLayouts = kept;
}

std::string BuildProgressText(std::size_t ordersLeft, std::int64_t elapsedMilliseconds) {
  // Integer division drops the remainder, so 1999 ms shows as 1.
  return "осталось - " + std::to_string(ordersLeft) + " прошло времени - " +
         std::to_string(elapsedMilliseconds / 1000) + "c.";
}
