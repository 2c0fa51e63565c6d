#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "CrosswordTestHelpers.h"
#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuildDriver.h"
#include "editor/builder/CrosswordLayout.h"
#include "editor/builder/CrosswordOrders.h"
#include "platform/core/Log.h"

namespace {

constexpr auto H = Globals::HORIZONTAL;
constexpr auto V = Globals::VERTICAL;
using Orders = std::vector<std::vector<std::string>>;

using CrosswordBuildTest = CrosswordTest;

struct OrdersCase {
  std::vector<std::string> words;
  Orders orders;
};

class BuildAllCombinationsTest : public CrosswordTest, public ::testing::WithParamInterface<OrdersCase> {};

TEST_P(BuildAllCombinationsTest, ListsEveryOrderFirstWordSlowest) {
  std::vector<std::string> awithout;
  EXPECT_EQ(BuildAllCombinations(GetParam().words, awithout), GetParam().orders);
  EXPECT_TRUE(awithout.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Words, BuildAllCombinationsTest,
    ::testing::Values(
        OrdersCase{{}, {}}, OrdersCase{{"A"}, {{"A"}}},
        OrdersCase{
            {"A", "B", "C"},
            {{"A", "B", "C"}, {"A", "C", "B"}, {"B", "A", "C"}, {"B", "C", "A"}, {"C", "A", "B"}, {"C", "B", "A"}}},
        // A repeated word leads twice but never follows itself.
        OrdersCase{{"A", "A", "B"}, {{"A", "B"}, {"A", "B"}, {"B", "A"}}}, OrdersCase{{"A", "A"}, {}}));

TEST_F(CrosswordBuildTest, OrdersStopAtTheLimitKeepingTheSequence) {
  const std::vector<std::string> abcd = {"A", "B", "C", "D"};
  std::vector<std::string> awithout;
  const Orders all = BuildAllCombinations(abcd, awithout);
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(BuildCombinationsUpTo(abcd, 7), Orders(all.begin(), all.begin() + 7));
  EXPECT_EQ(BuildCombinationsUpTo(abcd, 100), all);
  EXPECT_TRUE(BuildCombinationsUpTo(abcd, 0).empty());

  // Nine words have 362880 orders; a build takes the first 100001, which begin with the
  // first three words (8! = 40320 orders each).
  CrosswordBuildDriver driver;
  const std::vector<std::string> nine = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  driver.StartBuildProccess(nine);
  EXPECT_EQ(driver.OrdersLeft(), CrosswordBuildDriver::kMaxOrders);
  const CrosswordOrderTree tree(nine, CrosswordBuildDriver::kMaxOrders);
  EXPECT_EQ(tree.OrdersBelow({0}), 40320u);
  EXPECT_EQ(tree.OrdersBelow({}), CrosswordBuildDriver::kMaxOrders + 1) << "counts stop past the limit";
}

// Every whole order of the tree, walked as a build walks it (from the last order), must be
// the sequence of BuildCombinationsUpTo backwards.
void CollectOrdersBackwards(const CrosswordOrderTree& tree, std::vector<int>& prefix, std::size_t first, Orders& out) {
  const std::vector<int> followers = tree.Followers(prefix);
  std::vector<std::size_t> starts;
  for (int word : followers) {
    starts.push_back(first);
    prefix.push_back(word);
    first += tree.OrdersBelow(prefix);
    prefix.pop_back();
  }
  for (std::size_t i = followers.size(); i-- > 0;) {
    if (starts[i] >= tree.Limit()) continue;
    prefix.push_back(followers[i]);
    if (tree.IsWholeOrder(prefix)) {
      std::vector<std::string> order;
      for (int word : prefix) order.push_back(tree.Words()[static_cast<std::size_t>(word)]);
      out.push_back(order);
    } else if (tree.OrdersBelow(prefix) > 0) {
      CollectOrdersBackwards(tree, prefix, starts[i], out);
    }
    prefix.pop_back();
  }
}

TEST_F(CrosswordBuildTest, TheOrderTreeHoldsTheSequenceOfOrders) {
  const std::vector<std::vector<std::string>> lists = {
      {}, {"A"}, {"A", "A"}, {"A", "B", "C"}, {"A", "A", "B"}, {"A", "B", "A", "C"}, {"A", "B", "C", "D", "E"}};
  for (const auto& words : lists) {
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{50}, std::size_t{1000}}) {
      Orders expected = BuildCombinationsUpTo(words, limit);
      std::reverse(expected.begin(), expected.end());
      const CrosswordOrderTree tree(words, limit);
      Orders walked;
      std::vector<int> prefix;
      CollectOrdersBackwards(tree, prefix, 0, walked);
      EXPECT_EQ(walked, expected) << words.size() << " words, limit " << limit;
      EXPECT_EQ(tree.OrderCount(), expected.size());
    }
  }
}

