// Spelling with the pointer: back-tracking, starting beside the board, the trail.
#include <gtest/gtest.h>

#include "gameplay/LevelScreenFixture.h"

namespace {

// Drives the letter ring through a simulated pointer and checks the selected word, the text in the
// word field and the trail together. Each test loads level 2, fetches cells in spelling order,
// then presses and moves. The pointer stays down between moves, so each test's later steps build
// on the selection left by the earlier ones.
std::string FieldText(LevelScreen& screen) {
  engine::SceneObject* field = screen.board->m_wordFieldObject.Get();
  engine::SceneObject* label = field->FindChild("word") ? field->FindChild("word") : field->FindChild("text");
  return label->GetComponent<engine::Text>()->text;
}

TEST(WordSelection, SlidingBackShortensTheWordToTheCellReached) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  const std::vector<Cell*> c = screen.CellsOf("корт");
  // Stops here if a cell is missing, since the indexes up to c[3] below would run past the end.
  ASSERT_EQ(c.size(), 4u);

  screen.Press(c[0]);
  screen.MoveTo(c[1]);
  screen.MoveTo(c[2]);
  EXPECT_EQ(board.GetSelectedWord(), "кор");
  screen.MoveTo(c[1]);  // back over the previous cell
  EXPECT_EQ(board.GetSelectedWord(), "ко");
  // The trail holds one piece per selected cell, so dropping р leaves two.
  EXPECT_EQ(GameBoardTestAccess::WordTrail(board).size(), 2u);
  EXPECT_EQ(FieldText(screen), "КО");
  EXPECT_FALSE(c[2]->Owner()->FindChild("back_selected")->ActiveSelf());

  screen.MoveTo(c[2]);
  screen.MoveTo(c[3]);
  screen.MoveTo(c[1]);  // a selected cell in the middle is never added twice
  EXPECT_EQ(board.GetSelectedWord(), "ко");
  // Lengthens the word again, so the next move has more than one cell to drop.
  screen.MoveTo(c[3]);
  screen.MoveTo(c[0]);  // straight back to the first cell
  EXPECT_EQ(board.GetSelectedWord(), "к");
  EXPECT_EQ(GameBoardTestAccess::WordTrail(board).size(), 1u);

  screen.Release();
  EXPECT_TRUE(board.SelectedWord().empty());
  EXPECT_TRUE(GameBoardTestAccess::WordTrail(board).empty());
  EXPECT_FALSE(board.m_wordFieldObject->ActiveSelf());
}

TEST(WordSelection, APressBesideTheBoardStartsAtTheFirstCellReached) {
  LevelScreen screen(2);
  const std::vector<Cell*> c = screen.CellsOf("рок");
  screen.Frame([](engine::Input& in) { in.PointerDown({540, 1500}); });  // over the grid, not a cell
  EXPECT_TRUE(screen.board->SelectedWord().empty());
  screen.MoveTo(c[0]);
  screen.MoveTo(c[1]);
  EXPECT_EQ(screen.board->GetSelectedWord(), "ро");
}

TEST(WordSelection, TheTrailFollowsThePointerUntilEveryCellIsSelected) {
  LevelScreen screen(2);
  const std::vector<Cell*> c = screen.CellsOf("корт");
  screen.Press(c[0]);
  screen.MoveTo(c[1]);
  engine::SceneObject* last = GameBoardTestAccess::WordTrail(*screen.board).back().Get();
  ASSERT_NE(last, nullptr);
  const engine::Vec2 p = screen.ScreenOf(c[1]);
  screen.MoveTo({p.x + 100, p.y});
  // The piece stretches to the pointer: 100 pixels give a scale of 100 / 14, about 7.14.
  EXPECT_NEAR(last->localScale.x, 100.0f / 14.0f, 0.05f);  // 1 pixel is 1 unit on this screen
  EXPECT_NEAR(last->localRotationZ, 0, 0.01f);
  // Straight down from the cell: the length stays 100 and only the angle changes, from 0 to -90.
  screen.MoveTo({p.x, p.y - 100});
  EXPECT_NEAR(last->localRotationZ, -90, 0.01f);

  screen.MoveTo(c[2]);
  screen.MoveTo(c[3]);
  ASSERT_EQ(GameBoardTestAccess::WordTrail(*screen.board).size(), 4u);
  engine::SceneObject* fourth = GameBoardTestAccess::WordTrail(*screen.board).back().Get();
  // Copied before the move, so the comparison below is with the old value.
  const engine::Vec3 scale = fourth->localScale;
  screen.MoveTo({p.x + 300, p.y + 40});
  EXPECT_EQ(fourth->localScale, scale);
}

}  // namespace
