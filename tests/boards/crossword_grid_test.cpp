/*
 * Runs BaseBoard::VisualizeCrossword in the real game scene and checks the object tree it builds.
 * MakeCrossword turns literal words into a CrosswordList, the board lays squares and shadows under
 * a root object, and the tests read the list of squares it fills and the root's children. The
 * layout rests on a pitch of 162 units centred on the root, which is scaled down when the grid is
 * larger than the given box. The flag before the list changes the order of the squares, and the
 * last flag turns on the debug view.
 */
#include <algorithm>

#include "boards/BoardTestScene.h"
#include "boards/CrosswordWordCell.h"
#include "crossword/CrosswordWord.h"

namespace {

using Cells = std::vector<std::shared_ptr<CrosswordWordCell>>;

// x is the column and y the row of the word's first letter, with rows counted downwards.
struct Placed {
  const char* word;
  Globals::WORD_DIRECTION direction;
  int x;
  int y;
};

std::shared_ptr<CrosswordList> MakeCrossword(std::initializer_list<Placed> words) {
  auto list = std::make_shared<CrosswordList>();
  for (const Placed& w : words)
    list->push_back(std::make_shared<CrosswordWord>(w.word, w.direction, w.x, w.y, list, false));
  return list;
}

std::vector<float> SquareXs(const Cells& cells) {
  std::vector<float> xs;
  for (const auto& cell : cells) xs.push_back(cell->m_object->localPosition.x);
  return xs;
}

TEST(CrosswordGrid, FourLetterWordIsCentredOnThePitch) {
  BoardTestScene scene;
  auto crossword = MakeCrossword({{"слон", Globals::HORIZONTAL, 0, 0}});
  Cells cells;
  engine::SceneObject* root = scene.board->VisualizeCrossword(*crossword, 648, 162, false, cells, false);

  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "crossword");
  EXPECT_EQ(root->Parent(), &scene.test.Scene().Root());
  // Four squares of 162 take 648 units. The first centre lies 1.5 pitches left of the middle, at
  // -243, and the rest follow in steps of 162.
  EXPECT_EQ(SquareXs(cells), (std::vector<float>{-243, -81, 81, 243}));
  for (const auto& cell : cells) {
    EXPECT_EQ(cell->m_object->localPosition.y, 0);
    ExpectNear(cell->m_shadowObject->localPosition, cell->m_object->localPosition + engine::Vec3{25, -25, 0});
    EXPECT_EQ(cell->m_object->FindChild("text")->GetComponent<engine::Text>()->text, " ");
    EXPECT_FALSE(cell->m_object->FindChild("back_opened")->ActiveSelf());
    EXPECT_FALSE(cell->m_object->GetComponent<engine::Image>()->enabled);
    EXPECT_FALSE(cell->m_opened);
  }
  // Shared pointers are compared here, so the word must hold the very same cells as the list, in
  // letter order, and not copies.
  EXPECT_EQ((*crossword)[0]->m_visualizedText, cells);
  ExpectNear(root->localScale, {1, 1, 1});

  // One unit short of the width: the grid shrinks to fit, never grows.
  Cells narrower;
  root = scene.board->VisualizeCrossword(*crossword, 647, 162, false, narrower, false);
  EXPECT_FLOAT_EQ(root->localScale.x, 647.0f / 648.0f);
  root = scene.board->VisualizeCrossword(*crossword, 5000, 5000, false, narrower, false);
  EXPECT_FLOAT_EQ(root->localScale.x, 1);
}

TEST(CrosswordGrid, CrossingWordsShareOneSquareAndShadowsLieBehind) {
  BoardTestScene scene;
  auto crossword = MakeCrossword({{"кот", Globals::HORIZONTAL, 0, 0}, {"кит", Globals::VERTICAL, 0, 0}});
  Cells cells;
  engine::SceneObject* root = scene.board->VisualizeCrossword(*crossword, 1000, 1000, false, cells, false);

  // Two words of three letters with one in common make 3 + 3 - 1 = 5 squares, and a square plus a
  // shadow for each make ten children.
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(root->ChildCount(), 10u);
  EXPECT_EQ((*crossword)[0]->m_visualizedText[0], (*crossword)[1]->m_visualizedText[0]);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), (*crossword)[0]->m_visualizedText[0]), 1);
  // Every shadow comes before every square among the root's children.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(root->Child(i)->Name(), "crossword_cell_shadow");
  for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(root->Child(i)->Name(), "crossword_cell");
}

