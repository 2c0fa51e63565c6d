/*
 * Converts XML attribute text into colours, booleans, numbers and strings. The readers other than
 * ReadString parse into a separate result and assign the caller's variable only on success,
 * passing bad text to Malformed for a warning.
 */
#include "platform/ui/StoredAttributes.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips only spaces and tabs, so a line break at either end still makes a value malformed. The
// result is a view into the caller's text, not a copy.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void Malformed(const pugi::xml_node& node, const char* name, std::string_view text) {
  LogWarning(std::string("ignored malformed value \"") + std::string(text) + "\" of attribute '" + name + "' on <" +
             node.name() + ">");
}

// The attribute's text, or nothing when the element does not have it.
std::optional<std::string_view> AttributeText(const pugi::xml_node& node, const char* name) {
  // An absent attribute gives nothing, while a present but empty one gives an empty view, which
  // the number, boolean and colour readers report as malformed. The view points into the XML
  // document's memory, so it must not outlive it.
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  text = Trimmed(text);
  // Fixing the length here also guarantees that the loop below finds a second digit for every pair
  // it reads.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha stays 1 when the text has only six digits: "#FF8000" gives 1, 128/255 (about 0.502), 0
  // and 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trimmed(text);
  // The comparison is case-sensitive, so "True" is not accepted.
  if (text == "true" || text == "yes" || text == "1") return true;
  if (text == "false" || text == "no" || text == "0") return false;
  return std::nullopt;
}

void ReadFloat(const pugi::xml_node& node, const char* name, float& value) {
  const auto text = AttributeText(node, name);
  if (!text) return;
  const std::string_view t = Trimmed(*text);
  float parsed = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), parsed);
  // The whole text must be consumed: "1.5x" parses as 1.5 but stops at the x and is rejected. The
  // finite check is needed because from_chars also accepts "inf" and "nan".
  if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(parsed)) return Malformed(node, name, *text);
  value = parsed;
}

void ReadInt(const pugi::xml_node& node, const char* name, int& value) {
  const auto text = AttributeText(node, name);
  if (!text) return;
  const std::string_view t = Trimmed(*text);
  int parsed = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), parsed);
  // "12.5" stops at the point and is rejected, not rounded; a number too large for int sets the
  // error.
  if (error != std::errc() || end != t.data() + t.size()) return Malformed(node, name, *text);
  value = parsed;
}

void ReadBool(const pugi::xml_node& node, const char* name, bool& value) {
  const auto text = AttributeText(node, name);
  if (!text) return;
  if (const auto parsed = ParseBool(*text)) {
    value = *parsed;
  } else {
    Malformed(node, name, *text);
  }
}

void ReadColor(const pugi::xml_node& node, const char* name, Color& value) {
  const auto text = AttributeText(node, name);
  if (!text) return;
  if (const auto parsed = ParseColor(*text)) {
    value = *parsed;
  } else {
    Malformed(node, name, *text);
  }
}

void ReadString(const pugi::xml_node& node, const char* name, std::string& value) {
  // Taken as it stands: surrounding spaces are kept, and an empty attribute clears the value.
  if (const auto text = AttributeText(node, name)) value = std::string(*text);
}

}  // namespace engine
