#include "platform/text/Utf8.h"

#include <utf8proc.h>

#include <cstring>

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
  // Every resource is checked once as it is read: runs of ASCII go eight bytes at a time.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::uint64_t eight = 0;
    while (pos + sizeof eight <= text.size() &&
           (std::memcpy(&eight, text.data() + pos, sizeof eight), (eight & kHighBits) == 0))
      pos += sizeof eight;
    for (std::size_t length = 0; pos < text.size(); pos += length) {
      const bool ascii = static_cast<unsigned char>(text[pos]) < 0x80;
      if (DecodeAt(text, pos, length) < 0) return false;
      if (ascii) {
        pos += length;
        break;  // back to the eight-byte steps
      }
    }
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

std::string ToUpper(std::string_view text) { return MapCase(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

}  // namespace engine::utf8
