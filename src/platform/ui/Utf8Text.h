#pragma once
// The few UTF-8 operations the user interface needs: counting and cutting by code point,
// and making typed or stored text valid before it is shown.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text with every invalid byte sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);
// Code points of valid UTF-8 text (an invalid byte counts as one).
std::size_t CodePointCount(std::string_view text);
// The first `count` code points of the text.
std::string FirstCodePoints(std::string_view text, std::size_t count);
// Removes the last code point (not just its last byte); nothing for empty text.
void RemoveLastCodePoint(std::string& text);
// Drops control characters (line breaks, tabs...), which a one-line field does not take.
std::string WithoutControlCharacters(std::string_view text);

}  // namespace engine
