/*
 * Searches the word orders of a build in small steps, so that a caller can pause or show progress
 * between them. StartBuildProccess sets up the tree of orders, and each BuildStep calls Advance
 * until enough work is done. Advance walks the tree depth-first, from the last order to the first,
 * and Visit lays the leading words or collects the layouts of a whole order. Between moves m_walk
 * holds one entry more than m_prefix has words: the followers of each prefix, from the empty one
 * on.
 */
#include "editor/builder/CrosswordBuildDriver.h"

#include <algorithm>

#include "editor/builder/CrosswordLayout.h"
#include "platform/core/Log.h"
#include "shared/Globals.h"

void CrosswordBuildDriver::StartBuildProccess(const std::vector<std::string>& wordsToUse) {
  m_inBuildProccess = true;
  m_inPauseProccess = false;
  // The orders come before the layouts because CurrentSettings reads their words.
  m_orders = CrosswordOrderTree(wordsToUse, m_maxOrders);
  m_layouts.Start(CurrentSettings(), wordsToUse);
  m_layouts.KeepDeadEnds(true);
  EndWalk();
  // Set after EndWalk, which zeroes it.
  m_ordersLeft = m_orders.OrderCount();
  if (m_ordersLeft > 0) PushFollowers(0);
  m_layoutTexts.clear();
  // Layouts already in the builder's list are not cleared here; the count of 0 then differs from
  // the list's size, which makes the first filtering measure the whole list again.
  m_knownLayouts = 0;
}

void CrosswordBuildDriver::StopBuildProccess() {
  m_inBuildProccess = false;
  m_inPauseProccess = false;
  EndWalk();
}

CrosswordBuildDriver::StepResult CrosswordBuildDriver::BuildStep() {
  StepResult result;
  if (!m_inBuildProccess || m_inPauseProccess) return result;
  auto& layouts = m_builder.m_buildedCrosswords;
  // The step that searches the last order does not report the end; the next call finds no orders
  // left and does.
  if (m_ordersLeft == 0) {
    m_inBuildProccess = false;
    result.m_finished = true;
    engine::Log("Builded crosswords count = " + std::to_string(layouts.size()));
    return result;
  }

  // Settings changed since the last step hold from here on: the leading words are laid again.
  if (CurrentSettings() != m_layouts.GetSettings()) {
    // Start forgets the laid depths, so the current prefix is laid again word by word. The walk
    // keeps its place, and orders already finished are not searched again.
    m_layouts.Start(CurrentSettings(), m_orders.Words());
    for (int word : m_prefix) m_layouts.Extend(word);
    // What was found below these leading words held for the old settings.
    for (Followers& followers : m_walk) followers.m_searchedThrough = false;
  }
  const std::size_t countBefore = layouts.size();
  const std::size_t trialsBefore = m_layouts.TrialsMade();
  bool finishedOrders = false;
  while (m_ordersLeft > 0 && !m_walk.empty()) {
    // Past the cap an order of two or more words collects nothing: the rest need no search.
    if (m_orders.Words().size() > 1 && layouts.size() > CrosswordBuilder::kStopCollectingAfter) {
      EndWalk();
      break;
    }
    // Advance must stand on the left: the other way round, a true finishedOrders would skip the
    // call and the loop could spin without moving.
    finishedOrders = Advance() || finishedOrders;
    // The budget is tested only once an order has been finished, so each step makes progress
    // however small the budget is.
    if (finishedOrders && m_layouts.TrialsMade() - trialsBefore >= m_stepTrialBudget) break;
  }
  if (m_ordersLeft == 0 || m_walk.empty()) EndWalk();
  result.m_searched = true;
  // Earlier layouts were already distinct, so only new ones can have gone.
  result.m_firstNewLayout = countBefore;
  // With 10 layouts before the step and 13 after it, the new ones are 10 up to 13. The maximum
  // keeps the range from ending before it starts if the list has shrunk.
  result.m_endNewLayout = std::max(countBefore, layouts.size());
  return result;
}

