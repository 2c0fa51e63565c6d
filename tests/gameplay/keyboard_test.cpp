// Playing from the keyboard: typed letters select ring cells as a drag does, Backspace, Enter
// and Space, the letters refused or ignored, and the keyboard mixed with the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/LevelScreenFixture.h"
#include "gameplay/TypedLetter.h"

namespace {

// The label is looked up as "word" first and as "text" when there is none; one of them must exist,
// since the result is used without a check. The text is what the player sees, in capitals, while
// GetSelectedWord gives the same word in small letters.
std::string FieldText(LevelScreen& screen) {
  engine::SceneObject* field = screen.board->m_wordFieldObject.Get();
  engine::SceneObject* label = field->FindChild("word") ? field->FindChild("word") : field->FindChild("text");
  return label->GetComponent<engine::Text>()->text;
}

// The whole string goes into the input of a single frame, so "кор" means three letters handled in
// one frame, in order. Tests that need a frame between letters call this once per letter.
void Type(LevelScreen& screen, const std::string& text) {
  screen.Frame([&text](engine::Input& in) { in.Text(text); });
}

// Sends a key in one frame. The member screen.Press(cell) is something else: it puts the pointer
// down on a cell.
void Press(LevelScreen& screen, engine::Key key) {
  screen.Frame([key](engine::Input& in) { in.KeyPressed(key); });
}

TEST(Keyboard, TypingACrosswordWordAndEnterOpensIt) {
  LevelScreen screen(1);
  GameBoard& board = *screen.board;
  ASSERT_EQ(screen.Word(0).m_word, "кот");
  Type(screen, "к");
  Type(screen, "О");  // upper case, as with Caps Lock
  // The trail runs from cell to cell and waits on the last one, wherever the pointer is.
  const std::vector<Cell*> c = screen.CellsOf("кот");
  // The pointer goes to a far corner with nothing held; the end of a typed trail must not follow
  // it as it would in a drag.
  screen.MoveTo({10, 10});
  ASSERT_EQ(GameBoardTestAccess::WordTrail(board).size(), 2u);
  const float apart = engine::Vec3::Distance(c[0]->Owner()->WorldPosition(), c[1]->Owner()->WorldPosition());
  EXPECT_GT(GameBoardTestAccess::WordTrail(board)[0]->localScale.x, 1.0f);
  // A piece's length is its x scale times 14 times the layer scale. With a layer scale of 1, cells
  // 140 apart need a scale of 10; one unit of error is allowed.
  EXPECT_NEAR(GameBoardTestAccess::WordTrail(board)[0]->localScale.x * 14.0f * Globals::gNeedDlgLayerScale, apart,
              1.0f);
  // The last piece has no next cell to reach, so it has no length.
  EXPECT_NEAR(GameBoardTestAccess::WordTrail(board)[1]->localScale.x, 0, 1e-4f);
  Type(screen, "т");
  EXPECT_EQ(board.GetSelectedWord(), "кот");
  EXPECT_EQ(FieldText(screen), "КОТ");
  EXPECT_EQ(GameBoardTestAccess::WordTrail(board).size(), 3u);
  EXPECT_TRUE(board.m_wordFieldObject->ActiveSelf());

  Press(screen, engine::Key::Enter);
  EXPECT_TRUE(board.SelectedWord().empty());
  EXPECT_EQ(board.CollectedWords(), std::vector<std::string>{"кот"});
  screen.RunFor(1.5f);
  EXPECT_TRUE(screen.Word(0).m_opened);
  EXPECT_FALSE(screen.Word(1).m_opened);
}

// Level 2's ring is к, о, р, т.
TEST(Keyboard, LettersRefusedAndIgnored) {
  // Each row is typed in one frame on a fresh level, so no selection or sound is left from the row
  // before. In "кж" the к is taken and the ж refused, which leaves "к" selected.
  struct Case {
    const char* typed;
    const char* selected;
    bool refused;  // the wrong-word sound and a shake
  } cases[] = {
      {"кж", "к", true},        // not on the ring
      {"кк", "к", true},        // used up
      {"ж", "", true},          // not on the ring, nothing spelled yet
      {"кqz", "к", false},      // the other alphabet: no penalty
      {"к1!", "к", false},      // digits and signs
      {"кОрТ", "корт", false},  // case-folded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LevelScreen screen(2);
    Type(screen, c.typed);
    EXPECT_EQ(screen.board->GetSelectedWord(), c.selected);
    EXPECT_EQ(screen.SoundAskedFor("wrong_word"), c.refused);
    // The shake needs a moment to turn the field away from rest before the angle is read.
    screen.RunFor(0.1f);
    if (*c.selected) {
      const float turn = std::abs(screen.board->m_wordFieldObject->localRotationZ);
      // Rest can read as just above 0 or just below 360, so both ends count as unturned: 5 or 355
      // is a shake, 0.5 or 359.5 is not.
      EXPECT_EQ(turn > 1.0f && turn < 359.0f, c.refused) << turn;
    }
    // With nothing spelled there is no word to shake, so the refusal shows as a separate red
    // field.
    if (!*c.selected) {
      EXPECT_EQ(screen.test.Get().GetScene().Find("word_field_red") != nullptr, c.refused);
    }
  }
}

// Checks the choice alone, without a screen. The ring holds е twice, at 0 and 2, and inWord marks
// by the same index which cells are taken: with 0 taken the next е is cell 2, with both taken the
// letter is refused.
TEST(Keyboard, TheChoiceOfACell) {
  const std::vector<std::string> ring = {"е", "л", "е", "ь"};
  struct Case {
    std::vector<bool> inWord;
    char32_t typed;
    TypedLetterChoice::Kind kind;
    // Compared for SELECTED rows only; the 0 in the other rows means nothing.
    std::size_t cell;
  } cases[] = {
      {{false, false, false, false}, U'е', TypedLetterChoice::SELECTED, 0},
      {{true, false, false, false}, U'Е', TypedLetterChoice::SELECTED, 2},  // the next free one
      {{true, false, true, false}, U'е', TypedLetterChoice::REFUSED, 0},
      {{false, false, false, false}, U'ё', TypedLetterChoice::SELECTED, 0},  // read as е
      {{false, false, false, false}, U'e', TypedLetterChoice::IGNORED, 0},   // a Latin e
      {{false, false, false, false}, U'5', TypedLetterChoice::IGNORED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.typed));
    const TypedLetterChoice choice = ChooseTypedLetterCell(ring, c.inWord, c.typed);
    EXPECT_EQ(choice.m_kind, c.kind);
    if (c.kind == TypedLetterChoice::SELECTED) {
      EXPECT_EQ(choice.m_cell, c.cell);
    }
  }
  // On a Latin ring the roles swap and the Cyrillic letter is the ignored one. The empty list of
  // flags counts as no cell taken.
  EXPECT_EQ(ChooseTypedLetterCell({"c", "a", "t"}, {}, U'к').m_kind, TypedLetterChoice::IGNORED);
  EXPECT_EQ(ChooseTypedLetterCell({"c", "a", "t"}, {}, U'T').m_cell, 2u);
}

