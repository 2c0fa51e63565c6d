#include "platform/services/MemoryPreferences.h"

namespace engine {

// A key holds either a string or an integer; asking for the other kind gives the fallback.
std::string MemoryPreferences::GetString(const std::string& key, const std::string& fallback) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

std::int32_t MemoryPreferences::GetInt(const std::string& key, std::int32_t fallback) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return fallback;
  const auto* number = std::get_if<std::int32_t>(&it->second);
  return number ? *number : fallback;
}

std::string MemoryPreferences::GetStoredString(const std::string& key, const std::string& fallback) {
  auto it = m_stored.find(key);
  const auto* text = it == m_stored.end() ? nullptr : std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

std::int32_t MemoryPreferences::GetStoredInt(const std::string& key, std::int32_t fallback) {
  auto it = m_stored.find(key);
  const auto* number = it == m_stored.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return number ? *number : fallback;
}

}  // namespace engine
