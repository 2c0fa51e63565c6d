/*
 * Cuts text at a separator and reads signed decimal whole numbers. The saturating reader tries the
 * strict one first and clamps only what that refused for its size. Split copies no text: its
 * pieces are views into the caller's text, which must outlive them.
 */
#include "platform/text/TextFields.h"

#include <charconv>
#include <cstdint>

namespace engine::text {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t stop = text.find(separator, start);
    parts.push_back(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
    if (stop == std::string_view::npos) return parts;
    // start may now equal the size, and substr then gives the empty last piece: "a;" gives "a" and
    // "".
    start = stop + 1;
  }
}

namespace {
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

std::optional<int> ParseInt32(std::string_view field) {
  while (!field.empty() && IsWhite(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsWhite(field.back())) field.remove_suffix(1);
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  // from_chars takes a minus of its own, so without this check "--5" would pass as 5.
  if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  value = negative ? -value : value;
  // Checked after the sign is applied, since -2147483648 fits but 2147483648 does not.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ParseInt32Saturating(std::string_view field, bool& outOfRange) {
  outOfRange = false;
  if (const std::optional<int> value = ParseInt32(field)) return value;
  while (!field.empty() && IsWhite(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsWhite(field.back())) field.remove_suffix(1);
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  // ParseInt32 refused it: if it is all digits, it is a whole number too large for 32 bits.
  if (field.empty()) return std::nullopt;
  for (char c : field)
    if (c < '0' || c > '9') return std::nullopt;
  // "-99999999999" gets here and gives INT32_MIN; "12a" returned above with the flag still false.
  outOfRange = true;
  return negative ? INT32_MIN : INT32_MAX;
}

}  // namespace engine::text
