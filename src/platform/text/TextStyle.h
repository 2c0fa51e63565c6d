#pragma once
// Which of the game's typefaces a text is set in: the plain body face (DejaVu Sans) for
// running text, the rounded display face (Comfortaa) for titles, buttons and letters.
#include <string>
#include <string_view>

namespace engine {

enum class TextFace { Body, Display };

struct TextStyle {
  TextFace face = TextFace::Body;
  bool bold = false;
  // Set in capitals: the display face's capital Cyrillic letters have the Russian shapes, its
  // small ones the Bulgarian shapes (д like g, т like m), so display text is always drawn in capitals.
  bool caps = false;

  // 0 to 3: one number per opened font face.
  int FaceIndex() const { return (face == TextFace::Display ? 2 : 0) + (bold ? 1 : 0); }
  bool operator==(const TextStyle&) const = default;
};

// The text as it is drawn in this style (capitals when the style asks for them).
std::string ShownText(std::string_view text, const TextStyle& style);

}  // namespace engine
