#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "CrosswordTestHelpers.h"
#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordLayout.h"
#include "platform/text/Utf8.h"

namespace {

constexpr auto H = Globals::HORIZONTAL;
constexpr auto V = Globals::VERTICAL;

using CrosswordLayoutTest = CrosswordTest;

struct SizeCase {
  std::vector<std::tuple<int, int, std::string, Globals::WORD_DIRECTION>> words;
  int sizeX, sizeY;
};

class CalcCrosswordSizeTest : public CrosswordTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CalcCrosswordSizeTest, MeasuresWidthAndHeight) {
  const SizeCase& c = GetParam();
  const auto layout = MakeLayout(c.words);
  int sizeX = -1, sizeY = -1;
  CalcCrosswordSize(*layout, sizeX, sizeY);
  EXPECT_EQ(sizeX, c.sizeX);
  EXPECT_EQ(sizeY, c.sizeY);
  // The builder measures through word spans; both agree.
  std::vector<CrosswordWordSpan> spans;
  for (const auto& w : *layout) spans.push_back({w->m_x, w->m_y, w->Length(), w->m_direction});
  CalcCrosswordSize(spans, sizeX, sizeY);
  EXPECT_EQ(sizeX, c.sizeX);
  EXPECT_EQ(sizeY, c.sizeY);
}

INSTANTIATE_TEST_SUITE_P(Layouts, CalcCrosswordSizeTest,
                         ::testing::Values(SizeCase{{{8, 8, "кошка", H}}, 5, 0},  // letters, not bytes
                                           SizeCase{{{8, 8, "CAT", H}, {10, 8, "TOP", V}}, 3, 3},
                                           SizeCase{{{8, 8, "CAT", H}, {9, 7, "TAN", V}}, 3, 3},
                                           SizeCase{
                                               {{8, 8, "палатка", H}, {9, 7, "лапка", V}, {7, 11, "тапка", H}}, 8, 5}));

TEST_F(CrosswordLayoutTest, GridTextListsTheShapeThenTheLettersColumnByColumn) {
  // C . .     3 by 3; columns 8, 9, 10 from row 8 down: C00, A00, TOP
  // A . .
  // T O P  (TOP runs down column 10)
  const auto layout = MakeLayout({{8, 8, "CAT", H}, {10, 8, "TOP", V}});
  EXPECT_EQ(GetCrosswordHashString(*layout), "3x3:C00A00TOP");

  // кот across, ток down through its о: columns 8, 9, 10 over rows 7 to 9.
  const auto russian = MakeLayout({{8, 8, "кот", H}, {9, 7, "ток", V}});
  EXPECT_EQ(GetCrosswordHashString(*russian), "3x3:0к0ток0т0");
}

TEST_F(CrosswordLayoutTest, GridTextIsTheLayoutsIdentity) {
  const std::string text = GetCrosswordHashString(*MakeLayout({{8, 8, "CAT", H}, {9, 7, "TAN", V}}));
  // Shifted on the grid, or listed in another order: the same layout.
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{2, 3, "CAT", H}, {3, 2, "TAN", V}})), text);
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{9, 7, "TAN", V}, {8, 8, "CAT", H}})), text);
  // One letter different, or crossing on another square: a different layout.
  EXPECT_NE(GetCrosswordHashString(*MakeLayout({{8, 8, "CAT", H}, {9, 7, "PAN", V}})), text);
  EXPECT_NE(GetCrosswordHashString(*MakeLayout({{8, 8, "CAT", H}, {10, 7, "ATE", V}})), text);
  // Three columns of two squares, two columns of three: the squares alone read alike.
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{0, 1, "CAT", H}, {1, 0, "OA", V}})), "3x2:0COA0T");
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{0, 1, "CO", V}, {0, 2, "OT", H}, {1, 0, "A", H}})), "2x3:0COA0T");
}

TEST_F(CrosswordLayoutTest, GridTextTakesTheLaterWordWhereWordsOverlap) {
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{0, 0, "AB", H}, {1, 0, "XY", V}})), "2x2:A0XY");
  EXPECT_EQ(GetCrosswordHashString(*MakeLayout({{1, 0, "XY", V}, {0, 0, "AB", H}})), "2x2:A0BY");
}

TEST_F(CrosswordLayoutTest, GridTextOfLaidWordsIsThatOfTheirCrossword) {
  // Words known only by where they lie and their letters, as the build driver holds them.
  const auto same = [](const CrosswordList& layout) {
    std::vector<std::vector<std::string>> letters;
    for (const auto& word : layout) letters.push_back(engine::utf8::Letters(word->m_word));
    std::vector<CrosswordLaidWord> laid;
    for (std::size_t i = 0; i < layout.size(); ++i)
      laid.push_back({{layout[i]->m_x, layout[i]->m_y, layout[i]->Length(), layout[i]->m_direction}, &letters[i]});
    return GetCrosswordHashString(laid) == GetCrosswordHashString(layout);
  };
  EXPECT_TRUE(same(*MakeLayout({{8, 8, "кот", H}, {9, 7, "ток", V}})));
  EXPECT_TRUE(same(*MakeLayout({{1, 0, "XY", V}, {0, 0, "AB", H}})));
  EXPECT_TRUE(same(*MakeLayout({{8, 8, "CAT", H}, {10, 8, "TOP", V}, {9, 10, "APE", H}})));
  EXPECT_EQ(GetCrosswordHashString(std::span<const CrosswordLaidWord>()), "");
}

TEST_F(CrosswordLayoutTest, LevelTextHasOneRecordPerWordInOrder) {
  const auto layout = MakeLayout({{8, 8, "кот", H}, {9, 7, "ток", V}});
  EXPECT_EQ(LevelFile::GetCrosswordSerializationStr(*layout), "8 8 кот;9 7 ток;");
  EXPECT_EQ(LevelFile::GetCrosswordSerializationStr(CrosswordList{}), "");
}

}  // namespace
