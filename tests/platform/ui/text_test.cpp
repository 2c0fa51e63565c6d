// Measured text: preferred size with the engine's measurer or the estimate, and best fit.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/ui/Components.h"
#include "platform/ui/TextMeasure.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Checks measured sizes and chosen font sizes against sums worked out by hand. The engine's
// fixed-width text gives each Latin letter 0.5 of the font size and each Cyrillic one 0.6, so the
// results depend on no real font. The estimate is tested outside the fixture, because it is used
// only when no engine exists.
class TextTest : public ::testing::Test {
 protected:
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};
};

TEST_F(TextTest, PreferredSizeComesFromTheMeasurerPerLetterNotPerByte) {
  Text latin, cyrillic, lines;
  latin.fontSize = cyrillic.fontSize = lines.fontSize = 100;
  latin.text = "CAT";
  cyrillic.text = "КОТ";  // six bytes, three letters
  lines.text = "AB\nКОШКА\n";
  // Three letters give 3 × 0.5 × 100 = 150 in Latin and 3 × 0.6 × 100 = 180 in Cyrillic; counting
  // bytes would double the latter. A line is as high as the font size, so three lines make 300.
  EXPECT_FLOAT_EQ(latin.PreferredWidth(), 150);
  EXPECT_FLOAT_EQ(cyrillic.PreferredWidth(), 180);
  EXPECT_FLOAT_EQ(lines.PreferredWidth(), 300) << "the widest line";
  EXPECT_FLOAT_EQ(lines.PreferredHeight(), 300) << "every line, the empty last one included";
}

TEST(TextEstimate, WithoutAnEngineWidthIsEstimatedPerLetter) {
  // An engine still alive here would supply its own measurer, and the estimate would go untested.
  ASSERT_EQ(Engine::Current(), nullptr);
  Text text;
  text.fontSize = 20;
  text.text = "ЖЖЖЖ";
  EXPECT_FLOAT_EQ(text.PreferredWidth(), 4 * kEstimatedGlyphWidth * 20);
  EXPECT_FLOAT_EQ(text.PreferredHeight(), 20);
}

struct FitCase {
  const char* text;
  float width, height;
  int expected;
};

class BestFit : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFit, TheLargestSizeThatFitsTheRectangle) {
  const FitCase& c = GetParam();
  SceneObject* object = test.Rect("label", {0, 0}, {c.width, c.height});
  Text& text = object->AddComponent<Text>();
  text.text = c.text;
  // Deliberately above the best-fit maximum: the value plays no part while best fit is on and
  // returns unchanged once it is off.
  text.fontSize = 70;
  text.bestFit = true;
  text.bestFitMinSize = 10;
  text.bestFitMaxSize = 60;
  EXPECT_EQ(text.DrawnFontSize(), c.expected);
  text.bestFit = false;
  EXPECT_EQ(text.DrawnFontSize(), 70);
}

// Sizes are whole numbers: at 41 the Cyrillic text is 98.4 wide, at 42 it would be 100.8. In the
// last row even size 10 needs a width of 20, so the text overflows rather than go below the
// minimum.
INSTANTIATE_TEST_SUITE_P(Cases, BestFit,
                         ::testing::Values(FitCase{"ABCD", 1000, 1000, 60},  // room to spare: the maximum
                                           FitCase{"ABCD", 100, 1000, 50},   // 4 × 0.5 × size ≤ 100
                                           FitCase{"ЖЖЖЖ", 100, 1000, 41},   // 4 × 0.6 × size ≤ 100
                                           FitCase{"AB", 1000, 33, 33},      // limited by the height
                                           FitCase{"ABCD", 5, 5, 10}));      // nothing fits: the minimum

TEST_F(TextTest, BestFitWithoutARectangleDrawsTheMaximum) {
  // The object is given no rectangle, so nothing limits the size but the maximum.
  Text& text = test.Scene().CreateObject("free")->AddComponent<Text>();
  text.text = "a long line of text";
  text.bestFit = true;
  text.bestFitMaxSize = 44;
  EXPECT_EQ(text.DrawnFontSize(), 44);
}

}  // namespace
