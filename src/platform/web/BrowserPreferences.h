#pragma once
// The preferences kept in the browser's storage: the SQLite file lives in a folder that the
// page mirrors into IndexedDB (web/pre.js). Every flush that wrote something starts that
// copy; a browser that refuses storage (a private window, no quota) makes saving fail as a
// full disk does, and the game plays on with its values in memory.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/Services.h"

namespace engine {

class BrowserPreferences final : public IPreferences {
 public:
  explicit BrowserPreferences(std::unique_ptr<IPreferences> file);

  bool HasKey(const std::string& key) override { return m_file->HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback = "") override {
    return m_file->GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { m_file->SetString(key, value); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) override {
    return m_file->GetInt(key, fallback);
  }
  void SetInt(const std::string& key, std::int32_t value) override { m_file->SetInt(key, value); }
  void DeleteKey(const std::string& key) override { m_file->DeleteKey(key); }
  void Flush() override;
  bool SaveFailing() const override;
  bool IsReadOnly() const override { return m_file->IsReadOnly(); }
  bool HasUnsavedChanges() const override;
  std::string SaveProblem() const override;
  // One tab at a time holds the folder (web/pre.js); the file's own update rules still hold.
  void BeginUpdate() override { m_file->BeginUpdate(); }
  void EndUpdate() override { m_file->EndUpdate(); }
  std::string GetStoredString(const std::string& key, const std::string& fallback = "") override {
    return m_file->GetStoredString(key, fallback);
  }
  std::int32_t GetStoredInt(const std::string& key, std::int32_t fallback = 0) override {
    return m_file->GetStoredInt(key, fallback);
  }
  std::string GetAnyAsText(const std::string& key) override { return m_file->GetAnyAsText(key); }
  void CommitOnlyOver(const std::string& guardKey, std::int32_t expected, std::vector<std::string> keys) override {
    m_file->CommitOnlyOver(guardKey, expected, std::move(keys));
  }
  // Whether the file has committed it; SaveFailing() tells whether the browser keeps the file.
  bool HasUnsavedChange(const std::string& key) const override { return m_file->HasUnsavedChange(key); }

 private:
  std::unique_ptr<IPreferences> m_file;
};

// Why the browser does not keep the game's files ("" while it does), as the page last heard.
std::string BrowserStorageProblem();
// Starts copying the kept folder into the browser's storage (queued behind a copy running).
void SaveFilesToBrowser();

}  // namespace engine