TEST_F(CrosswordBuildTest, StepsTryTheOrdersFromTheLastAndReportNewLayouts) {
  Globals::gCanBeFirstLastLetter = true;
  CrosswordBuildDriver driver;
  driver.m_stepTrialBudget = 0;  // one order a step
  driver.StartBuildProccess({"палатка", "лапка", "плата"});
  EXPECT_TRUE(driver.m_inBuildProccess);
  EXPECT_FALSE(driver.m_inPauseProccess);
  ASSERT_EQ(driver.OrdersLeft(), 6u);

  const auto first = driver.BuildStep();
  EXPECT_TRUE(first.m_searched);
  EXPECT_EQ(driver.OrdersLeft(), 5u);
  EXPECT_EQ(BuildProgressText(driver.OrdersLeft(), 999), "осталось - 5 прошло времени - 0c.");
  EXPECT_EQ(first.m_firstNewLayout, 0u);
  EXPECT_EQ(first.m_endNewLayout, driver.m_builder.m_buildedCrosswords.size());
  // The order searched first is the last one generated: плата, лапка, палатка.
  ASSERT_FALSE(driver.m_builder.m_buildedCrosswords.empty());
  for (const auto& layout : driver.m_builder.m_buildedCrosswords) EXPECT_EQ((*layout)[0]->m_word, "плата");

  // Paused: nothing moves.
  driver.m_inPauseProccess = true;
  const auto paused = driver.BuildStep();
  EXPECT_FALSE(paused.m_searched);
  EXPECT_EQ(driver.OrdersLeft(), 5u);
  driver.m_inPauseProccess = false;

  std::size_t count = driver.m_builder.m_buildedCrosswords.size();
  std::size_t left = driver.OrdersLeft();
  while (driver.OrdersLeft() > 0) {
    const auto step = driver.BuildStep();
    EXPECT_EQ(step.m_firstNewLayout, count);
    count = driver.m_builder.m_buildedCrosswords.size();
    EXPECT_EQ(step.m_endNewLayout, count);
    EXPECT_EQ(driver.OrdersLeft(), left - 1) << "one order a step";
    left = driver.OrdersLeft();
  }
  EXPECT_TRUE(driver.m_inBuildProccess) << "the build ends on the step after the last order";
  EXPECT_TRUE(driver.BuildStep().m_finished);

  // With the default budget a step takes as many orders as fit in it.
  driver.m_builder.m_buildedCrosswords.clear();
  driver.m_stepTrialBudget = CrosswordBuildDriver().m_stepTrialBudget;
  driver.StartBuildProccess({"палатка", "лапка", "плата"});
  driver.BuildStep();
  EXPECT_EQ(driver.OrdersLeft(), 0u);
  EXPECT_EQ(driver.m_builder.m_buildedCrosswords.size(), count);
}

// A nine-letter board's word is wider than the 8 x 7 limit: with the limit on it still lies
// across, on a grid as wide as the word and no taller than the limit.
TEST_F(CrosswordBuildTest, TheSizeLimitWidensForAWordLongerThanIt) {
  CrosswordBuildDriver driver;
  driver.StartBuildProccess({"стремянка", "мастер", "смена", "стая"});
  while (driver.m_inBuildProccess) driver.BuildStep();
  ASSERT_FALSE(driver.m_builder.m_buildedCrosswords.empty());
  for (const auto& layout : driver.m_builder.m_buildedCrosswords) {
    int width = 0, height = 0;
    CalcCrosswordSize(*layout, width, height);
    EXPECT_EQ(width, 9) << GetCrosswordHashString(*layout);
    EXPECT_LE(height, 7) << GetCrosswordHashString(*layout);
  }
}

TEST_F(CrosswordBuildTest, ALayoutFoundAgainInALaterOrderIsKeptOnce) {
  // Three words across-down-across give the same grid from both ends of the order.
  Globals::gCanBeFirstLastLetter = true;
  const std::vector<std::string> words = {"палатка", "лапка", "плата"};
  std::size_t foundPerOrder = 0;
  for (const auto& order : BuildCombinationsUpTo(words, 10)) {
    CrosswordBuilder alone;
    alone.TryBuildCrossword(nullptr, order, nullptr, H);
    foundPerOrder += alone.m_buildedCrosswords.size();
  }

  CrosswordBuildDriver driver;
  driver.StartBuildProccess(words);
  while (driver.m_inBuildProccess) driver.BuildStep();
  std::set<std::string> texts;
  for (const auto& layout : driver.m_builder.m_buildedCrosswords) texts.insert(GetCrosswordHashString(*layout));
  EXPECT_EQ(texts.size(), driver.m_builder.m_buildedCrosswords.size());
  EXPECT_LT(driver.m_builder.m_buildedCrosswords.size(), foundPerOrder);
  EXPECT_FALSE(driver.m_builder.m_buildedCrosswords.empty());
}

