#include "platform/text/Utf8.h"

#include <utf8proc.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::utf8 {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// Visits each code point with its byte offset and length; an invalid byte comes as -1 with
// length 1. The visitor returns false to stop.
template <class Fn>
void ForEachCodePoint(std::string_view text, Fn&& fn) {
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const std::int32_t codePoint = DecodeAt(text, pos, length);
    if (!fn(static_cast<utf8proc_int32_t>(codePoint), pos, length)) return;
  }
}

std::string MapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::u32string codePoints = Decode(text);
  for (char32_t& c : codePoints) c = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(c)));
  return Encode(codePoints);
}

}  // namespace

std::int32_t DecodeAtSlow(std::string_view text, std::size_t pos, std::size_t& length) {
  utf8proc_int32_t codePoint = -1;
  const utf8proc_ssize_t read = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + pos,
                                                 static_cast<utf8proc_ssize_t>(text.size() - pos), &codePoint);
  if (read <= 0) {
    length = 1;
    return -1;
  }
  length = static_cast<std::size_t>(read);
  return codePoint;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](utf8proc_int32_t codePoint, std::size_t, std::size_t) {
    out.push_back(codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint));
    return true;
  });
  return out;
}

std::string Encode(char32_t codePoint) {
  utf8proc_uint8_t buffer[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
  if (length <= 0) return "\xEF\xBF\xBD";
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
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

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, std::size_t, std::size_t) { return ++count, true; });
  return count;
}

bool IsValid(std::string_view text) {
  // Every resource is checked once as it is read. Eight bytes are checked at a time while they
  // hold ASCII and two-byte letters only (Latin and Cyrillic: nearly all of the game's text);
  // a longer or a bad sequence goes through the decoder, one letter.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  // The high bit of each byte equal to `value`.
  const auto bytesEqual = [](std::uint64_t eight, std::uint64_t value) {
    const std::uint64_t x = eight ^ (kOnes * value);
    return ~(((x & kLowBits) + kLowBits) | x) & kHighBits;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Whether the last byte stepped over starts a two-byte letter, whose second byte comes next.
    bool leadBefore = false;
#if defined(__SSE2__)
    // The same test sixteen bytes at a time, one bit per byte.
    for (; pos + 16 <= text.size(); pos += 16) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
      const auto bytesMasked = [&](int mask, int value) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_and_si128(sixteen, _mm_set1_epi8(static_cast<char>(mask))), _mm_set1_epi8(static_cast<char>(value)))));
      };
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(sixteen));
      if (high == 0 && !leadBefore) continue;  // ASCII
      const unsigned continuations = bytesMasked(0xC0, 0x80);
      const unsigned leads = bytesMasked(0xE0, 0xC0);
      if ((high & ~(continuations | leads)) != 0 || bytesMasked(0xFE, 0xC0) != 0) break;
      if (continuations != (((leads << 1) | (leadBefore ? 1u : 0u)) & 0xFFFFu)) return false;
      leadBefore = (leads >> 15) != 0;
    }
#endif
    for (; pos + 8 <= text.size(); pos += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, text.data() + pos, sizeof eight);
      const std::uint64_t high = eight & kHighBits;
      if (high == 0 && !leadBefore) continue;                                        // ASCII
      const std::uint64_t continuations = bytesEqual(eight & (kOnes * 0xC0), 0x80);  // 10xxxxxx
      const std::uint64_t leads = bytesEqual(eight & (kOnes * 0xE0), 0xC0);          // 110xxxxx
      const std::uint64_t overlongLeads = bytesEqual(eight & (kOnes * 0xFE), 0xC0);  // C0, C1
      if ((high & ~(continuations | leads)) != 0 || overlongLeads != 0) break;
      // Each lead byte is followed by a continuation byte, and no other byte is.
      if (continuations != ((leads << 8) | (leadBefore ? 0x80u : 0u))) return false;
      leadBefore = (leads >> 63) != 0;
    }
    // A letter begun before the steps stopped is decoded whole.
    if (leadBefore) --pos;
    if (pos >= text.size()) break;
    std::size_t length = 0;
    if (DecodeAt(text, pos, length) < 0) return false;
    pos += length;
  }
  return true;
}

std::string ReplaceInvalid(std::string_view text, bool* replaced) {
  if (replaced) *replaced = false;
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](utf8proc_int32_t codePoint, std::size_t pos, std::size_t length) {
    if (codePoint >= 0) {
      out.append(text.substr(pos, length));
    } else {
      out.append("\xEF\xBF\xBD");  // for the one offending byte, then carry on
      if (replaced) *replaced = true;
    }
    return true;
  });
  return out;
}

std::string FirstCodePoints(std::string_view text, std::size_t count) {
  std::size_t seen = 0, end = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, std::size_t pos, std::size_t length) {
    if (seen++ == count) return false;
    end = pos + length;
    return true;
  });
  return std::string(text.substr(0, end));
}

void RemoveLastCodePoint(std::string& text) {
  std::size_t lastStart = 0;
  ForEachCodePoint(text, [&](utf8proc_int32_t, std::size_t pos, std::size_t) {
    lastStart = pos;
    return true;
  });
  text.resize(lastStart);
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string out;
  ForEachCodePoint(text, [&](utf8proc_int32_t codePoint, std::size_t pos, std::size_t length) {
    if (codePoint < 0 || utf8proc_category(codePoint) != UTF8PROC_CATEGORY_CC) out.append(text.substr(pos, length));
    return true;
  });
  return out;
}

bool IsLetter(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

std::string ToUpper(std::string_view text) { return MapCase(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

}  // namespace engine::utf8
