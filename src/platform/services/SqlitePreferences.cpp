#include "platform/services/SqlitePreferences.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0: text, 1: integer
    " text_value TEXT,"
    " int_value INTEGER)";
constexpr int kKindText = 0;
constexpr int kKindInt = 1;

bool Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  LogError(std::string("preferences: ") + sql + ": " + (message ? message : sqlite3_errmsg(db)));
  sqlite3_free(message);
  return false;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    LogError(std::string("preferences: cannot prepare statement: ") + sqlite3_errmsg(db));
    return nullptr;
  }
  return statement;
}

// Binds text with its exact length: keys and values are data, whatever they contain.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string filePath) : m_filePath(std::move(filePath)) {
  if (Open()) return;
  Close();
  MoveBrokenFileAside();
  if (Open()) {
    Log("preferences: started a fresh store in " + m_filePath);
    return;
  }
  Close();
  LogError("preferences: cannot use " + m_filePath + "; keeping preferences in memory for this run");
  m_memory = std::make_unique<MemoryPreferences>();
}

SqlitePreferences::~SqlitePreferences() {
  Flush();
  Close();
}

bool SqlitePreferences::Open() {
  if (sqlite3_open_v2(m_filePath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    LogError("preferences: cannot open " + m_filePath + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    return false;
  }
  sqlite3_busy_timeout(m_db, 1000);
  // A file that is not a database fails here, on the first read of its header.
  if (!Exec(m_db, "PRAGMA journal_mode=WAL")) return false;
  if (!Exec(m_db, "PRAGMA synchronous=FULL")) return false;
  if (!Exec(m_db, kSchema)) return false;

  sqlite3_stmt* check = Prepare(m_db, "PRAGMA quick_check");
  if (!check) return false;
  const bool healthy = sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
  sqlite3_finalize(check);
  if (!healthy) {
    LogError("preferences: " + m_filePath + " is damaged");
    return false;
  }

  m_select = Prepare(m_db, "SELECT kind, text_value, int_value FROM preferences WHERE key = ?1");
  m_upsert = Prepare(m_db,
                     "INSERT INTO preferences (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)"
                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                     " text_value = excluded.text_value, int_value = excluded.int_value");
  m_delete = Prepare(m_db, "DELETE FROM preferences WHERE key = ?1");
  return m_select && m_upsert && m_delete;
}

void SqlitePreferences::Close() {
  sqlite3_finalize(m_select);
  sqlite3_finalize(m_upsert);
  sqlite3_finalize(m_delete);
  m_select = m_upsert = m_delete = nullptr;
  sqlite3_close(m_db);  // a null handle is a harmless no-op
  m_db = nullptr;
  m_inTransaction = false;
}

// Keeps the damaged file (and its journal files, which must not be replayed into the fresh
// database) under the first free name "<file>.broken-<n>".
void SqlitePreferences::MoveBrokenFileAside() {
  namespace fs = std::filesystem;
  std::error_code error;
  // Only a file is ours to move; anything else in the way (a folder) is left alone.
  if (!fs::is_regular_file(m_filePath, error)) return;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = m_filePath + ".broken-" + std::to_string(n);
    if (fs::exists(aside, error)) continue;
    fs::rename(m_filePath, aside, error);
    if (error) {
      LogError("preferences: cannot move " + m_filePath + " aside: " + error.message());
      return;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      if (fs::exists(m_filePath + suffix, error)) fs::rename(m_filePath + suffix, aside + suffix, error);
    }
    LogWarning("preferences: moved the unreadable " + m_filePath + " to " + aside);
    return;
  }
  LogError("preferences: too many broken copies of " + m_filePath);
}

void SqlitePreferences::BeginWriteIfNeeded() {
  if (m_inTransaction) return;
  // Without a transaction each write still commits on its own: slower, equally safe.
  m_inTransaction = Exec(m_db, "BEGIN IMMEDIATE");
}

bool SqlitePreferences::FindRow(const std::string& key) {
  sqlite3_reset(m_select);
  BindText(m_select, 1, key);
  const int result = sqlite3_step(m_select);
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    LogError(std::string("preferences: read failed: ") + sqlite3_errmsg(m_db));
  return result == SQLITE_ROW;
}

bool SqlitePreferences::HasKey(const std::string& key) {
  if (!m_db) return m_memory->HasKey(key);
  const bool found = FindRow(key);
  sqlite3_reset(m_select);
  return found;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& fallback) {
  if (!m_db) return m_memory->GetString(key, fallback);
  std::string value = fallback;
  if (FindRow(key) && sqlite3_column_int(m_select, 0) == kKindText) value = ColumnText(m_select, 1);
  sqlite3_reset(m_select);
  return value;
}

std::int32_t SqlitePreferences::GetInt(const std::string& key, std::int32_t fallback) {
  if (!m_db) return m_memory->GetInt(key, fallback);
  std::int32_t value = fallback;
  if (FindRow(key) && sqlite3_column_int(m_select, 0) == kKindInt) {
    const sqlite3_int64 stored = sqlite3_column_int64(m_select, 2);
    if (stored >= INT32_MIN && stored <= INT32_MAX)
      value = static_cast<std::int32_t>(stored);
    else
      LogWarning("preferences: value of '" + key + "' is not a 32-bit integer");
  }
  sqlite3_reset(m_select);
  return value;
}

void SqlitePreferences::Write(const std::string& key, const std::string* text, std::int32_t number) {
  BeginWriteIfNeeded();
  sqlite3_reset(m_upsert);
  BindText(m_upsert, 1, key);
  sqlite3_bind_int(m_upsert, 2, text ? kKindText : kKindInt);
  if (text) {
    BindText(m_upsert, 3, *text);
    sqlite3_bind_null(m_upsert, 4);
  } else {
    sqlite3_bind_null(m_upsert, 3);
    sqlite3_bind_int64(m_upsert, 4, number);
  }
  if (sqlite3_step(m_upsert) != SQLITE_DONE)
    LogError("preferences: cannot store '" + key + "': " + sqlite3_errmsg(m_db));
  sqlite3_reset(m_upsert);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
  if (!m_db) return m_memory->SetString(key, value);
  Write(key, &value, 0);
}

void SqlitePreferences::SetInt(const std::string& key, std::int32_t value) {
  if (!m_db) return m_memory->SetInt(key, value);
  Write(key, nullptr, value);
}

void SqlitePreferences::DeleteKey(const std::string& key) {
  if (!m_db) return m_memory->DeleteKey(key);
  BeginWriteIfNeeded();
  sqlite3_reset(m_delete);
  BindText(m_delete, 1, key);
  if (sqlite3_step(m_delete) != SQLITE_DONE)
    LogError("preferences: cannot delete '" + key + "': " + sqlite3_errmsg(m_db));
  sqlite3_reset(m_delete);
}

void SqlitePreferences::Flush() {
  if (!m_db) return m_memory->Flush();
  if (!m_inTransaction) return;
  Exec(m_db, "COMMIT");
  // A commit that failed (the disk was busy or full) leaves the transaction open: the
  // changes stay visible and the next Flush() tries again.
  m_inTransaction = sqlite3_get_autocommit(m_db) == 0;
}

std::unique_ptr<IPreferences> OpenPreferencesIn(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) LogError("preferences: cannot create " + dataDir + ": " + error.message());
  return std::make_unique<SqlitePreferences>((std::filesystem::path(dataDir) / "preferences.sqlite").string());
}

}  // namespace engine
