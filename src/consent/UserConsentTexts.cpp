/*
 * Builds the dialog's table of texts by id, once, in the constructor. Load picks the resource by
 * language and passes its content to ParseText, which cuts it into lines of the form "id text" and
 * fills _lines; GetText then only looks up. Failures are logged and never stop the game: the worst
 * outcome is an empty table and empty texts.
 */
#include "consent/UserConsentTexts.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

UserConsentTexts::Language DeviceLanguage() {
  engine::Engine* engine = engine::Engine::Current();
  const std::string language = engine ? engine->Locale().SystemLanguage() : "en";
  return language == "ru" ? UserConsentTexts::Language::Russian : UserConsentTexts::Language::English;
}

std::vector<std::string> CutIntoLines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : content) {
    if (c == '\r' || c == '\n') {
      // Empty lines are dropped, so "\r\n" counts as one line end and not as two.
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

UserConsentTexts::UserConsentTexts() : _language(DeviceLanguage()) { Load(); }

UserConsentTexts::UserConsentTexts(Language language) : _language(language) { Load(); }

std::string UserConsentTexts::ResourcePathOf(Language language) {
  return std::string("UserConsent/Localizations/user_consent_") +
         (language == Language::Russian ? "russian" : "english");
}

void UserConsentTexts::Load() {
  engine::Engine* engine = engine::Engine::Current();
  std::optional<std::string> content;
  if (engine) content = engine->Resources().LoadText(ResourcePathOf(_language));
  // English stands in for a missing language file, while _language keeps the language first
  // chosen. If that is missing too, ParseText gets "" and leaves the table as it was.
  if (!content) {
    Assert("Assert!");
    if (engine) content = engine->Resources().LoadText(ResourcePathOf(Language::English));
  }
  ParseText(content.value_or(""));
}

// Adds to the table without clearing it, so a repeated id takes the later text. The line "5
// Yes\nplease " is stored under 5 as "Yes", a line break and "please": the two characters \n
// become one break and one final blank is cut.
void UserConsentTexts::ParseText(const std::string& content) {
  const std::vector<std::string> lines = CutIntoLines(content);
  if (lines.empty()) {
    Assert("Assert!");
    return;
  }
  for (const std::string& line : lines) {
    // The mark counts anywhere in the line, so a text that contains it is left out as well.
    if (line.find("//") != std::string::npos) continue;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos || blank == 0) continue;
    std::int32_t id = 0;
    const char* first = line.data();
    const char* last = line.data() + blank;
    const auto [end, error] = std::from_chars(first, last, id);
    // The whole part before the blank must be a number: "12a" stops at the a with id already 12,
    // hence the reset to 0.
    if (error != std::errc() || end != last) {
      Assert("Assert!");
      id = 0;
    }
    std::string text;
    const std::string raw = line.substr(blank + 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += raw[i];
      }
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    _lines[id] = std::move(text);
  }
}

std::string UserConsentTexts::GetText(int textId) const {
  const auto found = _lines.find(textId);
  if (found != _lines.end()) return found->second;
  Assert("Text not found! TextId " + std::to_string(textId));
  return "";
}

void UserConsentTexts::Log(const std::string& message) {
  engine::Log("<color=green>[UserConsentTexts]</color>=" + message);
}

void UserConsentTexts::Assert(const std::string& message) {
  engine::LogWarning("<color=red>[UserConsentTexts]</color>=" + message);
}
