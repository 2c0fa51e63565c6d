#pragma once
// A build of every order of the chosen words, one order per step, so that the editor screen
// can run one step per frame and stay responsive. Orders are tried from the last generated to
// the first; layouts equal on the grid to an earlier one are dropped after each step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/CrosswordBuilder.h"

class CrosswordBuildDriver {
 public:
  // At most this many orders are used per build.
  static constexpr std::size_t kMaxOrders = 100001;

  // What one step did. New layouts are m_buildedCrosswords[m_firstNewLayout .. m_endNewLayout).
  struct StepResult {
    bool m_searched = false;  // an order was searched
    bool m_finished = false;  // the build ended on this step
    std::size_t m_firstNewLayout = 0;
    std::size_t m_endNewLayout = 0;
  };

  // The search and its results; the screen empties m_builder.m_buildedCrosswords before a build.
  CrosswordBuilder m_builder;
  // The orders still to be tried; taken from the end.
  std::vector<std::vector<std::string>> m_allWordsCombination;
  bool m_inBuildProccess = false;
  bool m_inPauseProccess = false;

  // Prepares the orders of wordsToUse (the first kMaxOrders of them) and starts a build.
  void StartBuildProccess(const std::vector<std::string>& wordsToUse);
  // One step: nothing while idle or paused; ends the build (and logs the layout count) when no
  // order is left; else searches the last order, removes it and drops repeated layouts.
  StepResult BuildStep();
  // Removes every layout whose grid text equals that of an earlier one.
  void FilterEqualCrossword();

 private:
  // Drops the layouts from index `from` on whose grid text is already known, remembering the
  // texts of those kept: each layout is measured once, when it is new.
  void FilterNewLayouts(std::size_t from);

  // Grid texts of m_builder.m_buildedCrosswords[0 .. m_knownLayouts).
  std::unordered_set<std::string> m_layoutTexts;
  std::size_t m_knownLayouts = 0;
};

// The progress line of a running build: orders left and whole seconds since the start.
std::string BuildProgressText(std::size_t ordersLeft, std::int64_t elapsedMilliseconds);