TEST_F(CrosswordBuildTest, FilterKeepsTheFirstOfEqualLayoutsInOrder) {
  CrosswordBuildDriver driver;
  auto& layouts = driver.m_builder.m_buildedCrosswords;
  const auto a = MakeLayout({{8, 8, "CAT", H}, {9, 7, "TAN", V}});
  const auto b = MakeLayout({{8, 8, "CAT", H}, {10, 8, "TOP", V}});
  const auto c = MakeLayout({{9, 7, "TAN", V}, {8, 8, "CAT", H}});  // a, listed the other way
  const auto d = MakeLayout({{3, 3, "CAT", H}, {5, 3, "TOP", V}});  // b, shifted
  const auto e = MakeLayout({{8, 8, "DOG", H}, {9, 7, "COT", V}});
  layouts = {a, b, c, d, e, a};
  driver.FilterEqualCrossword();
  EXPECT_EQ(layouts, (std::vector<std::shared_ptr<CrosswordList>>{a, b, e}));
}

TEST_F(CrosswordBuildTest, FilterKeepsLayoutsOfOtherShapesWhoseSquaresReadAlike) {
  // Three columns of two squares and two columns of three, both read "0C", "OA", "0T" in turn.
  CrosswordBuildDriver driver;
  auto& layouts = driver.m_builder.m_buildedCrosswords;
  const auto wide = MakeLayout({{0, 1, "CAT", H}, {1, 0, "OA", V}});
  const auto tall = MakeLayout({{0, 1, "CO", V}, {0, 2, "OT", H}, {1, 0, "A", H}});
  layouts = {wide, tall};
  driver.FilterEqualCrossword();
  EXPECT_EQ(layouts, (std::vector<std::shared_ptr<CrosswordList>>{wide, tall}));
}

TEST_F(CrosswordBuildTest, OneWordBuildsOneLayoutThenEndsWithTheCountInTheLog) {
  engine::MemoryLogSink log;
  engine::ILogSink* previous = engine::SetLogSink(&log);
  CrosswordBuildDriver driver;
  driver.StartBuildProccess({"кот"});
  const auto first = driver.BuildStep();
  EXPECT_TRUE(first.m_searched);
  EXPECT_EQ(driver.m_builder.m_buildedCrosswords.size(), 1u);
  EXPECT_TRUE(driver.m_inBuildProccess);
  const auto last = driver.BuildStep();
  EXPECT_TRUE(last.m_finished);
  EXPECT_FALSE(driver.m_inBuildProccess);
  EXPECT_TRUE(log.Contains("Builded crosswords count = 1"));
  EXPECT_FALSE(driver.BuildStep().m_searched);  // idle
  engine::SetLogSink(previous);
}

TEST_F(CrosswordBuildTest, ALongBuildKeepsFewFields) {
  Globals::gCanBeFirstLastLetter = true;
  const std::vector<std::string> words = {"палатка", "лапка", "плата", "палка", "тапка"};
  CrosswordBuildDriver driver;
  driver.m_builder.m_sizeLimitEnabled = false;
  // A field wider than the shared layouts handle: the builder searches with its own fields.
  driver.m_builder.m_crosswrodFieldSize = 20;
  driver.StartBuildProccess(words);
  while (driver.m_inBuildProccess) {
    driver.BuildStep();
    // After a step every field is free again, and never more than one per word was needed.
    ASSERT_TRUE(driver.m_builder.m_fieldPool.m_crosswordFiledsUsedPool.empty());
    ASSERT_LE(driver.m_builder.m_fieldPool.m_crosswordFiledsFreePool.size(), words.size());
    // Emptying the results keeps every order's search a full one.
    driver.m_builder.m_buildedCrosswords.clear();
  }
}

