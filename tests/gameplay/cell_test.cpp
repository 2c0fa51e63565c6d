/*
 * Drives a single cell, made from the Prefabs/cell template, through pointer events, letter
 * changes, the selection pulse and the pop after a correct word. The tests call the cell directly,
 * advance the scene with Frames or RunFor, and then read the result from the live objects: the
 * root's scale, the two backgrounds and the text. The expected scales belong to set moments of an
 * animation, so a change of its timing shows up here. CellLife builds its own scene, because it
 * needs a cell that has not yet had a frame.
 */
#include "boards/Cell.h"
#include "boards/BoardTestScene.h"

namespace {

class CellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = scene.test.Get().Templates().Instantiate("Prefabs/cell", scene.Find("Back"));
    ASSERT_NE(object, nullptr);
    cell = object->GetComponent<Cell>();
    ASSERT_NE(cell, nullptr);
    // Gets the cell's start over with before the test body acts on it.
    scene.test.Frames(1);
  }
  float Scale() const { return object->localScale.x; }
  bool Selected() const { return object->FindChild("back_selected")->ActiveSelf(); }
  bool Normal() const { return object->FindChild("back")->ActiveSelf(); }
  engine::Text& Text() const { return *object->FindChild("text")->GetComponent<engine::Text>(); }

  BoardTestScene scene;
  engine::SceneObject* object = nullptr;
  Cell* cell = nullptr;
};

TEST_F(CellTest, StartsUnselectedAndTracksThePointer) {
  EXPECT_FALSE(Selected());
  EXPECT_TRUE(Normal());
  cell->OnPointerEnter();
  EXPECT_TRUE(cell->m_mouseOver);
  cell->OnPointerExit();
  EXPECT_FALSE(cell->m_mouseOver);
  cell->OnPointerOver();
  EXPECT_TRUE(cell->m_mouseOver);
}

TEST_F(CellTest, LetterIsShownUpperCaseAndOnlyAWideOneShrinks) {
  const int templateSize = Text().fontSize;
  struct Case {
    const char* letter;
    const char* shown;
  };
  for (const Case& c : {Case{"ж", "Ж"}, Case{"w", "W"}, Case{"ё", "Ё"}}) {
    cell->SetChar(c.letter);
    // m_char keeps the letter as it was passed in; only the displayed text is upper case.
    EXPECT_EQ(cell->m_char, c.letter);
    EXPECT_EQ(Text().text, c.shown);
    EXPECT_LE(Text().PreferredWidth(), 130);
    EXPECT_EQ(Text().fontSize, templateSize);
  }
  // Wider than 130 units: one reduction of 15 points per call, best fit capped to match.
  cell->SetChar("жж");
  EXPECT_EQ(Text().text, "ЖЖ");
  EXPECT_EQ(Text().fontSize, templateSize - 15);
  EXPECT_EQ(Text().bestFitMaxSize, templateSize - 15);
  // Undoes the reduction to measure the text as SetChar first met it, which shows that the width
  // was the cause.
  Text().fontSize = templateSize;
  EXPECT_GT(Text().PreferredWidth(), 130);
}

TEST_F(CellTest, SelectionPulsesAndSwapsTheBackgrounds) {
  cell->SetSelected(true);
  EXPECT_TRUE(Selected());
  EXPECT_FALSE(Normal());
  // The pulse climbs by 0.1 in 0.15 s, so it is half way, at 1.05, after 0.075 s.
  scene.test.RunFor(0.075f);
  EXPECT_NEAR(Scale(), 1.05f, 0.005f);
  scene.test.RunFor(0.075f);
  EXPECT_NEAR(Scale(), 1.1f, 0.01f);
  // Clearing the selection during the pulse swaps the look at once; the pulse runs on.
  cell->SetSelected(false);
  EXPECT_FALSE(Selected());
  EXPECT_TRUE(Normal());
  scene.test.RunFor(0.2f);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(CellTest, SelectingAgainRestartsThePulse) {
  cell->SetSelected(true);
  scene.test.RunFor(0.2f);  // on the way back down
  const float falling = Scale();
  EXPECT_LT(falling, 1.1f);
  cell->SetSelected(true);
  scene.test.RunFor(0.1f);
  EXPECT_GT(Scale(), falling);  // growing again
  scene.test.RunFor(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Selected());
}

TEST_F(CellTest, PopAfterACorrectWordEndsUnselected) {
  cell->SetSelected(true);
  scene.test.RunFor(0.05f);
  cell->ClearSelectionAfterCorrectWord();  // stops the pulse
  scene.test.RunFor(0.2f);
  EXPECT_NEAR(Scale(), 1.35f, 0.01f);
  // The pop keeps the selected look at its peak and drops it only later, by 0.45 s.
  EXPECT_TRUE(Selected());
  scene.test.RunFor(0.25f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(Selected());
  EXPECT_TRUE(Normal());
}

TEST_F(CellTest, SelectingDuringThePopCancelsItAndStaysSelected) {
  cell->SetSelected(true);
  cell->ClearSelectionAfterCorrectWord();
  scene.test.RunFor(0.1f);
  cell->SetSelected(true);
  // Longer than a whole pop, so an end step left over from the cancelled one would have cleared
  // the selection by now.
  scene.test.RunFor(0.6f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(Selected());
}

TEST(CellLife, SelectionMadeInTheFrameOfCreationSurvivesTheCellsStart) {
  BoardTestScene scene;
  engine::SceneObject* object = scene.test.Get().Templates().Instantiate("Prefabs/cell", scene.Find("Back"));
  object->GetComponent<Cell>()->SetSelected(true);
  scene.test.Frames(2);
  EXPECT_TRUE(object->FindChild("back_selected")->ActiveSelf());
  EXPECT_FALSE(object->FindChild("back")->ActiveSelf());
}

TEST_F(CellTest, AnimationsScaleAroundTheHudScale) {
  Globals::gNeedHudScale = 0.8f;
  cell->ClearSelectionAfterCorrectWord();
  scene.test.RunFor(0.2f);
  // The peak is 1.35 * 0.8 = 1.08 and the cell comes to rest at 0.8 instead of 1, while z keeps
  // its scale of 1.
  EXPECT_NEAR(Scale(), 1.35f * 0.8f, 0.01f);
  scene.test.RunFor(0.3f);
  EXPECT_FLOAT_EQ(Scale(), 0.8f);
  EXPECT_FLOAT_EQ(object->localScale.z, 1);
}

}  // namespace