TEST(CrosswordGrid, PreviewOfASevenWideCrosswordShrinksToItsBox) {
  BoardTestScene scene;
  auto crossword = MakeCrossword({{"колокол", Globals::HORIZONTAL, 0, 0}, {"кот", Globals::VERTICAL, 0, 0}});
  Cells cells;
  engine::SceneObject* root = scene.board->VisualizeCrossword(*crossword, 380, 380, false, cells, false);
  // Seven columns are 7 * 162 = 1134 wide and three rows 486 high. The width asks for 380 / 1134,
  // about 0.335, the height for about 0.78; the smaller factor goes to both axes, so squares stay
  // square.
  EXPECT_NEAR(root->localScale.x, 380.0f / 1134.0f, 1e-6);
  EXPECT_NEAR(root->localScale.y, 380.0f / 1134.0f, 1e-6);
}

TEST(CrosswordGrid, OnlyTheDifferencesOfCoordinatesCount) {
  BoardTestScene scene;
  auto atOrigin = MakeCrossword({{"кот", Globals::HORIZONTAL, 0, 0}, {"кит", Globals::VERTICAL, 0, 0}});
  auto shifted = MakeCrossword({{"кот", Globals::HORIZONTAL, 10, 20}, {"кит", Globals::VERTICAL, 10, 20}});
  Cells a, b;
  scene.board->VisualizeCrossword(*atOrigin, 1000, 1000, false, a, false);
  scene.board->VisualizeCrossword(*shifted, 1000, 1000, false, b, false);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ExpectNear(a[i]->m_object->localPosition, b[i]->m_object->localPosition);
  // Three rows and three columns around the centre.
  ExpectNear(a[0]->m_object->localPosition, {-162, 162, 0});
}

TEST(CrosswordGrid, AnimatedGridListsTheBottomRowFirstAndNamesSquaresByCreation) {
  BoardTestScene scene;
  auto crossword = MakeCrossword({{"кот", Globals::HORIZONTAL, 0, 0}, {"кит", Globals::VERTICAL, 0, 0}});
  Cells cells;
  scene.board->VisualizeCrossword(*crossword, 1000, 1000, true, cells, false);
  // Rows come bottom up, but squares within a row stay left to right, so an index in the list is
  // not the creation number in the name.
  std::vector<std::string> names;
  for (const auto& cell : cells) names.push_back(cell->m_object->Name());
  // к о т are squares 0 1 2 on the top row; и (3) and т (4) go down the column.
  EXPECT_EQ(names, (std::vector<std::string>{"4", "3", "0", "1", "2"}));
}

TEST(CrosswordGrid, DebugViewShowsLettersAndLabelsTheEmptySquares) {
  BoardTestScene scene;
  auto crossword = MakeCrossword({{"кот", Globals::HORIZONTAL, 0, 0}, {"кит", Globals::VERTICAL, 0, 0}});
  Cells cells;
  engine::SceneObject* root = scene.board->VisualizeCrossword(*crossword, 1000, 1000, false, cells, true);
  EXPECT_EQ(cells[1]->m_object->FindChild("text")->GetComponent<engine::Text>()->text, "о");

  std::vector<std::string> labels;
  for (const auto& child : root->Children())
    if (child->Name() == "debug_text_label") labels.push_back(child->GetComponent<engine::Text>()->text);
  // Columns -2 .. 4 over rows 0 .. 2, less the five squares.
  EXPECT_EQ(labels.size(), 7u * 3u - 5u);
  // Labels read column_row. The margin is two columns on either side and no extra rows. 0_1 must
  // be missing because и stands there, while 1_1 is empty.
  EXPECT_NE(std::find(labels.begin(), labels.end(), "-2_0"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "1_1"), labels.end());
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "0_1"), labels.end());
}

}  // namespace
