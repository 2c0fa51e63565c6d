// Seeded random draws: the same everywhere for a seed, exact at the ends of ranges.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/services/SeededRandom.h"

using namespace engine;

namespace {

std::vector<int> Draws(std::uint32_t seed, int count, int low, int high) {
  SeededRandom random(seed);
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Range(low, high));
  return values;
}

TEST(SeededRandomTest, ASeedGivesOneSequence) {
  EXPECT_EQ(Draws(7, 50, 0, 1000), Draws(7, 50, 0, 1000));
  EXPECT_NE(Draws(7, 50, 0, 1000), Draws(8, 50, 0, 1000));

  // The engine is the standard's mt19937: its first output for seed 5489 is fixed.
  SeededRandom standard(5489);
  EXPECT_EQ(standard.NextBits(), 3499211612u);
  // A power-of-two span takes the low bits of one draw, with no rejection: 0xD091BB5C & 0xFF.
  EXPECT_EQ(SeededRandom(5489).Range(0, 256), 0x5C);
  EXPECT_EQ(SeededRandom(5489).Range(100, 116), 100 + 0xC);
  // The rejection path (low four bits, draws of 10 and more skipped), checked against a
  // reference Mersenne Twister; a change here changes every seeded game.
  EXPECT_EQ(Draws(1, 8, 0, 10), (std::vector<int>{5, 8, 9, 5, 0, 0, 1, 7}));
}

TEST(SeededRandomTest, IntegerRangeEdges) {
  SeededRandom random(3);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(random.Range(5, 2), 5);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3) << "the end is excluded";
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(random.Range(9, 10), 9);
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(SeededRandomTest, FloatRangeStaysInsideBothEnds) {
  SeededRandom random(11);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    const float value = random.Range(0.25f, 0.75f);
    ASSERT_GE(value, 0.25f);
    ASSERT_LE(value, 0.75f);
    const float unit = random.Value();
    lowest = std::min(lowest, unit);
    highest = std::max(highest, unit);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  const float swapped = random.Range(3.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
}

}  // namespace
