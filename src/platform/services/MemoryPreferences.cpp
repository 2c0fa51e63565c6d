/*
 * Keeps two maps: m_values takes changes at once and answers the plain reads, while m_stored plays
 * the part of the disk and changes in Flush. m_unsaved names the keys on which the two may differ,
 * deletions included. Flush carries those keys over, except the ones a CommitOnlyOver condition
 * holds back.
 */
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

void MemoryPreferences::Change(const std::string& key, Value value) {
  m_values[key] = std::move(value);
  m_unsaved.insert(key);
}

void MemoryPreferences::DeleteKey(const std::string& key) {
  m_values.erase(key);
  m_unsaved.insert(key);
}

// The guard key joins the set, so it is stored or kept back together with the keys it vouches for.
void MemoryPreferences::CommitOnlyOver(const std::string& guardKey, std::int32_t expected,
                                       std::vector<std::string> keys) {
  m_condition = CommitCondition{guardKey, expected, {keys.begin(), keys.end()}};
  m_condition->keys.insert(guardKey);
}

void MemoryPreferences::Flush() {
  ++m_flushCount;
  // A failing save leaves the pending keys and the condition as they are, so a later Flush can
  // retry; the call is counted even so.
  if (!m_problem.empty()) return;
  bool keepBack = false;
  if (m_condition) {
    for (const std::string& key : m_condition->keys) keepBack = keepBack || m_unsaved.count(key) != 0;
    // With expected 3 and a stored 4, the condition's keys stay pending; with a stored 3 they go
    // through. An absent guard reads as 0.
    keepBack = keepBack && GetStoredInt(m_condition->guardKey, 0) != m_condition->expected;
  }
  for (auto key = m_unsaved.begin(); key != m_unsaved.end();) {
    if (keepBack && m_condition->keys.count(*key)) {
      ++key;
      continue;
    }
    // A pending key that m_values lacks was deleted, so its stored copy goes too.
    if (const auto value = m_values.find(*key); value != m_values.end())
      m_stored[*key] = value->second;
    else
      m_stored.erase(*key);
    key = m_unsaved.erase(key);
  }
  // While its keys are kept back the condition must survive, or the next Flush would store them
  // unchecked.
  if (!keepBack) m_condition.reset();
}

}  // namespace engine
