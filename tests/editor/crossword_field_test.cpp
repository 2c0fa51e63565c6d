/*
 * Exercises the square grid that words are laid on and the pool that lends such grids out again.
 * Words go in through PlaceWordToCrosswordFiled, then the squares' letters and placement flags are
 * read back through GetCell or the m_field array. The pool moves a field from its used list to its
 * free list on release and back on the next request, so the pool test depends on the exact order
 * of its calls. Each test makes its own fields or pool, and the fixture resets Globals around it.
 */
#include <gtest/gtest.h>

#include "CrosswordTestHelpers.h"
#include "editor/builder/CrosswordField.h"
#include "editor/builder/CrosswordFieldPool.h"
#include "editor/builder/CrosswordPlacement.h"

namespace {

// A square counts as untouched only when it has no letter and all six placement flags are on, so a
// reset that cleared letters alone would fail here.
bool IsInitial(const CrosswordCell& c) {
  return c.IsFree() && c.m_canPlaceVerticalSymbol && c.m_canPlaceHorizontalSymbol && c.m_canBeFirstHorizontalSymbol &&
         c.m_canBeLastHorizontalSymbol && c.m_canBeFirstVerticalSymbol && c.m_canBeLastVerticalSymbol;
}

using CrosswordFieldTest = CrosswordTest;

TEST_F(CrosswordFieldTest, NewFieldHoldsEveryFreeSquareAndRegistersInTheUsedPool) {
  CrosswordFieldPool pool;
  const auto field = pool.ObtainCrosswordField(16, true);
  ASSERT_EQ(field->m_field.size(), 256u);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 16; ++y) {
      const CrosswordCell* cell = field->GetCell(x, y);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->m_x, x);
      EXPECT_EQ(cell->m_y, y);
      EXPECT_TRUE(IsInitial(*cell)) << x << "_" << y;
    }
  // Valid coordinates run from 0 to 15; one step outside on either axis gives null, so callers can
  // probe neighbours at the border.
  EXPECT_EQ(field->GetCell(16, 0), nullptr);
  EXPECT_EQ(field->GetCell(0, -1), nullptr);
  ASSERT_FALSE(pool.m_crosswordFiledsUsedPool.empty());
  EXPECT_EQ(pool.m_crosswordFiledsUsedPool.back(), field);
}

TEST_F(CrosswordFieldTest, CopyIsIndependentOfItsSourceAndResetClearsPlacements) {
  CrosswordField source(16);
  PlaceWordToCrosswordFiled(source, "кот", Globals::HORIZONTAL, 8, 8);
  // ток runs down through (9,7), (9,8) and (9,9), crossing кот on its о at (9,8), so the copy has
  // a shared square to reproduce.
  PlaceWordToCrosswordFiled(source, "ток", Globals::VERTICAL, 9, 7);

  CrosswordField copy(16);
  copy.CopyField(source, 16);
  for (std::size_t i = 0; i < source.m_field.size(); ++i) {
    const CrosswordCell &a = source.m_field[i], &b = copy.m_field[i];
    EXPECT_EQ(a.m_symbol, b.m_symbol);
    EXPECT_EQ(a.m_canPlaceHorizontalSymbol, b.m_canPlaceHorizontalSymbol);
    EXPECT_EQ(a.m_canPlaceVerticalSymbol, b.m_canPlaceVerticalSymbol);
    EXPECT_EQ(a.m_canBeFirstHorizontalSymbol, b.m_canBeFirstHorizontalSymbol);
    EXPECT_EQ(a.m_canBeLastHorizontalSymbol, b.m_canBeLastHorizontalSymbol);
    EXPECT_EQ(a.m_canBeFirstVerticalSymbol, b.m_canBeFirstVerticalSymbol);
    EXPECT_EQ(a.m_canBeLastVerticalSymbol, b.m_canBeLastVerticalSymbol);
  }
  EXPECT_EQ(copy.GetCell(9, 8)->SymbolText(), "о");

  copy.GetCell(9, 8)->m_symbol = U'ы';
  // The vertical flag is already off in the source because ток covers this square, so turning it
  // on in the copy would show up if the two shared cells.
  copy.GetCell(9, 8)->m_canPlaceVerticalSymbol = true;
  EXPECT_EQ(source.GetCell(9, 8)->SymbolText(), "о");
  EXPECT_FALSE(source.GetCell(9, 8)->m_canPlaceVerticalSymbol);

  source.Reset();
  for (const CrosswordCell& cell : source.m_field) EXPECT_TRUE(IsInitial(cell)) << cell.m_x << "_" << cell.m_y;
}

