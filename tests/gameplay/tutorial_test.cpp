// Level 1 teaches the gesture: the label (with its keyboard line where a keyboard is at hand)
// and the hand strokes with their timings.
#include <gtest/gtest.h>

#include "dialogs/OptionsDialog.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"
#include "shared/TextIds.h"

namespace {

using namespace LevelScreenLayout;

bool LabelShown(LevelScreen& screen) { return screen.board->m_tutorialTextLabel->ActiveSelf(); }

TEST(Tutorial, LabelAndHandsWhileThePlayerIsIdle) {
  LevelScreen screen(kTutorialLevel, kTutorialLabelDelay - 0.05f);
  GameBoard& board = *screen.board;
  EXPECT_FALSE(LabelShown(screen));
  screen.RunFor(0.1f);
  EXPECT_TRUE(LabelShown(screen));

  screen.RunFor(screen.loadedAt + kTutorialIdleTime - 0.05f - screen.time);
  EXPECT_FALSE(board.m_handToturialObj);
  screen.RunFor(0.1f);
  ASSERT_TRUE(board.m_handToturialObj);
  engine::SceneObject* hand = board.m_handToturialObj.Get();
  const engine::Vec3 start = hand->WorldPosition();
  screen.RunFor(kTutorialHandDragDelay - 0.1f);  // the stroke starts a while after the hand appears
  EXPECT_EQ(hand->WorldPosition(), start);
  screen.RunFor(0.3f);
  EXPECT_NE(hand->WorldPosition(), start);
  screen.RunFor(kTutorialHandGoneTime - kTutorialHandDragDelay - 0.1f);  // then the hand is gone
  EXPECT_FALSE(board.m_handToturialObj);
  screen.RunFor(kTutorialIdleTime - kTutorialHandGoneTime + 0.15f);  // the next one comes after the idle time
  EXPECT_TRUE(board.m_handToturialObj);
}

TEST(Tutorial, AFoundWordEndsTheHandAndAPressOnACellHidesTheLabel) {
  LevelScreen screen(kTutorialLevel, kTutorialIdleTime + 0.2f);
  GameBoard& board = *screen.board;
  ASSERT_TRUE(board.m_handToturialObj);
  const engine::ObjectRef hand = board.m_handToturialObj;
  screen.Trace("кот");
  EXPECT_FALSE(board.m_handToturialObj);
  screen.RunFor(0.6f);
  EXPECT_FALSE(LabelShown(screen));
  EXPECT_TRUE(hand.IsAlive());  // destroyed a while later
  screen.RunFor(kEffectLifetime - 0.5f);
  EXPECT_FALSE(hand.IsAlive());
  screen.RunFor(1.5f);  // idle again for less than the idle time: no hand yet
  EXPECT_FALSE(board.m_handToturialObj);
}

// A player who solves level 1 before the label has appeared never sees it, here or later.
TEST(Tutorial, ALevelSolvedBeforeTheLabelAppearsLeavesNoLabel) {
  LevelScreen screen(kTutorialLevel, kTutorialLabelDelay - 0.3f);
  for (const auto& word : *screen.board->m_activeUserCrosswordWords) screen.Trace(word->m_word);
  ASSERT_TRUE(screen.board->m_gameplayFinished);
  screen.RunFor(3.0f);
  EXPECT_FALSE(LabelShown(screen));
}

TEST(Tutorial, TheLabelLeavesWithTheBoardWhenTheLevelIsWon) {
  LevelScreen screen(kTutorialLevel, kTutorialLabelDelay + 0.1f);
  ASSERT_TRUE(LabelShown(screen));
  // Solved without touching the letters (hints): the label goes with the board.
  for (const auto& word : *screen.board->m_activeUserCrosswordWords) word->ShowWord(true, 0);
  screen.board->CheckCrosswordFullyOpened(0);
  screen.RunFor(1.5f);
  EXPECT_FALSE(LabelShown(screen));
}

TEST(Tutorial, NoHandWhileThePlayerDrags) {
  LevelScreen screen(kTutorialLevel, kTutorialIdleTime + 0.2f);
  ASSERT_TRUE(screen.board->m_handToturialObj);
  screen.Press(screen.CellsOf("кот").front());
  EXPECT_FALSE(screen.board->m_handToturialObj);
  for (int i = 0; i < 700; ++i) screen.MoveTo(screen.CellsOf("кот").front());  // held for 7 s
  EXPECT_FALSE(screen.board->m_handToturialObj);
  screen.Release();
  screen.RunFor(kTutorialIdleTime + 0.1f);
  EXPECT_TRUE(screen.board->m_handToturialObj);
}

TEST(Tutorial, OtherLevelsHaveNone) {
  LevelScreen screen(2, 8.0f);
  EXPECT_FALSE(LabelShown(screen));
  EXPECT_FALSE(screen.board->m_handToturialObj);
}

}  // namespace

