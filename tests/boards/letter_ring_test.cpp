/*
 * Builds rows of letter cells on a test board and checks where they sit, how they are linked, how
 * they are removed and which words they can spell. CreateCells does the placing and linking in one
 * call, around the backdrop if MoveAndScaleHudElements has bound it before and around a fixed
 * centre otherwise. The dictionary and the HUD scale are globals, so the tests that need them set
 * them first.
 */
#include <numbers>

#include "boards/BoardTestScene.h"
#include "boards/Cell.h"
#include "shared/CommonFunctions.h"

namespace {

// The step is a full turn divided by the letters, so 5 letters are 72 degrees apart. The radius is
// 230 for 5 letters and 245 for 6 or 7.
struct RingCase {
  int letters;
  float radius;
  float degreesApart;
};

class LetterRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(LetterRingTest, CellsSitOnTheRingCounterClockwiseFromTheTop) {
  BoardTestScene scene;
  const RingCase c = GetParam();
  scene.board->MoveAndScaleHudElements(false);  // binds the backdrop: the ring turns around it
  const engine::Vec3 centre = scene.Find("circle_back")->localPosition;

  scene.board->CreateCells(1, c.letters);

  ASSERT_EQ(scene.board->m_cells.size(), static_cast<std::size_t>(c.letters));
  for (int j = 0; j < c.letters; ++j) {
    const Cell& cell = *scene.board->m_cells[static_cast<std::size_t>(j)];
    // Angles start at the top and the minus before the sine turns them to the left. For 5 letters
    // the second cell is at 72 degrees, so it lies about 218.7 left of the centre and 71.1 above
    // it.
    const double theta = j * c.degreesApart * std::numbers::pi / 180.0;
    EXPECT_EQ(cell.m_x, 0);
    EXPECT_EQ(cell.m_y, j);
    ExpectNear(cell.m_needPosition, centre + engine::Vec3{static_cast<float>(-c.radius * std::sin(theta)),
                                                          static_cast<float>(c.radius * std::cos(theta)), 0});
    // Waiting below the screen until the level brings it in.
    ExpectNear(cell.Owner()->localPosition, {0, -(1920 / 2) - 250.0f, 0});
    EXPECT_EQ(cell.Owner()->Parent(), scene.Find("Back"));
  }
  // The second cell is to the left of the top one: counter-clockwise on the screen.
  if (c.letters > 1) {
    EXPECT_LT(scene.board->m_cells[1]->m_needPosition.x, centre.x);
  }
}

// A single letter sits at angle 0 whatever the step, so 0 serves as its step.
INSTANTIATE_TEST_SUITE_P(Sizes, LetterRingTest,
                         ::testing::Values(RingCase{5, 230, 72}, RingCase{6, 245, 60}, RingCase{7, 245, 360.0f / 7},
                                           RingCase{1, 230, 0}));

TEST(LetterRing, RadiusFollowsTheHudScale) {
  Globals::gNeedHudScale = 0.8f;
  EXPECT_FLOAT_EQ(BaseBoard::RingRadius(6), 245 * 0.8f);
  EXPECT_FLOAT_EQ(BaseBoard::RingRadius(5), 230 * 0.8f);
  // Restored because later tests in the same process read this global.
  Globals::gNeedHudScale = 1;
}

TEST(LetterRing, EveryCellLinksEveryOtherInRingOrderOnce) {
  BoardTestScene scene;
  scene.board->CreateCells(1, 4);
  auto& cells = scene.board->m_cells;
  const std::vector<engine::Ref<Cell>> expected = {cells[0], cells[1], cells[3]};
  EXPECT_EQ(cells[2]->m_neighbours, expected);

  // Linking again, for the whole row or for one pair, must not add a neighbour twice or change the
  // order.
  scene.board->CreateCellsLinks(1, 4);
  BaseBoard::LinkCells(cells[2].Get(), cells[0].Get());
  EXPECT_EQ(cells[2]->m_neighbours, expected);
  for (const auto& cell : cells) EXPECT_EQ(cell->m_neighbours.size(), 3u);
}

TEST(LetterRing, SingleCellHasNoNeighboursAndLookupMissesOutsideTheBoard) {
  BoardTestScene scene;
  scene.board->CreateCells(1, 1);
  ASSERT_EQ(scene.board->m_cells.size(), 1u);
  EXPECT_TRUE(scene.board->m_cells[0]->m_neighbours.empty());
  EXPECT_EQ(scene.board->GetCellByXYStep(0, 0), scene.board->m_cells[0].Get());
  EXPECT_EQ(scene.board->GetCellByXYStep(1, 0), nullptr);
  EXPECT_EQ(scene.board->GetCellByXYStep(0, 1), nullptr);
}

TEST(LetterRing, WithoutBackdropTheRingIsCentredHigh) {
  BoardTestScene scene;
  scene.board->CreateCells(1, 3);
  // No backdrop was bound, so the centre is at y = 500 and the top cell lies one radius, 230,
  // above it.
  ExpectNear(scene.board->m_cells[0]->m_needPosition, {0, 500 + 230, 0});
}

TEST(LetterRing, DeleteCellsDestroysThemAndToleratesAnEmptyBoard) {
  BoardTestScene scene;
  scene.board->DeleteCells();
  EXPECT_TRUE(scene.board->m_cells.empty());

  scene.board->CreateCells(1, 3);
  // Taken before the deletion, because the cell list is empty afterwards and could not show
  // whether the objects were destroyed.
  engine::ObjectRef first = scene.board->m_cells[0]->Owner();
  scene.board->DeleteCells();
  EXPECT_TRUE(scene.board->m_cells.empty());
  EXPECT_FALSE(first.IsAlive());
}

TEST(LetterRing, SortKeepsTheOrderOfWordsOfEqualLength) {
  BoardTestScene scene;
  scene.board->m_allPossibleWords = {"ab", "abc", "de", "xyz"};
  scene.board->SortWordsByLength();
  // Longest words come first, and words of equal length keep their order: abc before xyz, ab
  // before de.
  EXPECT_EQ(scene.board->m_allPossibleWords, (std::vector<std::string>{"abc", "xyz", "ab", "de"}));
}

TEST(LetterRing, ListsTheWordsTheCellsSpell) {
  BoardTestScene scene;
  // The dictionary is global and may hold words from elsewhere, which would appear in the result.
  Globals::gDictionary.clear();
  for (const char* word : {"кот", "ток", "кит"}) Globals::gDictionary.AddWord(word);
  scene.board->CreateCells(1, 3);
  const char* letters[] = {"к", "о", "т"};
  for (std::size_t i = 0; i < 3; ++i) scene.board->m_cells[i]->SetChar(letters[i]);

  scene.board->BuildAllPossibleWords();
  // The third word needs a letter that no cell carries, so it is left out.
  EXPECT_EQ(scene.board->m_allPossibleWords, (std::vector<std::string>{"кот", "ток"}));
}

}  // namespace
