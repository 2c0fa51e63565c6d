/*
 * Runs the text operations over one shared walk, which decodes with utf8proc and hands each code
 * point, its byte offset and its length to a callback. Offsets refer to the original bytes, so
 * callers cut or copy without encoding again. The walk goes to the end of the text even when only
 * the first code points are wanted.
 */
#include "platform/ui/Utf8Text.h"

#include <utf8proc.h>

namespace engine {

namespace {

// Visits each code point with its byte length; invalid bytes come as -1 with length 1.
template <class Fn>
void ForEachCodePoint(std::string_view text, Fn&& fn) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t pos = 0;
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  while (pos < size) {
    utf8proc_int32_t codePoint = -1;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + pos, size - pos, &codePoint);
    // A failed decode moves on by a single byte, so the loop still ends and can pick up the next
    // valid character: the byte 0xFF followed by "a" is reported as -1 and then 'a'.
    if (length <= 0) {
      fn(-1, pos, utf8proc_ssize_t{1});
      ++pos;
    } else {
      fn(codePoint, pos, length);
      pos += length;
    }
  }
}

void AppendCodePoint(std::string& out, utf8proc_int32_t codePoint) {
  utf8proc_uint8_t buffer[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(codePoint, buffer);
  out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](utf8proc_int32_t cp, utf8proc_ssize_t pos, utf8proc_ssize_t length) {
    if (cp < 0) {
      // U+FFFD takes three bytes in UTF-8, so replacing single bytes can make the result longer
      // than the reserved size.
      AppendCodePoint(out, 0xFFFD);
    } else {
      out.append(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)));
    }
  });
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, utf8proc_ssize_t, utf8proc_ssize_t) { ++count; });
  return count;
}

std::string FirstCodePoints(std::string_view text, std::size_t count) {
  std::size_t seen = 0, end = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, utf8proc_ssize_t pos, utf8proc_ssize_t length) {
    // For "aéb" and count 2, end becomes 1, then 3, and stays there, so the cut falls after the
    // two-byte é.
    if (seen++ < count) end = static_cast<std::size_t>(pos + length);
  });
  return std::string(text.substr(0, end));
}

void RemoveLastCodePoint(std::string& text) {
  std::size_t lastStart = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, utf8proc_ssize_t pos, utf8proc_ssize_t) {
    lastStart = static_cast<std::size_t>(pos);
  });
  text.resize(lastStart);
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string out;
  ForEachCodePoint(text, [&](utf8proc_int32_t cp, utf8proc_ssize_t pos, utf8proc_ssize_t length) {
    // Invalid bytes arrive as -1, which has no category to look up; they are copied unchanged.
    if (cp >= 0 && utf8proc_category(cp) == UTF8PROC_CATEGORY_CC) return;
    out.append(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(length)));
  });
  return out;
}

}  // namespace engine