namespace {

// The position in the drawing order of an object, back to front.
std::ptrdiff_t DrawnAt(LevelScreen& screen, const engine::SceneObject* object) {
  const std::vector<engine::DrawItem> items = engine::CollectDrawList(screen.test.Scene().Root());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].object == object) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

TEST(Tutorial, TheHandLiesUnderEveryDialogAndShrinksWithTheRing) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1080, 1920}, Case{1536, 2048}, Case{1280, 720}}) {
    TestEngineOptions options = fixture::Options();
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    LevelScreen screen(kTutorialLevel, kTutorialLabelDelay - 0.05f, options);
    GameBoard& board = *screen.board;
    screen.RunFor(screen.loadedAt + kTutorialIdleTime + 0.1f - screen.time);
    ASSERT_TRUE(board.m_handToturialObj);
    engine::SceneObject* hand = board.m_handToturialObj.Get();
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_FLOAT_EQ(hand->LossyScale().x, screen.test.Scene().Find("circle_back")->LossyScale().x) << label;
    // A dialog opened while the hand moves covers it, with its dark layer.
    Dialog* options_ = Globals::gGameApp->CreateOptionsDialog();
    ASSERT_NE(options_, nullptr);
    screen.RunFor(0.7f);
    ASSERT_TRUE(board.m_handToturialObj);
    const std::ptrdiff_t handAt = DrawnAt(screen, hand);
    ASSERT_GE(handAt, 0) << label;
    EXPECT_LT(handAt, DrawnAt(screen, Globals::gGameApp->m_dialogsFadeObjImage->Owner())) << label;
    EXPECT_LT(handAt, DrawnAt(screen, options_->Owner())) << label;
  }
}

TEST(Tutorial, NoHandWhileADialogIsOpen) {
  LevelScreen screen(kTutorialLevel, kTutorialLabelDelay - 0.05f);
  GameBoard& board = *screen.board;
  ASSERT_NE(Globals::gGameApp->CreateOptionsDialog(), nullptr);
  screen.RunFor(screen.loadedAt + 7.0f - screen.time);
  EXPECT_FALSE(board.m_handToturialObj) << "the hand waits while the options are open";
}

// The line about typing shows with the label on the desktop, and elsewhere once text has been
// typed (a letter of the other alphabet, which plays nothing, is enough); it goes with the label.
TEST(Tutorial, TheKeyboardLineShowsWhereAKeyboardIsKnown) {
  const struct {
    bool desktop;
    const char* typed;  // after the label has appeared; "" for nothing
    bool shown;
  } cases[] = {{true, "", true}, {false, "", false}, {false, "q", true}};
  for (const auto& c : cases) {
    LevelScreen screen(kTutorialLevel, 0);
    screen.test.Get().hasPhysicalKeyboard = c.desktop;
    screen.RunFor(kTutorialLabelDelay + 0.1f);
    ASSERT_TRUE(LabelShown(screen));
    const engine::SceneObject* line = screen.board->m_tutorialTextLabel->FindChild("keyboard_line");
    ASSERT_NE(line, nullptr);
    if (*c.typed) {
      EXPECT_FALSE(line->ActiveInHierarchy());
      screen.Frame([&](engine::Input& input) { input.Text(c.typed); });
      screen.Frame();
      ASSERT_TRUE(LabelShown(screen)) << "a letter off the ring starts no word";
    }
    const std::string label = std::string(c.desktop ? "desktop" : "browser") + ", typed '" + c.typed + "'";
    EXPECT_EQ(line->ActiveInHierarchy(), c.shown) << label;
    EXPECT_EQ(line->GetComponent<engine::Text>()->text, Globals::gGameApp->GetGameText(TextIds::kKeyboardTutorial))
        << label;
    screen.Trace("кот");
    screen.RunFor(0.6f);
    EXPECT_FALSE(line->ActiveInHierarchy()) << label;
  }
}

}  // namespace
