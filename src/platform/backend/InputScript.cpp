/*
 * Turns the text of an input script into a list of events stamped with their frame. The text is
 * cut into lines, blank and '#' lines are dropped, and the rest are read word by word from the
 * front of a shrinking view: frame, verb, then the verb's arguments. A line that fails at any
 * point yields no event; it is counted and logged, and parsing goes on with the next one.
 */
#include "platform/backend/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// Skips leading blanks and leaves rest at the separator behind the word: "5 text hi" returns "5"
// and leaves " text hi". At the end of the line the token is empty, which the number parsers
// reject.
std::string_view NextToken(std::string_view& rest) {
  const std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const std::size_t end = rest.find_first_of(" \t");
  const std::string_view token = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return token;
}

bool OnlySpaces(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

std::optional<float> ParseFloat(std::string_view token) {
  float v = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
  // The whole token must be consumed, so "12px" fails. from_chars also accepts "inf" and "nan",
  // which the isfinite test turns away.
  if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Reads the sizes of a resize as well as frame numbers; a negative number or one too large for an
// int gives nothing.
std::optional<int> ParseFrame(std::string_view token) {
  int v = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (error != std::errc() || end != token.data() + token.size() || v < 0) return std::nullopt;
  return v;
}

// The largest side of a screen, as --window allows.
constexpr int kMaxScreenSide = 8192;

std::optional<Key> ParseKey(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"backspace", Key::Backspace}, {"enter", Key::Enter}, {"escape", Key::Escape},
      {"left", Key::Left},           {"right", Key::Right}, {"delete", Key::Delete},
      {"home", Key::Home},           {"end", Key::End},     {"save", Key::Save}};
  // The phone's back button arrives as Escape.
  if (name == "back") return Key::Escape;
  for (const auto& [keyName, key] : kKeys)
    if (keyName == name) return key;
  return std::nullopt;
}

// One non-comment line; nothing when it is malformed.
std::optional<ScriptedEvent> ParseLine(std::string_view line) {
  std::string_view rest = line;
  const auto frame = ParseFrame(NextToken(rest));
  if (!frame) return std::nullopt;
  const std::string_view verb = NextToken(rest);
  ScriptedEvent out{*frame, {}};
  if (verb == "down" || verb == "move" || verb == "up") {
    const auto x = ParseFloat(NextToken(rest));
    const auto y = ParseFloat(NextToken(rest));
    // A missing coordinate came back as an empty token and failed to parse; an extra word is
    // caught by OnlySpaces.
    if (!x || !y || !OnlySpaces(rest)) return std::nullopt;
    const Vec2 p{*x, *y};
    out.event = verb == "down" ? InputEvent::Down(p) : verb == "move" ? InputEvent::Move(p) : InputEvent::Up(p);
    return out;
  }
  if (verb == "wheel") {
    const auto d = ParseFloat(NextToken(rest));
    if (!d || !OnlySpaces(rest)) return std::nullopt;
    out.event = InputEvent::Scroll(*d);
    return out;
  }
  if (verb == "text") {
    // Everything after the one separating space, so the text may hold spaces of its own.
    if (rest.empty() || (rest[0] != ' ' && rest[0] != '\t')) return std::nullopt;
    // Further blanks belong to the text: with two spaces after the verb, the typed text starts
    // with one.
    rest.remove_prefix(1);
    if (rest.empty() || !utf8::IsValid(rest)) return std::nullopt;
    out.event = InputEvent::Typed(std::string(rest));
    return out;
  }
  if (verb == "key") {
    const auto key = ParseKey(NextToken(rest));
    if (!key || !OnlySpaces(rest)) return std::nullopt;
    out.event = InputEvent::Press(*key);
    return out;
  }
  if (verb == "resize") {
    // A window or page that changes shape, as its back end reports it.
    const auto w = ParseFrame(NextToken(rest));
    // Zero passes ParseFrame, so the lower limit of 1 is tested separately.
    const auto h = ParseFrame(NextToken(rest));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide || !OnlySpaces(rest))
      return std::nullopt;
    out.event = InputEvent::Resized(*w, *h);
    return out;
  }
  if (verb == "focus") {
    const std::string_view value = NextToken(rest);
    if ((value != "0" && value != "1") || !OnlySpaces(rest)) return std::nullopt;
    out.event = InputEvent::Focus(value == "1");
    return out;
  }
  return std::nullopt;
}

}  // namespace

InputScript ParseInputScript(std::string_view text, std::string_view sourceName) {
  InputScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Steps over the newline as well; a last line without one takes all that is left, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // Drops the '\r' of a CRLF ending, which would otherwise stick to the last argument or to the
    // typed text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    if (auto event = ParseLine(line.substr(first))) {
      script.events.push_back(std::move(*event));
    } else {
      ++script.malformedLines;
      // Shows at most 80 bytes. If the first byte left out is a UTF-8 continuation byte, the cut
      // moves back to the start of that character: one that fills bytes 79 and 80 is left out
      // whole.
      std::size_t shownBytes = std::min<std::size_t>(line.size(), 80);
      while (shownBytes < line.size() && shownBytes > 0 &&
             (static_cast<unsigned char>(line[shownBytes]) & 0xC0) == 0x80)
        --shownBytes;
      std::string shown(line.substr(0, shownBytes));
      if (!utf8::IsValid(shown)) shown = "(not UTF-8)";
      LogWarning(std::string(sourceName) + ":" + std::to_string(lineNumber) +
                 ": input line not understood, skipped: " + shown);
    }
  }
  return script;
}

}  // namespace engine