TEST(Keyboard, BackspaceEnterAndSpace) {
  {
    SCOPED_TRACE("Backspace takes the last letter off, the last one ends the word");
    LevelScreen screen(2);
    GameBoard& board = *screen.board;
    Type(screen, "кор");
    Press(screen, engine::Key::Backspace);
    EXPECT_EQ(board.GetSelectedWord(), "ко");
    EXPECT_EQ(FieldText(screen), "КО");
    EXPECT_EQ(GameBoardTestAccess::WordTrail(board).size(), 2u);
    // The letter taken off must also lose its highlight, not just leave the word.
    EXPECT_FALSE(screen.CellsOf("р")[0]->Owner()->FindChild("back_selected")->ActiveSelf());
    Press(screen, engine::Key::Backspace);
    Press(screen, engine::Key::Backspace);
    EXPECT_TRUE(board.SelectedWord().empty());
    EXPECT_TRUE(GameBoardTestAccess::WordTrail(board).empty());
    EXPECT_FALSE(board.m_wordFieldObject->ActiveSelf());
    Press(screen, engine::Key::Backspace);  // nothing to take off
    EXPECT_TRUE(board.SelectedWord().empty());
  }
  {
    SCOPED_TRACE("Enter judges a partial word as a release does");
    LevelScreen screen(2);
    Type(screen, "ко");
    Press(screen, engine::Key::Enter);
    EXPECT_TRUE(screen.board->SelectedWord().empty());
    EXPECT_TRUE(screen.board->CollectedWords().empty());
    EXPECT_TRUE(screen.SoundAskedFor("wrong_word"));
    EXPECT_NE(screen.test.Get().GetScene().Find("word_field_red"), nullptr);
  }
  {
    SCOPED_TRACE("Space presses the shuffle button, dropping a typed word");
    LevelScreen screen(2);
    GameBoard& board = *screen.board;
    std::vector<engine::Vec3> before;
    // Target positions are compared, not current ones, because the cells take time to travel.
    for (const auto& cell : board.m_cells) before.push_back(cell->m_needPosition);
    // Space arrives as text, in the same frame as the к before it: the letter is selected first,
    // then dropped by the button press, which acts only after a delay.
    Type(screen, "к ");
    EXPECT_TRUE(board.SelectedWord().empty());
    EXPECT_TRUE(board.IsDelayedButtonPressPending());
    screen.RunFor(1.0f);
    // Every cell must get a new target, so a shuffle that leaves even one letter in place fails
    // here.
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_FALSE(engine::Vec3::NearlyEqual(board.m_cells[i]->m_needPosition, before[i])) << i;
    Type(screen, "к");  // the ring is still moving: nothing yet
    EXPECT_TRUE(board.SelectedWord().empty());
  }
}