TEST_F(CrosswordFieldTest, CopyIntoASmallerFieldCopiesWhatFitsAndLogs) {
  CrosswordField source(16);
  PlaceWordToCrosswordFiled(source, "CAT", Globals::HORIZONTAL, 2, 3);
  CrosswordField small(4);
  small.CopyField(source, 16);
  // CAT covers x 2 to 4 in row 3; a side of 4 ends at x 3, so A lands in the last corner and T is
  // left out. Squares must match by coordinates: (3,3) is index 51 in the source but 15 here.
  EXPECT_EQ(small.GetCell(3, 3)->SymbolText(), "A");
  EXPECT_EQ(small.m_field.size(), 16u);
}

TEST_F(CrosswordFieldTest, ABadSideIsKeptInRange) {
  const CrosswordField empty(-3);
  EXPECT_EQ(empty.m_fieldSize, 0);
  EXPECT_TRUE(empty.m_field.empty());
  EXPECT_EQ(empty.GetCell(0, 0), nullptr);
}

TEST_F(CrosswordFieldTest, PoolsHandOutTheLastFreeFieldResettingOnlyForANewCrossword) {
  CrosswordFieldPool pool;
  const auto first = pool.ObtainCrosswordField(16, true);
  EXPECT_EQ(pool.m_crosswordFiledsUsedPool.size(), 1u);
  PlaceWordToCrosswordFiled(*first, "CAT", Globals::HORIZONTAL, 8, 8);
  const auto second = pool.ObtainCrosswordField(16, false);
  EXPECT_NE(first, second);

  pool.ReleaseCrosswordField(second);
  // Released last, so it sits at the back of the free list and is the next one handed out.
  pool.ReleaseCrosswordField(first);
  EXPECT_TRUE(pool.m_crosswordFiledsUsedPool.empty());
  ASSERT_EQ(pool.m_crosswordFiledsFreePool.size(), 2u);
  EXPECT_EQ(pool.m_crosswordFiledsFreePool.back(), first);

  // Taken for a copy: handed out as it is, since the copy overwrites it.
  const auto forCopy = pool.ObtainCrosswordField(16, false);
  EXPECT_EQ(forCopy, first);
  // The A of the earlier CAT is still there, which proves no reset took place; whoever asks with
  // false must overwrite the whole field.
  EXPECT_EQ(forCopy->GetCell(9, 8)->SymbolText(), "A");
  EXPECT_EQ(pool.m_crosswordFiledsUsedPool.back(), first);
  pool.ReleaseCrosswordField(forCopy);

  // Taken for a new crossword: reset first.
  const auto forNew = pool.ObtainCrosswordField(16, true);
  EXPECT_EQ(forNew, first);
  EXPECT_TRUE(forNew->GetCell(9, 8)->IsFree());
  EXPECT_EQ(pool.m_crosswordFiledsFreePool.size(), 1u);

  // Releasing twice, or a field from nowhere, changes nothing.
  pool.ReleaseCrosswordField(forNew);
  pool.ReleaseCrosswordField(forNew);
  pool.ReleaseCrosswordField(std::make_shared<CrosswordField>(16));
  // One field was free before; the first release makes two, and the repeat and the stranger add
  // none. A doubled entry could lend one field to two users.
  EXPECT_EQ(pool.m_crosswordFiledsFreePool.size(), 2u);

  // A free field of another side is dropped rather than handed out.
  const auto other = pool.ObtainCrosswordField(8, true);
  EXPECT_EQ(other->m_fieldSize, 8);
  // Both free fields had side 16, so the request for side 8 discards the two of them.
  EXPECT_TRUE(pool.m_crosswordFiledsFreePool.empty());
}

}  // namespace
