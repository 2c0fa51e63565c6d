#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "CrosswordTestHelpers.h"
#include "editor/builder/CrosswordField.h"
#include "editor/builder/CrosswordPlacement.h"

namespace {

constexpr auto H = Globals::HORIZONTAL;
constexpr auto V = Globals::VERTICAL;

struct PlacedWord {
  const char* word;
  Globals::WORD_DIRECTION direction;
  int x, y;
};

// The six flags of a square as digits: place vertical, place horizontal, first horizontal,
// last horizontal, first vertical, last vertical.
std::string Flags(const CrosswordCell& c) {
  std::string s;
  for (bool f : {c.m_canPlaceVerticalSymbol, c.m_canPlaceHorizontalSymbol, c.m_canBeFirstHorizontalSymbol,
                 c.m_canBeLastHorizontalSymbol, c.m_canBeFirstVerticalSymbol, c.m_canBeLastVerticalSymbol})
    s += f ? '1' : '0';
  return s;
}

struct FlagCase {
  PlacedWord placed;
  bool canBeFirstLastLetter;
  int x, y;
  const char* flags;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.placed.word << " at " << c.placed.x << "," << c.placed.y << " switch " << c.canBeFirstLastLetter
      << ", square " << c.x << "," << c.y;
}

class PlacementFlagsTest : public CrosswordTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PlacementFlagsTest, PlacingAWordClearsTheFlagsAroundIt) {
  const FlagCase& c = GetParam();
  Globals::gCanBeFirstLastLetter = c.canBeFirstLastLetter;
  CrosswordField field(16);
  PlaceWordToCrosswordFiled(field, c.placed.word, c.placed.direction, c.placed.x, c.placed.y);
  EXPECT_EQ(Flags(*field.GetCell(c.x, c.y)), c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    AroundHorizontalAndVerticalWords, PlacementFlagsTest,
    ::testing::Values(
        // CAT across row 8 from column 8.
        FlagCase{{"CAT", H, 8, 8}, false, 9, 8, "100000"},   // its letter: no second horizontal, no ends
        FlagCase{{"CAT", H, 8, 8}, true, 10, 8, "101111"},   // with the switch, ends stay allowed
        FlagCase{{"CAT", H, 8, 8}, false, 9, 7, "101110"},   // above: no parallel word, no vertical end
        FlagCase{{"CAT", H, 8, 8}, false, 10, 9, "101101"},  // below: no parallel word, no vertical start
        FlagCase{{"CAT", H, 8, 8}, false, 7, 8, "001111"},   // before: nothing may lie there
        FlagCase{{"CAT", H, 8, 8}, false, 11, 8, "001111"},  // after
        FlagCase{{"CAT", H, 8, 8}, false, 7, 7, "111111"},   // diagonal contact is allowed
        FlagCase{{"CAT", H, 8, 8}, false, 11, 9, "111111"},
        // CAT down column 8 from row 8.
        FlagCase{{"CAT", V, 8, 8}, false, 8, 9, "010000"},
        FlagCase{{"CAT", V, 8, 8}, false, 7, 10, "011011"},  // left: no horizontal end
        FlagCase{{"CAT", V, 8, 8}, false, 9, 8, "010111"},   // right: no horizontal start
        FlagCase{{"CAT", V, 8, 8}, false, 8, 7, "001111"}, FlagCase{{"CAT", V, 8, 8}, false, 8, 11, "001111"},
        // At the border nothing outside the field is touched.
        FlagCase{{"CAT", H, 0, 0}, false, 0, 1, "101101"}, FlagCase{{"кот", H, 13, 15}, false, 15, 14, "101110"}));

struct TestCase {
  std::vector<PlacedWord> placed;
  bool canBeFirstLastLetter;
  PlacedWord tried;
  bool expected;
  int intersections;
};

void PrintTo(const TestCase& c, std::ostream* os) {
  *os << c.tried.word << (c.tried.direction == H ? " across at " : " down at ") << c.tried.x << "," << c.tried.y
      << " switch " << c.canBeFirstLastLetter;
}

class PlacementTestCase : public CrosswordTest, public ::testing::WithParamInterface<TestCase> {};

TEST_P(PlacementTestCase, TestAllowsOnlyStrictCrossings) {
  const TestCase& c = GetParam();
  Globals::gCanBeFirstLastLetter = c.canBeFirstLastLetter;
  CrosswordField field(16);
  for (const PlacedWord& p : c.placed) PlaceWordToCrosswordFiled(field, p.word, p.direction, p.x, p.y);
  int intersections = -1;
  EXPECT_EQ(IsCanPlaceWordToCrosswordFiled(field, c.tried.word, c.tried.direction, c.tried.x, c.tried.y, intersections),
            c.expected);
  EXPECT_EQ(intersections, c.intersections);
}

const std::vector<PlacedWord> kCat = {{"CAT", H, 8, 8}};
const std::vector<PlacedWord> kCatMast = {{"CAT", H, 8, 8}, {"MAST", V, 9, 7}};
const std::vector<PlacedWord> kKot = {{"кот", H, 8, 8}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTestCase,
    ::testing::Values(
        // The shared T would be TOP's first letter.
        TestCase{kCat, false, {"TOP", V, 10, 8}, false, 0}, TestCase{kCat, true, {"TOP", V, 10, 8}, true, 1},
        TestCase{kCat, false, {"TAN", V, 9, 7}, true, 1}, TestCase{kCat, false, {"TAN", V, 10, 8}, false, 0},
        TestCase{kCat, false, {"ACT", V, 8, 7}, true, 1},
        // Letters must agree exactly, and a word must cross something.
        TestCase{kCat, false, {"TaN", V, 9, 7}, false, 0}, TestCase{kCat, false, {"AT", H, 9, 5}, false, 0},
        TestCase{kCat, true, {"CAT", H, 8, 8}, false, 0},
        // Never the last row or column, never off the field.
        TestCase{kCat, true, {"AXXXXXX", V, 9, 8}, true, 1}, TestCase{kCat, true, {"AXXXXXXX", V, 9, 8}, false, 0},
        TestCase{{{"CAT", V, 8, 8}}, true, {"AXXXXXX", H, 8, 9}, true, 1},
        TestCase{{{"CAT", V, 8, 8}}, true, {"AXXXXXXX", H, 8, 9}, false, 0},
        TestCase{kCat, true, {"XXXXXXXXXA", V, 9, -1}, false, 0},
        // Side by side with CAT, crossing MAST's S.
        TestCase{kCatMast, true, {"ASK", H, 8, 9}, false, 0},
        // Crossing MAST's T in the middle, or beginning on it only with the switch.
        TestCase{kCatMast, false, {"STOP", H, 8, 10}, true, 1}, TestCase{kCatMast, false, {"TOE", H, 9, 10}, false, 0},
        TestCase{kCatMast, true, {"TOE", H, 9, 10}, true, 1},
        // Along MAST's own column.
        TestCase{kCatMast, true, {"TOE", V, 9, 10}, false, 0},
        // Cyrillic letters are single letters.
        TestCase{kKot, false, {"ток", V, 9, 7}, true, 1}, TestCase{kKot, false, {"кто", V, 10, 7}, true, 1},
        TestCase{kKot, false, {"ТОК", V, 9, 7}, false, 0}, TestCase{kKot, false, {"кто", V, 8, 8}, false, 0},
        TestCase{kKot, true, {"кто", V, 8, 8}, true, 1}));

}  // namespace

namespace {

// Starts at the far ends of int: no square is touched and nothing wraps round onto the field.
TEST_F(CrosswordTest, StartsFarOffTheFieldAreRefusedAndPlaceNothing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const std::pair<int, int> starts[] = {{kMax, 0}, {0, kMax}, {kMax, kMax}, {kMin, 0}, {0, kMin}, {kMax - 1, 5}};
  for (const auto& [x, y] : starts) {
    for (const auto direction : {H, V}) {
      SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
      CrosswordField field(16);
      PlaceWordToCrosswordFiled(field, "CAT", H, 0, 0);
      int intersections = -1;
      EXPECT_FALSE(IsCanPlaceWordToCrosswordFiled(field, "CAT", direction, x, y, intersections));
      EXPECT_EQ(intersections, 0);
      CrosswordField untouched(16);
      PlaceWordToCrosswordFiled(untouched, "CAT", direction, x, y);
      for (int cx = 0; cx < 16; ++cx)
        for (int cy = 0; cy < 16; ++cy) ASSERT_EQ(Flags(*untouched.GetCell(cx, cy)), "111111") << cx << " " << cy;
    }
  }
}

}  // namespace
