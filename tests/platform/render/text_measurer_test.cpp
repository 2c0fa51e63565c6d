// Text measured with DejaVu Sans through SDL_ttf, without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/TtfTextMeasurer.h"

namespace {

class TtfTextMeasurerTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the font search is not repeated for each one. The
  // fixture's measurer is built anew for every test from the static result, which therefore has to
  // be filled first.
  static void SetUpTestSuite() { fonts = engine::FindFonts(); }
  static inline engine::FontFiles fonts;
  engine::TtfTextMeasurer measurer{fonts};
  float Width(const std::string& text, int size, bool bold = false) { return measurer.Measure(text, size, bold).x; }
};

TEST_F(TtfTextMeasurerTest, DejaVuIsFound) {
  ASSERT_TRUE(fonts.Found());
  EXPECT_NE(fonts.regular.find("DejaVuSans"), std::string::npos) << fonts.regular;
  EXPECT_NE(fonts.bold.find("Bold"), std::string::npos) << fonts.bold;
}

TEST_F(TtfTextMeasurerTest, TheDisplayFaceIsComfortaaAndMeasuresItsOwnGlyphs) {
  EXPECT_NE(fonts.display.find("Comfortaa"), std::string::npos) << fonts.display;
  EXPECT_NE(fonts.displayBold.find("Comfortaa-Bold"), std::string::npos) << fonts.displayBold;
  const engine::TextStyle display{engine::TextFace::Display, true};
  for (const std::string text : {"УРОВЕНЬ 1", "CONTINUE"}) {
    SCOPED_TRACE(text);
    // Text, size and boldness are the same on both sides, so a difference of more than one unit
    // can only come from the face.
    const float body = Width(text, 60, true), rounded = measurer.MeasureStyled(text, 60, display).x;
    EXPECT_GT(rounded, 0);
    EXPECT_GT(std::fabs(rounded - body), 1.0f) << "the display face is measured with its own metrics";
  }
}

TEST(FontFilesTest, AnOverrideServesEveryFaceAndTheDisplayFallsBackToTheBody) {
  const engine::FontFiles found = engine::FindFonts();
  // The override here is the regular body file, so even a bold display style has to resolve to
  // that same path.
  const engine::FontFiles forced = engine::FindFonts(found.regular);
  EXPECT_EQ(forced.For({engine::TextFace::Display, true}), found.regular);
  EXPECT_EQ(forced.For({engine::TextFace::Body, false}), found.regular);
  const engine::FontFiles unreadable = engine::FindFonts("/nonexistent/font.ttf");
  EXPECT_EQ(unreadable.regular, found.regular) << "an unreadable override falls back to the installed faces";
}

TEST_F(TtfTextMeasurerTest, WithoutTheDisplayFaceDisplayTextIsMeasuredInTheBodyFace) {
  engine::TtfTextMeasurer bodyOnly{engine::FontFiles{fonts.regular, fonts.bold, "", ""}};
  const engine::TextStyle display{engine::TextFace::Display, true};
  // The requested style is bold, so the fallback is compared with the bold body width, and
  // exactly, since both go through the same face at the same size.
  EXPECT_EQ(bodyOnly.MeasureStyled("УРОВЕНЬ 1", 60, display).x, Width("УРОВЕНЬ 1", 60, true));
}

TEST_F(TtfTextMeasurerTest, LatinAndCyrillicGrowWithSizeAndLength) {
  for (const std::string text : {"CAT", "КОТ", "кошка", "Word"}) {
    SCOPED_TRACE(text);
    const float at20 = Width(text, 20), at40 = Width(text, 40);
    EXPECT_GT(at20, 0);
    // Doubling the size should about double the width. The band of 1.8 to 2.2 leaves a tenth
    // either way for rounding: a width of 50 at size 20 must land between 90 and 110 at size 40.
    EXPECT_GT(at40, 1.8f * at20);
    EXPECT_LT(at40, 2.2f * at20) << "glyph widths scale with the size";
    EXPECT_GT(Width(text + text, 40), 1.8f * at40);
    EXPECT_GE(Width(text, 40, true), at40) << "bold is never narrower";
  }
  EXPECT_GT(Width("Ш", 40), 2 * Width("i", 40));
  EXPECT_GT(Width("Ш", 40, true), Width("Ш", 40));
}

TEST_F(TtfTextMeasurerTest, HeightCountsLinesAndEmptyTextHasNoWidth) {
  const engine::Vec2 one = measurer.Measure("КОТ", 30), two = measurer.Measure("КОТ\nCAT", 30);
  EXPECT_GT(one.y, 30 * 0.9f);
  EXPECT_GT(two.y, 1.8f * one.y);
  // Lines stack in height but do not add up in width: the block is as wide as its widest line.
  EXPECT_EQ(two.x, std::max(Width("КОТ", 30), Width("CAT", 30)));
  EXPECT_EQ(Width("", 30), 0);
  EXPECT_EQ(measurer.Measure("CAT", 0).x, 0);
  EXPECT_EQ(measurer.Measure("CAT", -5).y, 0);
  // The bytes 0xFF and 0xFE never occur in valid UTF-8. The space after them also ends the hex
  // escape, which would otherwise swallow the "b" as another digit.
  EXPECT_GT(Width("\xff\xfe broken", 30), 0) << "bad UTF-8 is measured, not fatal";
  // The expected width is four times that at 1000, and the tolerance is 5% of the smaller width,
  // so 1.25% of the expected one.
  EXPECT_NEAR(Width("CAT", 4000), 4000.0f / 1000 * Width("CAT", 1000), Width("CAT", 1000) * 0.05f)
      << "huge sizes scale";
}

TEST(TtfTextMeasurerWithoutFont, EstimatesInsteadOfFailing) {
  engine::TtfTextMeasurer measurer{engine::FontFiles{}};
  // Without a font no exact width can be expected, only that a third letter makes the estimate
  // wider.
  EXPECT_GT(measurer.Measure("CAT", 40).x, measurer.Measure("CA", 40).x);
  EXPECT_GT(measurer.Measure("CAT", 40).y, 0);
}

}  // namespace
