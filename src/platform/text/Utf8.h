#pragma once
// UTF-8 text by code point: letters are Unicode code points (each Cyrillic or Latin letter is
// one). Every function takes any bytes: an invalid byte counts as one code point, U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// The code point that starts at byte `pos` of the text (pos < size), -1 for an invalid byte;
// its byte count goes to `length` (1 for an invalid byte). ASCII and two-byte letters, nearly
// every letter of the game's texts, are read inline.
std::int32_t DecodeAtSlow(std::string_view text, std::size_t pos, std::size_t& length);
inline std::int32_t DecodeAt(std::string_view text, std::size_t pos, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    length = 1;
    return byte;
  }
  if (byte >= 0xC2 && byte < 0xE0 && pos + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if ((next & 0xC0) == 0x80) {
      length = 2;
      return static_cast<std::int32_t>(((byte & 0x1Fu) << 6) | (next & 0x3Fu));
    }
  }
  return DecodeAtSlow(text, pos, length);
}

// Code points of UTF-8 text; each invalid byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
// An invalid code point becomes U+FFFD.
std::string Encode(char32_t codePoint);
// Each letter as its own UTF-8 string.
std::vector<std::string> Letters(std::string_view text);
// Code points of the text (an invalid byte counts as one).
std::size_t Length(std::string_view text);
bool IsValid(std::string_view text);
// The text with each invalid byte replaced by U+FFFD; sets *replaced when any was.
std::string ReplaceInvalid(std::string_view text, bool* replaced = nullptr);
// The first `count` code points of the text.
std::string FirstCodePoints(std::string_view text, std::size_t count);
// Removes the last code point (not just its last byte); nothing for empty text.
void RemoveLastCodePoint(std::string& text);
// Drops control characters (line breaks, tabs...), which a one-line field does not take.
std::string WithoutControlCharacters(std::string_view text);
// Whether the code point is a letter of any script (the Unicode letter categories).
bool IsLetter(char32_t codePoint);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace engine::utf8

// The game spells these utf8::Decode, utf8::Letters...
namespace utf8 = engine::utf8;
