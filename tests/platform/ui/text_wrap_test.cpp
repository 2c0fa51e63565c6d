// Wrapped text breaks between words to fit its rectangle, and best fit takes the wrapped
// block into account.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Components.h"
#include "platform/ui/TextMeasure.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

Text& MakeText(TestEngine& test, Vec2 rect, const std::string& value, int size) {
  SceneObject* object = test.Scene().CreateObject("label");
  object->SetRectSize(rect);
  Text& text = object->AddComponent<Text>();
  text.text = value;
  text.fontSize = size;
  text.wrap = true;
  return text;
}

TEST(TextWrapTest, LinesBreakBetweenWordsToFitTheWidth) {
  TestEngineOptions options;
  options.fixedWidthText = true;  // ASCII: half the font size per letter
  TestEngine test(options);
  struct Case {
    const char* text;
    float width;
    const char* laidOut;
  };
  const Case cases[] = {
      {"aa bb cc", 100, "aa bb cc"},          // 8 letters x 10 = 80 fits
      {"aa bb cc", 60, "aa bb\ncc"},          // "aa bb" is 50, "aa bb cc" 80
      {"aa bb cc", 20, "aa\nbb\ncc"},         // one word a line
      {"aaaaaaaa bb", 30, "aaaaaaaa\nbb"},    // a word wider than the box keeps its own line
      {"aa\nbb cc dd", 60, "aa\nbb cc\ndd"},  // explicit breaks stay
      {"", 60, ""},
  };
  for (const Case& c : cases) {
    Text& text = MakeText(test, {c.width, 200}, c.text, 20);
    EXPECT_EQ(text.LaidOutText(20), c.laidOut) << c.text << " in " << c.width;
  }
  Text& unwrapped = MakeText(test, {20, 200}, "aa bb cc", 20);
  unwrapped.wrap = false;
  EXPECT_EQ(unwrapped.LaidOutText(20), "aa bb cc");
}

TEST(TextWrapTest, BestFitKeepsTheLargestSizeWhoseWrappedLinesFit) {
  TestEngineOptions options;
  options.fixedWidthText = true;
  TestEngine test(options);
  // 100 wide, 50 high: at size 20 "aaaa bbbb cccc" is 140 wide, so it wraps to two lines of
  // 80 and 40 (height 40): it fits; at 25 it wraps to three lines (height 75): it does not.
  Text& text = MakeText(test, {100, 50}, "aaaa bbbb cccc", 40);
  text.bestFit = true;
  text.bestFitMinSize = 10;
  text.bestFitMaxSize = 40;
  const int size = text.DrawnFontSize();
  EXPECT_GE(size, 20);
  EXPECT_LT(size, 25);
  text.wrap = false;
  EXPECT_LE(text.DrawnFontSize(), 14) << "on one line it must be much smaller";
}

}  // namespace

namespace {

TEST(TextWrapTest, BestFitFollowsChangesOfTextAndRectangle) {
  TestEngineOptions options;
  options.fixedWidthText = true;
  TestEngine test(options);
  Text& text = MakeText(test, {100, 50}, "aa", 40);
  text.wrap = false;
  text.bestFit = true;
  text.bestFitMinSize = 10;
  text.bestFitMaxSize = 40;
  EXPECT_EQ(text.DrawnFontSize(), 40);
  text.text = "aaaaaaaaaa";  // 10 letters: 100 wide at size 20
  EXPECT_EQ(text.DrawnFontSize(), 20);
  text.Owner()->rectSize = {50, 50};
  EXPECT_EQ(text.DrawnFontSize(), 10);
  text.bestFitMinSize = 12;
  EXPECT_EQ(text.DrawnFontSize(), 12) << "nothing fits: the smallest allowed size";
}

}  // namespace

namespace {

TEST(TextWrapTest, BalancedLinesLeaveNoLonelyLastWord) {
  TestEngineOptions options;
  options.fixedWidthText = true;  // ASCII: half the font size per letter, 10 units at size 20
  TestEngine test(options);
  struct Case {
    const char* text;
    float width;
    const char* greedy;
    const char* balanced;
  };
  const Case cases[] = {
      // Greedy filling leaves "ee" alone; even lines split the words three and two (on equal
      // evenness the longer first line wins).
      {"aa bb cc dd ee", 120, "aa bb cc dd\nee", "aa bb cc\ndd ee"},
      // Six words in three lines stay three lines, two words each.
      {"aa bb cc dd ee ff", 90, "aa bb cc\ndd ee ff", "aa bb cc\ndd ee ff"},
      {"aa bb cc dd ee ff gg", 90, "aa bb cc\ndd ee ff\ngg", "aa bb cc\ndd ee\nff gg"},
      // What fits on one line stays one line; a word too wide keeps its own line.
      {"aa bb", 200, "aa bb", "aa bb"},
      {"aaaaaaaaaaaa bb", 60, "aaaaaaaaaaaa\nbb", "aaaaaaaaaaaa\nbb"},
      // Each paragraph is balanced on its own.
      {"aa bb cc dd ee\nff", 120, "aa bb cc dd\nee\nff", "aa bb cc\ndd ee\nff"},
  };
  for (const Case& c : cases) {
    Text& text = MakeText(test, {c.width, 400}, c.text, 20);
    EXPECT_EQ(text.LaidOutText(20), c.greedy) << c.text << " in " << c.width;
    text.balanceLines = true;
    const std::string balanced = text.LaidOutText(20);
    EXPECT_EQ(balanced, c.balanced) << c.text << " in " << c.width;
    EXPECT_LE(MeasureTextBlock(balanced, 20).x, std::max(c.width, MeasureTextBlock("aaaaaaaaaaaa", 20).x));
  }
}

TEST(TextWrapTest, TheMarginNarrowsWrappingAndBestFit) {
  TestEngineOptions options;
  options.fixedWidthText = true;
  TestEngine test(options);
  Text& text = MakeText(test, {100, 100}, "aaaaaaaaaa", 40);
  text.wrap = false;
  text.bestFit = true;
  text.bestFitMinSize = 10;
  text.bestFitMaxSize = 40;
  EXPECT_EQ(text.DrawnFontSize(), 20);  // 10 letters fill 100 at size 20
  text.margin = {10, 10};
  EXPECT_EQ(text.DrawnFontSize(), 16) << "80 units are left inside the margin";
  EXPECT_EQ(text.InnerBox().x, 80);
  Text& wrapped = MakeText(test, {100, 400}, "aa bb cc", 20);
  EXPECT_EQ(wrapped.LaidOutText(20), "aa bb cc");
  wrapped.margin = {15, 0};
  EXPECT_EQ(wrapped.LaidOutText(20), "aa bb\ncc") << "80 units no longer hold the whole line";
}

TEST(TextWrapTest, TheDisplayFaceIsDrawnAndMeasuredInCapitals) {
  TestEngine test;
  Text& text = MakeText(test, {600, 200}, "Уровень 1", 40);
  text.wrap = false;
  EXPECT_EQ(text.LaidOutText(40), "Уровень 1");
  text.face = TextFace::Display;
  EXPECT_EQ(text.LaidOutText(40), "УРОВЕНЬ 1");
  EXPECT_EQ(text.text, "Уровень 1") << "the text itself is kept as written";
  EXPECT_EQ(text.PreferredWidth(), MeasureTextBlock("УРОВЕНЬ 1", 40, text.Style()).x);
}

}  // namespace