// Both blocks play on one screen, so the word collected in the first is still listed in the
// second.
TEST(Keyboard, MixedWithThePointer) {
  LevelScreen screen(1);
  GameBoard& board = *screen.board;
  const std::vector<Cell*> c = screen.CellsOf("кот");
  {
    SCOPED_TRACE("typing while dragging is ignored");
    screen.Press(c[0]);
    // Each of these inputs would change a typed "к": о is free on the ring, Backspace would empty
    // the word and Enter would judge it. The word staying "к" shows that all three were ignored.
    Type(screen, "о");
    Press(screen, engine::Key::Backspace);
    Press(screen, engine::Key::Enter);
    EXPECT_EQ(board.GetSelectedWord(), "к");
    screen.MoveTo(c[1]);
    screen.MoveTo(c[2]);
    screen.Release();
    EXPECT_EQ(board.CollectedWords(), std::vector<std::string>{"кот"});
  }
  {
    SCOPED_TRACE("a press over a typed word starts the drag afresh");
    Type(screen, "то");
    // т is already the first letter of the typed "то"; the press must drop that word and begin
    // again with "т" alone.
    screen.Press(c[2]);
    EXPECT_EQ(board.GetSelectedWord(), "т");
    screen.MoveTo(c[1]);
    screen.MoveTo(c[0]);
    EXPECT_EQ(board.GetSelectedWord(), "ток");
    screen.Release();
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(board.CollectedWords(), (std::vector<std::string>{"кот", "ток"}));
  }
}

TEST(Keyboard, NothingWhileADialogIsOpen) {
  LevelScreen screen(1);
  ASSERT_NE(Globals::gGameApp->CreateOptionsDialog(), nullptr);
  screen.RunFor(0.5f);
  // The trailing space would press the shuffle button if it got through, which is why the pending
  // press is checked below along with the words.
  Type(screen, "кот ");
  Press(screen, engine::Key::Enter);
  EXPECT_TRUE(screen.board->SelectedWord().empty());
  EXPECT_TRUE(screen.board->CollectedWords().empty());
  EXPECT_FALSE(screen.board->IsDelayedButtonPressPending());
}

}  // namespace
