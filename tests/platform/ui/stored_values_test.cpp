// Values that scene and template files store for the user-interface components.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

// Checks how XML attributes and element content become component fields, using plain local
// components and no engine. Element parses a literal and returns its root, which is only a handle
// into the caller's document: the document must outlive its use, and each element gets its own
// because loading replaces the earlier content. LoadStored then changes the fields whose
// attributes are present and readable, while a malformed value is logged and leaves the default.
pugi::xml_node Element(pugi::xml_document& document, const char* xml) {
  EXPECT_TRUE(document.load_string(xml)) << xml;
  return document.document_element();
}

TEST(StoredValues, Colours) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Accepted are six or eight hex digits after #, in either case and with spaces around them.
  // Without the last pair alpha is 1; 80 there is 128 of 255. A missing #, four digits, a letter
  // outside hex and an empty string give no colour.
  const Case cases[] = {
      {"#FF0000", Color{1, 0, 0, 1}},
      {"#00ff0080", Color{0, 1, 0, 128 / 255.0f}},
      {" #000000 ", Color{0, 0, 0, 1}},
      {"FF0000", std::nullopt},
      {"#FF00", std::nullopt},
      {"#GG0000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColor(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StoredValues, ComponentsReadTheirAttributes) {
  pugi::xml_document d1, d2, d3, d4;
  Text text;
  text.LoadStored(Element(d1, R"(<text text="Играть" font_size="56" color="#102030" align="upper_left"
                                   best_fit="true" best_fit_min="12" best_fit_max="48" bold="yes" raycast="1"/>)"));
  EXPECT_EQ(text.text, "Играть");
  EXPECT_EQ(text.fontSize, 56);
  // The hex pairs 10, 20 and 30 are 16, 32 and 48.
  EXPECT_EQ(text.color, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
  EXPECT_EQ(text.alignment, TextAlign::UpperLeft);
  // The element spells these three as true, yes and 1, and each must be read as true.
  EXPECT_TRUE(text.bestFit && text.bold && text.raycastTarget);
  EXPECT_EQ(text.bestFitMinSize, 12);
  EXPECT_EQ(text.bestFitMaxSize, 48);

  Button button;
  button.LoadStored(Element(d2, R"(<button interactable="false" pressed_color="#000000" color_multiplier="1.5"/>)"));
  EXPECT_FALSE(button.interactable);
  EXPECT_EQ(button.colors.pressedColor, Color::Black());
  EXPECT_FLOAT_EQ(button.colors.colorMultiplier, 1.5f);
  EXPECT_EQ(button.colors.normalColor, Color::White()) << "absent attributes keep the defaults";

  Canvas canvas;
  canvas.LoadStored(Element(d3, R"(<canvas override_sorting="true" sorting_layer="BackLayer" sorting_order="3"/>)"));
  EXPECT_TRUE(canvas.overrideSorting);
  EXPECT_EQ(canvas.sortingLayerName, "BackLayer");
  EXPECT_EQ(canvas.sortingOrder, 3);

  Text lines;
  lines.LoadStored(Element(d4, "<text>first\nsecond</text>"));
  EXPECT_EQ(lines.text, "first\nsecond") << "several lines may be the element's content";
}

TEST(StoredValues, MalformedValuesAreLoggedAndKeepTheDefault) {
  // Created before the loads so that it catches their messages.
  CapturedLog log;
  pugi::xml_document d1, d2;
  CanvasGroup group;
  // Only the last value is readable. It differs from the default, so the check below proves that
  // it was applied.
  group.LoadStored(Element(d1, R"(<canvas_group alpha="half" blocks_raycasts="maybe" interactable="false"/>)"));
  Image image;
  image.LoadStored(Element(d2, R"(<image color="red" sprite="sprites/coin"/>)"));

  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable) << "the good attributes next to a bad one still apply";
  EXPECT_EQ(image.color, Color::White());
  EXPECT_EQ(image.sprite, "sprites/coin");
  // Each message names its attribute, so a bad value can be found in the stored file.
  EXPECT_TRUE(log.lines.Contains("'alpha'"));
  EXPECT_TRUE(log.lines.Contains("'blocks_raycasts'"));
  EXPECT_TRUE(log.lines.Contains("'color'"));
}

}  // namespace
