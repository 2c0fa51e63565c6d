#pragma once
// Preferences kept in memory only: for tests, and the fallback when no file can be used.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/Services.h"

namespace engine {

class MemoryPreferences final : public IPreferences {
 public:
  bool HasKey(const std::string& key) override { return m_values.count(key) != 0; }
  std::string GetString(const std::string& key, const std::string& fallback = "") override;
  void SetString(const std::string& key, const std::string& value) override { Change(key, value); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) override;
  void SetInt(const std::string& key, std::int32_t value) override { Change(key, value); }
  void DeleteKey(const std::string& key) override;
  // A flush while saving works stores every value (but those kept back by the condition of
  // CommitOnlyOver); the Stored* reads see what was stored.
  void Flush() override;
  void CommitOnlyOver(const std::string& guardKey, std::int32_t expected, std::vector<std::string> keys) override;
  bool HasUnsavedChange(const std::string& key) const override { return m_unsaved.count(key) != 0; }
  bool HasUnsavedChanges() const override { return !m_unsaved.empty(); }
  std::string GetStoredString(const std::string& key, const std::string& fallback = "") override;
  std::int32_t GetStoredInt(const std::string& key, std::int32_t fallback = 0) override;
  bool SaveFailing() const override { return !m_problem.empty(); }
  std::string SaveProblem() const override { return m_problem; }

  // How many times Flush() was called (tests check that a write was followed by one).
  int FlushCount() const { return m_flushCount; }
  // Makes the store report that saving fails (problem not empty) or works again: how tests
  // show the game a full disk.
  void SetSaveProblem(std::string problem, bool readOnly = false) {
    m_problem = std::move(problem);
    m_readOnly = readOnly;
  }
  bool IsReadOnly() const override { return m_readOnly; }

 private:
  using Value = std::variant<std::string, std::int32_t>;
  using Values = std::map<std::string, Value>;
  void Change(const std::string& key, Value value);

  Values m_values;
  Values m_stored;
  std::set<std::string> m_unsaved;  // keys changed since they were last stored
  struct CommitCondition {
    std::string guardKey;
    std::int32_t expected = 0;
    std::set<std::string> keys;
  };
  std::optional<CommitCondition> m_condition;
  int m_flushCount = 0;
  std::string m_problem;
  bool m_readOnly = false;
};

}  // namespace engine