// Makes one move of the walk: leaves a prefix whose followers are used up, or visits its next
// follower. Returns true only if orders were finished. The reference to the top entry must not be
// used after Visit, which may add to m_walk and so move its entries.
bool CrosswordBuildDriver::Advance() {
  Followers& top = m_walk.back();
  if (top.m_left == 0) {
    const bool searchedThrough = top.m_searchedThrough;
    m_spareFollowers.push_back(std::move(top));
    m_walk.pop_back();
    // A prefix is searched through only if everything below it was, so a gap is passed up to its
    // parent.
    if (!searchedThrough && !m_walk.empty()) m_walk.back().m_searchedThrough = false;
    if (!m_prefix.empty()) {
      if (m_layouts.Depth() == m_prefix.size()) m_layouts.Retire(searchedThrough);
      m_prefix.pop_back();
      m_layouts.Truncate(m_prefix.size());
    }
    return false;
  }
  // Followers are taken from the last to the first, which lets m_ordersLeft simply become the
  // index of the first order just dealt with.
  const std::size_t next = --top.m_left;
  const std::size_t firstOrder = top.m_firstOrder[next];
  if (firstOrder >= m_orders.Limit()) {  // past the orders a build uses
    top.m_searchedThrough = false;
    return false;
  }
  m_prefix.push_back(top.m_words[next]);
  return Visit(next, firstOrder);
}

// Either goes deeper, leaving the word in m_prefix and adding an entry to m_walk, or takes the
// word off again; both keep the two in step.
bool CrosswordBuildDriver::Visit(std::size_t follower, std::size_t firstOrder) {
  const auto leave = [&] {
    m_prefix.pop_back();
    m_layouts.Truncate(m_prefix.size());
  };
  if (m_orders.OrdersBelow(m_prefix) == 0) {
    leave();
    return false;
  }
  if (!CrosswordPrefixLayouts::Handles(m_layouts.GetSettings())) return SearchOnItsOwn(firstOrder);
  m_layouts.Truncate(m_prefix.size() - 1);
  if (!m_orders.IsWholeOrder(m_prefix)) {
    if (m_layouts.Lay(follower, m_prefix.back()) > 0) {
      PushFollowers(firstOrder);
      return false;
    }
    // No layout of these leading words, so none of any order that begins with them.
    m_ordersLeft = firstOrder;
    leave();
    return true;
  }

  // A whole order: its layouts in the order the builder finds them, up to where the builder
  // stops collecting (it counts the layouts held before the order, then each one it finds).
  auto& layouts = m_builder.m_buildedCrosswords;
  const std::size_t countBefore = layouts.size();
  std::size_t enough = SIZE_MAX;
  if (m_prefix.size() > 1) {
    const std::size_t cap = CrosswordBuilder::kStopCollectingAfter;
    // One more than the cap is let in, because collecting stops only above it: with a cap of 100
    // and 98 layouts held, 3 are taken. An order of a single word has no such limit.
    enough = countBefore > cap ? 0 : cap + 1 - countBefore;
  }
  const std::size_t found = enough == 0 ? 0 : std::min(enough, m_layouts.Lay(follower, m_prefix.back()));
  if (found > 0) m_layouts.MarkDeepestComplete();
  // Equal counts mean the known texts describe the present list, so a repeated layout is dropped
  // before it is made. Otherwise all are made and FilterNewLayouts measures the list afresh.
  if (m_knownLayouts == countBefore) {
    // Only layouts with a new grid text are made.
    for (std::size_t i = 0; i < found; ++i)
      if (m_layoutTexts.insert(m_layouts.LayoutText(i)).second) layouts.push_back(m_layouts.MakeLayout(i));
    m_knownLayouts = layouts.size();
  } else {
    for (std::size_t i = 0; i < found; ++i) layouts.push_back(m_layouts.MakeLayout(i));
    if (layouts.size() > countBefore) FilterNewLayouts(countBefore);
  }
  m_ordersLeft = firstOrder;
  leave();
  return true;
}

