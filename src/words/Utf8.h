#pragma once
// Letters are Unicode code points (each Cyrillic or Latin letter is one); text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

// Code points of UTF-8 text; an invalid sequence becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);
// Each letter as its own UTF-8 string.
std::vector<std::string> Letters(std::string_view text);
std::size_t Length(std::string_view text);
bool IsValid(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace utf8
