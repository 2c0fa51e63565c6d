#pragma once
// The player's preferences in one SQLite database file. Every write goes into an open
// transaction that Flush() commits, so a process killed at any moment leaves the file with
// either the previous or the new values, never a half-written one. Changes are visible to
// reads at once; an unflushed change is lost on a kill. A file that cannot be opened or is
// not a database is moved aside (kept as "<file>.broken-<n>") and a fresh one is started;
// if even that fails, the values live in memory for this run.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/MemoryPreferences.h"
#include "platform/services/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferences final : public IPreferences {
 public:
  explicit SqlitePreferences(std::string filePath);
  // Commits what is pending: a clean shutdown keeps everything.
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(const std::string& key) override;
  std::string GetString(const std::string& key, const std::string& fallback = "") override;
  void SetString(const std::string& key, const std::string& value) override;
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void DeleteKey(const std::string& key) override;
  void Flush() override;

  // False when the file could not be used and the values only live in memory.
  bool IsBackedByFile() const { return m_db != nullptr; }
  const std::string& FilePath() const { return m_filePath; }

 private:
  bool Open();
  void Close();
  void MoveBrokenFileAside();
  void BeginWriteIfNeeded();
  // Runs the prepared look-up for key; true when a row was found (the statement is then on it).
  bool FindRow(const std::string& key);
  void Write(const std::string& key, const std::string* text, std::int32_t number);

  std::string m_filePath;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_select = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  bool m_inTransaction = false;
  std::unique_ptr<MemoryPreferences> m_memory;  // used when there is no database
};

// The preferences file "preferences.sqlite" in dataDir (created if missing).
std::unique_ptr<IPreferences> OpenPreferencesIn(const std::string& dataDir);

}  // namespace engine
