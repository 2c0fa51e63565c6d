#include "shared/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

namespace {

// The white space a number may be padded with: tab, line feed, vertical tab, form feed,
// carriage return and blank.
bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text rewritten as "[-]digits[.digits]" for std::from_chars, which reads the same in
// every C locale; empty when the text is not a number under the style and culture.
//   [white] [sign] digits-with-groups [point digits] then white and at most one sign [white]
// Group separators count only after the first digit and before the point; a sign given at
// the front may not be repeated at the back.
std::string Normalise(std::string_view text, const NumberStyles& style, const NumberCulture& culture) {
  std::size_t at = 0;
  const auto peek = [&]() { return at < text.size() ? text[at] : '\0'; };

  if (style.allowLeadingWhite)
    while (at < text.size() && IsNumberWhite(text[at])) ++at;

  bool negative = false;
  bool signSeen = false;
  if (style.allowLeadingSign && (peek() == '-' || peek() == '+')) {
    negative = peek() == '-';
    signSeen = true;
    ++at;
  }

  std::string digits;
  bool anyDigit = false;
  bool pointSeen = false;
  while (at < text.size()) {
    const char c = text[at];
    if (IsDigit(c)) {
      digits += c;
      anyDigit = true;
    } else if (style.allowDecimalPoint && !pointSeen && c == culture.decimalSeparator) {
      digits += '.';
      pointSeen = true;
    } else if (style.allowThousands && anyDigit && !pointSeen && c == culture.groupSeparator) {
      // A group separator carries no value.
    } else {
      break;
    }
    ++at;
  }
  if (!anyDigit) return {};

  while (at < text.size()) {
    const char c = text[at];
    if (style.allowTrailingWhite && IsNumberWhite(c)) {
      ++at;
    } else if (style.allowTrailingSign && !signSeen && (c == '-' || c == '+')) {
      negative = c == '-';
      signSeen = true;
      ++at;
    } else {
      break;
    }
  }
  if (at != text.size()) return {};
  return negative ? "-" + digits : digits;
}

template <class T>
bool TryParse(const std::string& text, const NumberStyles& style, const NumberCulture& culture, T& out) {
  const std::string normal = Normalise(text, style, culture);
  if (normal.empty()) return false;
  T value{};
  const char* end = normal.data() + normal.size();
  const auto [ptr, error] = std::from_chars(normal.data(), end, value, std::chars_format::fixed);
  // Out of range (more than the type holds, or too small to tell from zero) is not a number here.
  if (error != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

}  // namespace

bool TryParseDouble(const std::string& text, const NumberStyles& style, const NumberCulture& culture, double& out) {
  return TryParse(text, style, culture, out);
}

bool TryParseFloat(const std::string& text, const NumberStyles& style, const NumberCulture& culture, float& out) {
  return TryParse(text, style, culture, out);
}

namespace {
template <class T>
std::string FormatShortest(T value, const NumberCulture& culture) {
  if (!std::isfinite(value)) {
    // The stored text must parse back; a value that is not a number is stored as 0.
    engine::LogWarning("FormatDouble: not a finite number, written as 0");
    return "0";
  }
  // Fixed notation: the parser takes no exponent. Without a precision to_chars gives the
  // shortest digits that read back as the same value.
  char buffer[400];
  const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  std::string text(buffer, ptr);
  for (char& c : text)
    if (c == '.') c = culture.decimalSeparator;
  return text;
}
}  // namespace

std::string FormatDouble(double value, const NumberCulture& culture) { return FormatShortest(value, culture); }

std::string FormatFloat(float value, const NumberCulture& culture) { return FormatShortest(value, culture); }

std::string SeparateDigitGroups(const std::string& inStr) {
  // Counted in letters, so any text groups alike and a multi-byte letter is never split.
  const std::vector<std::string> letters = utf8::Letters(inStr);
  std::string result;
  result.reserve(inStr.size() + letters.size() / 3);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (i > 0 && (letters.size() - i) % 3 == 0) result += ' ';
    result += letters[i];
  }
  return result;
}
