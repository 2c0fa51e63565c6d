#include "app/GameTextManager.h"

#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/NumberFormat.h"

namespace {

// Pieces between CR and LF characters; empty pieces are dropped, so CR LF, LF and CR
// line ends give the same lines and blank lines vanish.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A decimal id with an optional leading sign and surrounding white space.
bool TryParseTextId(std::string_view text, std::int32_t& id) {
  NumberStyles integer;
  integer.allowTrailingSign = false;
  integer.allowDecimalPoint = false;
  integer.allowThousands = false;
  double value = 0;
  if (!TryParseDouble(std::string(text), integer, NumberCulture::EnGB(), value)) return false;
  // Every int32 is exact in a double, and a longer digit string never rounds back into range.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  id = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

GameTextManager::GameTextManager() { ParseGameText(); }

bool GameTextManager::IsHaveGameText(int textId) const { return m_gameTexts.count(textId) != 0; }

std::string GameTextManager::GetGameText(int textId) const {
  const auto found = m_gameTexts.find(textId);
  if (found == m_gameTexts.end()) {
    engine::LogWarning("Text not found! TextId " + std::to_string(textId));
    return "";
  }
  return found->second;
}

void GameTextManager::ParseGameText() {
  const std::string text =
      engine::Engine::Get().Resources().LoadText("Data/game_texts_" + Globals::gLangPostfix).value_or("");
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) {
    engine::LogError("File not found or can't read!");
    return;
  }
  for (std::string_view line : lines) {
    if (line.find("//") != std::string_view::npos) continue;
    const std::size_t blank = line.find(' ');
    // No blank at all, or nothing before the first one.
    if (blank == std::string_view::npos || blank == 0) continue;

    std::int32_t id = 0;
    if (!CommonFunctions::myassert(
            TryParseTextId(line.substr(0, blank), id),
            "game texts: \"" + std::string(line.substr(0, blank)) + "\" is not a text id, the line is read as id 0"))
      id = 0;
    std::string_view rest = line.substr(blank + 1);
    if (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    m_gameTexts[id] = std::string(rest);
  }
}
