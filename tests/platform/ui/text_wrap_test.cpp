// Wrapped text breaks between words to fit its rectangle, and best fit takes the wrapped
// block into account.
#include <gtest/gtest.h>

#include "platform/ui/Components.h"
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
