#pragma once
// A build of every order of the chosen words, a bounded share of the work per step, so that the
// editor screen can run one step per frame and stay responsive. Orders are tried from the last
// generated to the first; layouts equal on the grid to an earlier one are dropped after each
// order. The layouts and their order are those of searching each order on its own
// (CrosswordBuilder::TryBuildCrossword) one after another, but orders with the same leading
// words share the layouts of those words (CrosswordPrefixLayouts), and every order below
// leading words that admit no layout is passed over at once. (On a field wider than that
// class handles, each order is searched by the builder on its own.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "editor/builder/CrosswordBuilder.h"
#include "editor/builder/CrosswordOrders.h"
#include "editor/builder/CrosswordPrefixLayouts.h"

class CrosswordBuildDriver {
 public:
  // At most this many orders are used per build.
  static constexpr std::size_t kMaxOrders = 100001;

  // What one step did. New layouts are m_buildedCrosswords[m_firstNewLayout .. m_endNewLayout).
  struct StepResult {
    bool m_searched = false;  // orders were searched
    bool m_finished = false;  // the build ended on this step
    std::size_t m_firstNewLayout = 0;
    std::size_t m_endNewLayout = 0;
  };

  // The search settings and the results; the screen empties m_builder.m_buildedCrosswords
  // before a build. Settings changed during a build hold for the orders not yet searched.
  CrosswordBuilder m_builder;
  bool m_inBuildProccess = false;
  bool m_inPauseProccess = false;
  // The orders a build uses (the first of the sequence), read when it starts.
  std::size_t m_maxOrders = kMaxOrders;
  // A step finishes at least one order, then goes on while it has tried fewer words on a
  // layout than this (a trial takes a few hundred nanoseconds, so some milliseconds per step
  // in a heavy build, under the editor's 10 ms frame); 0 makes every step finish one
  // order (or one group of orders passed over together).
  std::size_t m_stepTrialBudget = 5000;

  // Prepares the orders of wordsToUse (the first m_maxOrders of them) and starts a build.
  void StartBuildProccess(const std::vector<std::string>& wordsToUse);
  // Stops the build and forgets the orders left.
  void StopBuildProccess();
  // One step: nothing while idle or paused; ends the build (and logs the layout count) when no
  // order is left; else searches the next orders.
  StepResult BuildStep();
  // The orders not yet searched.
  std::size_t OrdersLeft() const { return m_ordersLeft; }
  // Removes every layout whose grid text equals that of an earlier one.
  void FilterEqualCrossword();

 private:
  // The walk over the tree of orders, from the last order to the first: per depth, the words
  // that may follow the prefix so far, with the sequence index of the first order below each.
  struct Followers {
    std::vector<int> m_words;
    std::vector<std::size_t> m_firstOrder;
    std::size_t m_left = 0;  // m_words[0 .. m_left) are still to visit, from the last
    // Every order below was searched (none past the orders a build uses, no settings changed
    // on the way), so the layouts left without a complete one are dead ends.
    bool m_searchedThrough = true;
  };

  // One move of the walk; returns whether it finished some orders.
  bool Advance();
  // Lays the orders of the prefix m_prefix, the last word just chosen (follower `follower` of
  // the prefix before it); firstOrder is the sequence index of its first order. Returns
  // whether orders were finished.
  bool Visit(std::size_t follower, std::size_t firstOrder);
  // The same for a field the shared layouts do not handle: whole orders go to the builder.
  bool SearchOnItsOwn(std::size_t firstOrder);
  void PushFollowers(std::size_t firstOrder);
  // Followers of a depth the walk left, with their room, empty.
  Followers TakeSpareFollowers();
  void EndWalk();
  CrosswordPrefixLayouts::Settings CurrentSettings() const;
  // Drops the layouts from index `from` on whose grid text is already known, remembering the
  // texts of those kept: each layout is measured once, when it is new.
  void FilterNewLayouts(std::size_t from);

  CrosswordOrderTree m_orders;
  CrosswordPrefixLayouts m_layouts;
  std::vector<int> m_prefix;
  std::vector<Followers> m_walk;  // m_walk[k]: the followers of m_prefix[0 .. k)
  std::vector<Followers> m_spareFollowers;
  std::size_t m_ordersLeft = 0;

  // Grid texts of m_builder.m_buildedCrosswords[0 .. m_knownLayouts).
  std::unordered_set<std::string> m_layoutTexts;
  std::size_t m_knownLayouts = 0;
};

// The progress line of a running build: orders left and whole seconds since the start.
std::string BuildProgressText(std::size_t ordersLeft, std::int64_t elapsedMilliseconds);
