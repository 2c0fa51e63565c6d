#include "profile/User.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "boards/MapBoard.h"
#include "audio/MusicManager.h"
#include "audio/SoundsManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "words/CommonFunctions.h"

namespace {

// A decimal 32-bit integer with optional sign and surrounding white space.
bool ParseInt(const std::string& text, int& out) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return false;
  std::string_view digits(text.data() + begin, end - begin + 1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
  out = value;
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

}  // namespace

User::User() { m_flags["max_level"] = "1"; }

void User::Load() {
  auto& prefs = engine::Engine::Get().Preferences();
  const std::string text = prefs.GetString(kSaveKey, "");
  if (!text.empty()) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) {
      engine::LogWarning(std::string("The saved profile cannot be read (") + parsed.description() +
                         "); starting a fresh profile and keeping the old document under " + kUnreadableSaveKey);
      prefs.SetString(kUnreadableSaveKey, text);
      prefs.Flush();
    } else if (pugi::xml_node root = doc.document_element(); !root) {
      engine::Log("Root element not found or xml doesn't load!");
    } else {
      for (pugi::xml_attribute attr : root.attributes()) {
        if (std::string(attr.name()) == "coins") {
          int coins = 0;
          const bool ok = ParseInt(attr.value(), coins);
          CommonFunctions::myassert(ok, "");
          m_coins = ok ? coins : 0;
          m_coinsToDraw = static_cast<float>(m_coins);
        } else {
          CommonFunctions::myassert(false, "");
        }
      }
      for (pugi::xml_node flag : root.child("flags").children()) {
        m_flags[flag.attribute("name").value()] = flag.attribute("value").value();
      }
    }
  }
  m_soundDisabled = GetFlag("sound_disabled") == "yes";
  m_musicDisabled = GetFlag("music_disabled") == "yes";
}

std::string User::BuildSaveDocument() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("root");
  root.append_attribute("coins") = m_coins;
  pugi::xml_node flags = root.append_child("flags");
  for (const auto& [name, value] : m_flags) {
    pugi::xml_node flag = flags.append_child("flag");
    flag.append_attribute("name") = name.c_str();
    flag.append_attribute("value") = value.c_str();
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

void User::Save(bool delay) {
  if (delay) {
    m_needSave = true;
    return;
  }
  m_timeFromLastSave = 0;
  m_needSave = false;
  auto& prefs = engine::Engine::Get().Preferences();
  prefs.SetString(kSaveKey, BuildSaveDocument());
  prefs.Flush();
}

void User::Update(float deltaTime) {
  m_timeFromCoinsChangeSound += deltaTime;
  if (m_coinsToDraw == static_cast<float>(m_coins)) {
    m_coinsToDrawDelta = 0;
  } else {
    if (!(m_coinsToDrawDelta > 0)) {
      m_coinsToDrawDelta = std::fabs(m_coinsToDraw - static_cast<float>(m_coins));
      if (m_coinsToDrawDelta > 100) m_coinsToDrawDelta /= 3;
    }
    m_coinsToDraw = CommonFunctions::MoveFloat(m_coinsToDraw, static_cast<float>(m_coins), m_coinsToDrawDelta * deltaTime);
    if (GameApp* app = Globals::gGameApp; app && app->m_mapBoard) app->m_mapBoard->UpdateGameTexts();
    if (m_timeFromCoinsChangeSound > 0.5f) {
      m_timeFromCoinsChangeSound = 0;
      if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound("add_coins", 0, false);
    }
  }
  m_timeFromLastSave += deltaTime;
  if (m_timeFromLastSave > 60.0f || m_needSave) Save(false);
}

void User::SetFlag(const std::string& flagName, const std::string& flagVal) {
  if (flagVal.empty())
    m_flags.erase(flagName);
  else
    m_flags[flagName] = flagVal;
  Save(true);
}

std::string User::GetFlag(const std::string& flagName) const {
  const auto it = m_flags.find(flagName);
  return it == m_flags.end() ? "" : it->second;
}

int User::GetIntFlag(const std::string& flagName, int defaultVal) const {
  const std::string value = GetFlag(flagName);
  if (value.empty()) return defaultVal;
  int parsed = 0;
  const bool ok = ParseInt(value, parsed);
  CommonFunctions::myassert(ok, "");
  return ok ? parsed : 0;
}

int User::ChangeIntFlag(const std::string& flagName, int delta) {
  const int value = GetIntFlag(flagName, 0) + delta;
  SetFlag(flagName, std::to_string(value));
  return value;
}

float User::GetFloatFlag(const std::string& flagName, float defaultVal) const {
  const std::string value = GetFlag(flagName);
  if (value.empty()) return defaultVal;
  float parsed = 0;
  const bool ok = TryParseFloat(value, Globals::gTryParseNumberStyle, Globals::gTryParseCulture, parsed);
  CommonFunctions::myassert(ok, "");
  return ok ? parsed : 0;
}

float User::ChangeFloatFlag(const std::string& flagName, float delta) {
  const float value = GetFloatFlag(flagName, 0) + delta;
  SetFlag(flagName, FormatFloat(value, Globals::gTryParseCulture));
  return value;
}

void User::LevelCompleted(int level) {
  if (level != GetMaxAvailableLevel()) return;
  SetFlag("max_level", std::to_string(level + 1));
  auto& analytics = engine::Engine::Get().Analytics();
  analytics.LogEvent("lvl_completed", "levelId", level);
  if (level % 5 == 0) analytics.LogEvent("lvl_completed_" + std::to_string(level));
}

void User::AddCoins(int coinsCount) {
  m_coins += coinsCount;
  Save(true);
}

void User::DecCoins(int coinsCount) {
  m_coins -= coinsCount;
  if (m_coins < 0) {
    CommonFunctions::myassert(false, "");
    m_coins = 0;
  }
  Save(true);
}

void User::DisableSound() {
  m_soundDisabled = true;
  SetFlag("sound_disabled", "yes");
}

void User::EnableSound() {
  m_soundDisabled = false;
  SetFlag("sound_disabled", "");
}

void User::DisableMusic() {
  m_musicDisabled = true;
  SetFlag("music_disabled", "yes");
  if (MusicManager* music = MusicManager::Instance()) music->ApplayUserDisabledMusic();
}

void User::EnableMusic() {
  m_musicDisabled = false;
  SetFlag("music_disabled", "");
  if (MusicManager* music = MusicManager::Instance()) music->ApplayUserDisabledMusic();
}

void User::TryParseAdRealRewardedData(const std::string& data) {
  for (const std::string& piece : Split(data, ',')) {
    const std::vector<std::string> parts = Split(piece, ':');
    if (parts.size() != 2 || parts[0] != "\"revenueUSD\"") continue;
    std::string number;
    for (char c : parts[1])
      if (c != '"') number += c;
    float value = 0;
    if (!TryParseFloat(number, Globals::gTryParseNumberStyle, Globals::gTryParseCulture, value)) continue;
    const float total = ChangeFloatFlag("ad_revenue", value);
    engine::Log("ad_revenue = " + FormatFloat(total, Globals::gTryParseCulture));
  }
}