// Used for settings the shared prefix lists do not handle: walks down without laying anything and
// gives each whole order to the builder.
bool CrosswordBuildDriver::SearchOnItsOwn(std::size_t firstOrder) {
  if (!m_orders.IsWholeOrder(m_prefix)) {
    PushFollowers(firstOrder);
    return false;
  }
  std::vector<std::string> order;
  for (int word : m_prefix) order.push_back(m_orders.Words()[static_cast<std::size_t>(word)]);
  const std::size_t countBefore = m_builder.m_buildedCrosswords.size();
  m_builder.TryBuildCrossword(nullptr, std::move(order), nullptr, Globals::HORIZONTAL);
  if (m_builder.m_buildedCrosswords.size() > countBefore) FilterNewLayouts(countBefore);
  m_ordersLeft = firstOrder;
  m_prefix.pop_back();
  return true;
}

void CrosswordBuildDriver::PushFollowers(std::size_t firstOrder) {
  Followers followers = TakeSpareFollowers();
  m_orders.Followers(m_prefix, followers.m_words);
  std::size_t first = firstOrder;
  for (int word : followers.m_words) {
    // Each follower gets the index of its first order: with 2 orders below each of three
    // followers, 0, 2 and 4. The sum is held at one past the limit, enough to mark the rest as
    // unused.
    followers.m_firstOrder.push_back(first);
    m_prefix.push_back(word);
    first = std::min(m_orders.Limit() + 1, first + m_orders.OrdersBelow(m_prefix));
    m_prefix.pop_back();
  }
  followers.m_left = followers.m_words.size();
  // Must come before the move below, which empties the word list.
  if (CrosswordPrefixLayouts::Handles(m_layouts.GetSettings())) m_layouts.Stage(followers.m_words);
  m_walk.push_back(std::move(followers));
}

// Reuses the vectors of a finished entry to save allocations; each field has to be reset here, as
// the old values are still in it.
CrosswordBuildDriver::Followers CrosswordBuildDriver::TakeSpareFollowers() {
  if (m_spareFollowers.empty()) return {};
  Followers followers = std::move(m_spareFollowers.back());
  m_spareFollowers.pop_back();
  followers.m_words.clear();
  followers.m_firstOrder.clear();
  followers.m_left = 0;
  followers.m_searchedThrough = true;
  return followers;
}

void CrosswordBuildDriver::EndWalk() {
  for (Followers& followers : m_walk) m_spareFollowers.push_back(std::move(followers));
  m_walk.clear();
  m_prefix.clear();
  m_layouts.Truncate(0);
  m_ordersLeft = 0;
}

CrosswordPrefixLayouts::Settings CrosswordBuildDriver::CurrentSettings() const {
  CrosswordPrefixLayouts::Settings settings;
  settings.m_fieldSize = m_builder.m_crosswrodFieldSize;
  settings.m_sizeLimitEnabled = m_builder.m_sizeLimitEnabled;
  settings.m_xSizeLimit = m_builder.m_crosswordXSixeLimit;
  settings.m_ySizeLimit = m_builder.m_crosswordYSixeLimit;
  settings.m_canBeFirstLastLetter = m_builder.m_canBeFirstLastLetter.value_or(Globals::gCanBeFirstLastLetter);
  return CrosswordPrefixLayouts::WideEnoughFor(settings, m_orders.Words());
}

void CrosswordBuildDriver::FilterEqualCrossword() {
  m_layoutTexts.clear();
  m_knownLayouts = 0;
  FilterNewLayouts(0);
}

// Keeps the first layout of each text from `from` on and closes the gaps in order: texts A, B, A,
// C leave A, B, C.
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
    if (m_layoutTexts.insert(text).second) layouts[kept++] = std::move(layouts[i]);
  }
  layouts.resize(kept);
  m_knownLayouts = kept;
}

std::string BuildProgressText(std::size_t ordersLeft, std::int64_t elapsedMilliseconds) {
  // Whole seconds, rounded down: 12999 milliseconds show as 12.
  return "осталось - " + std::to_string(ordersLeft) + " прошло времени - " +
         std::to_string(elapsedMilliseconds / 1000) + "c.";
}
