#include <gtest/gtest.h>

#include <set>

#include "CrosswordTestHelpers.h"
#include "editor/CrosswordBuildDriver.h"
#include "editor/CrosswordLayout.h"
#include "editor/CrosswordOrders.h"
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
  ASSERT_EQ(driver.m_allWordsCombination.size(), CrosswordBuildDriver::kMaxOrders);
  EXPECT_EQ(driver.m_allWordsCombination.front(), nine);
  EXPECT_EQ(driver.m_allWordsCombination.back().front(), "c");
}

TEST_F(CrosswordBuildTest, StepsTryTheOrdersFromTheLastAndReportNewLayouts) {
  Globals::gCanBeFirstLastLetter = true;
  CrosswordBuildDriver driver;
  driver.StartBuildProccess({"палатка", "лапка", "плата"});
  EXPECT_TRUE(driver.m_inBuildProccess);
  EXPECT_FALSE(driver.m_inPauseProccess);
  ASSERT_EQ(driver.m_allWordsCombination.size(), 6u);

  const auto first = driver.BuildStep();
  EXPECT_TRUE(first.m_searched);
  EXPECT_EQ(driver.m_allWordsCombination, (Orders{{"палатка", "лапка", "плата"},
                                                  {"палатка", "плата", "лапка"},
                                                  {"лапка", "палатка", "плата"},
                                                  {"лапка", "плата", "палатка"},
                                                  {"плата", "палатка", "лапка"}}));
  EXPECT_EQ(BuildProgressText(driver.m_allWordsCombination.size(), 999), "осталось - 5 прошло времени - 0c.");
  EXPECT_EQ(first.m_firstNewLayout, 0u);
  EXPECT_EQ(first.m_endNewLayout, driver.m_builder.m_buildedCrosswords.size());
  // The order searched first is the last one generated: плата, лапка, палатка.
  ASSERT_FALSE(driver.m_builder.m_buildedCrosswords.empty());
  for (const auto& layout : driver.m_builder.m_buildedCrosswords) EXPECT_EQ((*layout)[0]->m_word, "плата");

  // Paused: nothing moves.
  driver.m_inPauseProccess = true;
  const auto paused = driver.BuildStep();
  EXPECT_FALSE(paused.m_searched);
  EXPECT_EQ(driver.m_allWordsCombination.size(), 5u);
  driver.m_inPauseProccess = false;

  std::size_t count = driver.m_builder.m_buildedCrosswords.size();
  while (!driver.m_allWordsCombination.empty()) {
    const auto step = driver.BuildStep();
    EXPECT_EQ(step.m_firstNewLayout, count);
    count = driver.m_builder.m_buildedCrosswords.size();
    EXPECT_EQ(step.m_endNewLayout, count);
  }
  EXPECT_TRUE(driver.m_inBuildProccess);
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

}  // namespace
