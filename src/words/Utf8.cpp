/*
 * Converts between UTF-8 bytes and code points with utf8proc, and does letter splitting, counting
 * and case mapping on top of that. Text goes through Decode, is handled one code point at a time,
 * and comes back through Encode. Neither direction reports an error: what cannot be converted
 * becomes U+FFFD, so only IsValid tells well-formed text from repaired text.
 */
#include "words/Utf8.h"

#include <utf8proc.h>

namespace utf8 {

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) {
      // Only one byte is given up, so decoding resumes right behind it: 'a', 0xFF, 'b' gives a,
      // U+FFFD, b.
      out.push_back(U'\uFFFD');
      ++p;
      --left;
      continue;
    }
    out.push_back(static_cast<char32_t>(cp));
    p += n;
    left -= n;
  }
  return out;
}

std::string Encode(char32_t codePoint) {
  utf8proc_uint8_t buf[4];
  const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buf);
  // U+FFFD in UTF-8, for a value with no encoding, such as 0x110000.
  if (n <= 0) return "\xEF\xBF\xBD";
  return std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

std::string Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size() * 2);
  for (char32_t c : codePoints) out += Encode(c);
  return out;
}

std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> out;
  for (char32_t c : Decode(text)) out.push_back(Encode(c));
  return out;
}

std::size_t Length(std::string_view text) { return Decode(text).size(); }

bool IsValid(std::string_view text) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

std::string ToUpper(std::string_view text) {
  std::u32string cps = Decode(text);
  // Maps one code point to one, so the letter count never changes.
  for (char32_t& c : cps) c = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
  return Encode(cps);
}

std::string ToLower(std::string_view text) {
  std::u32string cps = Decode(text);
  for (char32_t& c : cps) c = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
  return Encode(cps);
}

}  // namespace utf8