// The build as first written, the yardstick of the shared one: every order searched on its own
// by the builder, from the last order to the first, repeats dropped after each order.
// With switchAfter, the first/last-letter rule turns over after that many orders.
std::vector<std::string> BuildOrderByOrder(const std::vector<std::string>& words, const CrosswordBuilder& settings,
                                           std::size_t maxOrders, std::size_t switchAfter = SIZE_MAX) {
  CrosswordBuilder builder;
  builder.m_sizeLimitEnabled = settings.m_sizeLimitEnabled;
  builder.m_canBeFirstLastLetter = settings.m_canBeFirstLastLetter;
  builder.m_crosswrodFieldSize = settings.m_crosswrodFieldSize;
  Orders orders = BuildCombinationsUpTo(words, maxOrders);
  std::set<std::string> seen;
  auto& layouts = builder.m_buildedCrosswords;
  for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
    if (static_cast<std::size_t>(order - orders.rbegin()) == switchAfter)
      builder.m_canBeFirstLastLetter = !builder.m_canBeFirstLastLetter.value_or(false);
    const std::size_t before = layouts.size();
    builder.TryBuildCrossword(nullptr, *order, nullptr, H);
    std::size_t kept = before;
    for (std::size_t i = before; i < layouts.size(); ++i)
      if (seen.insert(GetCrosswordHashString(*layouts[i])).second) layouts[kept++] = layouts[i];
    layouts.resize(kept);
  }
  std::vector<std::string> texts;
  for (const auto& layout : layouts) texts.push_back(LevelFile::GetCrosswordSerializationStr(*layout));
  return texts;
}

TEST_F(CrosswordBuildTest, ARuleChangedDuringABuildHoldsForTheOrdersLeft) {
  const std::vector<std::string> words = {"taste", "state", "least", "latest", "late", "set"};
  // After 15 orders under the strict rule, leading words whose last order was searched under
  // it are left under the looser one: what was learnt of their layouts no longer holds.
  for (const auto& [loose, steps] : {std::pair{false, 15}, std::pair{false, 40}, std::pair{true, 40}}) {
    CrosswordBuildDriver driver;
    driver.m_stepTrialBudget = 0;
    driver.m_builder.m_canBeFirstLastLetter = loose;
    driver.StartBuildProccess(words);
    for (int step = 0; step < steps; ++step) driver.BuildStep();
    const std::size_t searched = 720 - driver.OrdersLeft();
    driver.m_builder.m_canBeFirstLastLetter = !loose;
    while (driver.m_inBuildProccess) driver.BuildStep();

    CrosswordBuilder settings;
    settings.m_canBeFirstLastLetter = loose;
    std::vector<std::string> texts;
    for (const auto& layout : driver.m_builder.m_buildedCrosswords)
      texts.push_back(LevelFile::GetCrosswordSerializationStr(*layout));
    EXPECT_EQ(texts, BuildOrderByOrder(words, settings, CrosswordBuildDriver::kMaxOrders, searched))
        << "switched after " << searched << " orders";
  }
}

struct SharedBuildCase {
  const char* name;
  std::vector<std::string> words;
  bool canBeFirstLastLetter = false;
  bool sizeLimitEnabled = true;
  std::size_t maxOrders = CrosswordBuildDriver::kMaxOrders;
  int fieldSize = 16;
};

void PrintTo(const SharedBuildCase& c, std::ostream* out) { *out << c.name; }

class SharedBuildTest : public CrosswordTest, public ::testing::WithParamInterface<SharedBuildCase> {};

TEST_P(SharedBuildTest, FindsTheLayoutsOfTheOrderByOrderBuildInTheSameOrder) {
  const SharedBuildCase& c = GetParam();
  CrosswordBuildDriver driver;
  driver.m_builder.m_sizeLimitEnabled = c.sizeLimitEnabled;
  driver.m_builder.m_canBeFirstLastLetter = c.canBeFirstLastLetter;
  driver.m_maxOrders = c.maxOrders;
  driver.m_builder.m_crosswrodFieldSize = c.fieldSize;
  const std::vector<std::string> expected = BuildOrderByOrder(c.words, driver.m_builder, c.maxOrders);

  for (std::size_t budget : {std::size_t{0}, std::size_t{30}, std::size_t{5000}}) {
    driver.m_builder.m_buildedCrosswords.clear();
    driver.m_stepTrialBudget = budget;
    driver.StartBuildProccess(c.words);
    std::vector<std::string> texts;
    for (int steps = 0; driver.m_inBuildProccess && steps < 200000; ++steps) {
      const auto step = driver.BuildStep();
      // What a step reports as new is what the screen draws: together, every layout once.
      for (std::size_t i = step.m_firstNewLayout; i < step.m_endNewLayout; ++i)
        texts.push_back(LevelFile::GetCrosswordSerializationStr(*driver.m_builder.m_buildedCrosswords[i]));
    }
    EXPECT_FALSE(driver.m_inBuildProccess);
    EXPECT_EQ(texts, expected) << c.name << ", step budget " << budget;
  }
}

// Three to nine words of both languages (words of shipped levels): builds with no layout, a
// few, many, and past the cap of collected layouts; a repeated word; a cut sequence of orders.
INSTANTIATE_TEST_SUITE_P(
    WordSets, SharedBuildTest,
    ::testing::Values(
        SharedBuildCase{"kot", {"кот", "ток", "кто"}, true}, SharedBuildCase{"kot strict", {"кот", "ток", "кто"}},
        SharedBuildCase{"repeated word", {"кот", "ток", "кот"}, true},
        SharedBuildCase{"price", {"price", "rice", "ice", "pie"}},
        SharedBuildCase{"nora", {"nora", "район", "рой"}, true},
        SharedBuildCase{"lapka", {"палатка", "лапка", "плата", "палка", "тапка"}},
        SharedBuildCase{"lapka loose", {"палатка", "лапка", "плата", "палка", "тапка"}, true},
        SharedBuildCase{"lapka unlimited", {"палатка", "лапка", "плата", "палка", "тапка"}, true, false},
        // Words at the field's edges: a small field, and one wider than the shared layouts handle.
        SharedBuildCase{"lapka small field",
                        {"палатка", "лапка", "плата", "палка", "тапка"},
                        true,
                        false,
                        CrosswordBuildDriver::kMaxOrders,
                        11},
        SharedBuildCase{"lapka wide field",
                        {"палатка", "лапка", "плата", "палка", "тапка"},
                        true,
                        false,
                        CrosswordBuildDriver::kMaxOrders,
                        20},
        SharedBuildCase{"taste", {"taste", "state", "least", "latest", "late", "set"}},
        SharedBuildCase{"taste loose", {"taste", "state", "least", "latest", "late", "set"}, true},
        SharedBuildCase{"shokolad", {"школа", "шоколад", "лодка", "кол", "клад", "шок"}, true},
        SharedBuildCase{"element", {"meet", "lent", "ten", "melt", "net", "element", "met"}},
        SharedBuildCase{"element loose", {"meet", "lent", "ten", "melt", "net", "element", "met"}, true},
        SharedBuildCase{"skandal", {"клад", "ласка", "скала", "сад", "склад", "скандал", "канал"}},
        SharedBuildCase{"painful", {"final", "flip", "pin", "painful", "nail", "plan", "plain", "fun"}},
        SharedBuildCase{"painful loose", {"final", "flip", "pin", "painful", "nail", "plan", "plain", "fun"}, true},
        SharedBuildCase{"uchastok", {"стук", "участок", "куча", "скотч", "тучка", "туча", "сок", "точка"}},
        // Eight words of shipped levels that no strict layout holds: with the size limit every
        // order dies in its sixth or seventh word, without it some orders complete; and with
        // the looser rule some orders complete.
        SharedBuildCase{"officer", {"fire", "officer", "rice", "offer", "off", "ice", "force", "office"}},
        SharedBuildCase{
            "officer unlimited", {"fire", "officer", "rice", "offer", "off", "ice", "force", "office"}, false, false},
        SharedBuildCase{"quietly", {"yet", "lie", "quietly", "quite", "quiet", "quit", "tie", "tile"}},
        SharedBuildCase{"quietly loose", {"yet", "lie", "quietly", "quite", "quiet", "quit", "tie", "tile"}, true},
        // Past the cap of collected layouts with the looser rule.
        SharedBuildCase{"strong loose", {"strong", "sort", "song", "torn", "son", "got"}, true},
        // The cap is reached in an order that meets again layouts other leading orders reached:
        // those with a complete layout below them must still be laid, as their repeats count
        // towards the cap before the duplicates go.
        SharedBuildCase{"wizard loose", {"draw", "wizard", "air", "raid", "aid", "ward"}, true},
        // Sequences cut inside the orders of a leading word, deep below it.
        SharedBuildCase{"taste, cut", {"taste", "state", "least", "latest", "late", "set"}, false, true, 490},
        SharedBuildCase{
            "element loose, cut", {"meet", "lent", "ten", "melt", "net", "element", "met"}, true, true, 3001},
        SharedBuildCase{"nine words, cut",
                        {"primary", "map", "marry", "may", "army", "rip", "pair", "par", "ram"},
                        true,
                        true,
                        3000}),
    [](const ::testing::TestParamInfo<SharedBuildCase>& test) {
      std::string name;
      for (char c : std::string(test.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
