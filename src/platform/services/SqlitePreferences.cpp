#include "platform/services/SqlitePreferences.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/FileLock.h"
#include "platform/services/RegularFile.h"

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

// COMMIT and the like, whose failure the caller reports once instead of at every save.
int QuietExec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The codes that say the file is not a database (or is damaged), not that it cannot be written.
bool MeansNotADatabase(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// A file name as an SQLite URI ("file:/data/prefs.sqlite?immutable=1").
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// The failures after which a connection is not trusted to recover by itself.
bool MeansReopen(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string filePath, std::unique_ptr<IStoreLock> lock)
    : m_filePath(std::move(filePath)), m_lock(std::move(lock)) {
  std::error_code error;
  const bool hadProfile = std::filesystem::file_size(m_filePath, error) > 0 && !error;
  const Opened opened = Open(false);
  if (opened == Opened::Ok) return;
  Close();
  if (m_notRegular) {
    m_problem = "the preferences file " + m_filePath + " is not a regular file";
    return;
  }
  if (opened == Opened::NotADatabase) {
    MoveBrokenFileAside();
    if (Open(false) == Opened::Ok) {
      Log("preferences: started a fresh store in " + m_filePath);
      return;
    }
    Close();
  } else if (OpenReadOnly()) {
    // A healthy profile in a place we may not write is read as it is, never moved aside.
    // Changes made on top of it are written if the file becomes writable in this run.
    m_readOnly = true;
    m_mayRetryOpen = true;
    m_problem = "the preferences file " + m_filePath + " cannot be written" + (m_diskFull ? ": the disk is full" : "");
    LogError("preferences: " + m_problem + "; reading it as it is, changes are kept in memory");
    return;
  } else {
    Close();
  }
  // Without a profile to protect, a store that can be created later (space returns) is used.
  m_mayRetryOpen = !hadProfile;
  m_problem = "the preferences file " + m_filePath + " cannot be used";
  LogError("preferences: cannot use " + m_filePath + "; keeping preferences in memory for now");
}

SqlitePreferences::~SqlitePreferences() {
  Flush();
  if (!m_pending.empty())
    LogError("preferences: " + std::to_string(m_pending.size()) + " changed values could not be saved: " +
             (m_problem.empty() ? "another copy of the game saved over what they were made from" : m_problem));
  Close();
}

SqlitePreferences::Opened SqlitePreferences::Open(bool quiet) {
  auto report = [&](const std::string& text) {
    if (!quiet) LogError("preferences: " + text);
  };
  auto exec = [&](const char* sql) {
    if (QuietExec(m_db, sql) == SQLITE_OK) return true;
    report(std::string(sql) + ": " + sqlite3_errmsg(m_db));
    return false;
  };
  if (!OnlyRegularFilesInTheWay()) return Opened::Unwritable;
  const int opened = sqlite3_open_v2(m_filePath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    report("cannot open " + m_filePath + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory"));
    NoteOpenFailure();
    return MeansNotADatabase(opened) ? Opened::NotADatabase : Opened::Unwritable;
  }
  // SQLite opens a file it may not write for reading only, without an error.
  if (sqlite3_db_readonly(m_db, "main") == 1) {
    report(m_filePath + " is read-only");
    m_diskFull = false;
    return Opened::Unwritable;
  }
  sqlite3_busy_timeout(m_db, 1000);
  // A file that is not a database fails here, on the first read of its header.
  auto failed = [this] {
    NoteOpenFailure();
    return MeansNotADatabase(sqlite3_errcode(m_db)) ? Opened::NotADatabase : Opened::Unwritable;
  };
  // The rollback journal: no shared-memory index is mapped, so a folder that turns
  // unwritable (or an index file cut short) cannot fault the process, and other copies of the
  // game share the file through plain file locks. A file left in WAL mode by an earlier
  // version is turned back here, unless another process still has it open that way.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=DELETE", -1, &mode, nullptr) != SQLITE_OK) {
    report(std::string("PRAGMA journal_mode: ") + sqlite3_errmsg(m_db));
    sqlite3_finalize(mode);
    return failed();
  }
  const int stepped = sqlite3_step(mode);
  const std::string journal = stepped == SQLITE_ROW ? ColumnText(mode, 0) : "";
  sqlite3_finalize(mode);
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
    report(std::string("PRAGMA journal_mode: ") + sqlite3_errmsg(m_db));
    return failed();
  }
  if (journal != "delete") LogWarning("preferences: " + m_filePath + " stays in journal mode '" + journal + "'");
  if (!exec("PRAGMA synchronous=FULL")) return failed();
  // Pages are read with read(), never mapped: a file cut short under us is an error, not a fault.
  if (!exec("PRAGMA mmap_size=0")) return failed();
  if (!exec("PRAGMA journal_size_limit=32768")) return failed();
  if (!exec(kSchema)) return failed();

  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    report(std::string("PRAGMA quick_check: ") + sqlite3_errmsg(m_db));
    sqlite3_finalize(check);
    return failed();
  }
  const bool healthy = sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
  sqlite3_finalize(check);
  if (!healthy) {
    report(m_filePath + " is damaged");
    return Opened::NotADatabase;
  }
  return PrepareStatements() ? Opened::Ok : Opened::Unwritable;
}

// Remembers whether opening failed for want of space, which a read-only file is not.
void SqlitePreferences::NoteOpenFailure() {
  m_diskFull = m_db && (sqlite3_errcode(m_db) == SQLITE_FULL || sqlite3_system_errno(m_db) == ENOSPC);
}

bool SqlitePreferences::TryOpenWritable() {
  const bool wasReadOnly = m_readOnly;
  Close();
  if (Open(true) == Opened::Ok) {
    m_readOnly = false;
    m_diskFull = false;
    m_rewriteAll = true;
    // After a failed write the save that follows tells whether it works again.
    if (!m_reopening) Log("preferences: " + m_filePath + " can be written again");
    return true;
  }
  Close();
  if (wasReadOnly && !OpenReadOnly()) {
    Close();
    m_readOnly = false;
  }
  return false;
}

bool SqlitePreferences::OpenReadOnly() {
  if (!OnlyRegularFilesInTheWay()) return false;
  std::error_code error;
  // A journal left by a commit that did not finish must be rolled back before the file is
  // read; an immutable open would ignore it and read a half-written state.
  const bool journalLeft = std::filesystem::exists(m_filePath + "-journal", error);
  // Plainly first; in a folder where a WAL index (of a file an earlier version left in WAL
  // mode) cannot be created, as an immutable file.
  for (const bool immutable : {false, true}) {
    if (immutable && journalLeft) break;
    const std::string name = immutable ? FileUri(m_filePath, "immutable=1") : m_filePath;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr) == SQLITE_OK &&
        QuietExec(m_db, "SELECT count(*) FROM preferences") == SQLITE_OK && PrepareStatements())
      return true;
    Close();
  }
  return false;
}

bool SqlitePreferences::OnlyRegularFilesInTheWay() {
  if (m_notRegular) return false;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    // Opened without blocking, so that a FIFO is told apart instead of waiting for a writer
    // that never comes; what cannot be opened at all is left for SQLite to report.
    if (!RegularFile::Open(m_filePath + suffix, RegularFile::Mode::Read).NotRegular()) continue;
    m_notRegular = true;
    LogError("preferences: " + m_filePath + suffix +
             " is not a regular file; it is left alone and preferences are kept in memory");
    return false;
  }
  return true;
}

bool SqlitePreferences::PrepareStatements() {
  m_select = Prepare(m_db, "SELECT kind, text_value, int_value FROM preferences WHERE key = ?1");
  m_upsert = Prepare(m_db,
                     "INSERT INTO preferences (key, kind, text_value, int_value) VALUES (?1, ?2, ?3, ?4)"
                     " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                     " text_value = excluded.text_value, int_value = excluded.int_value");
  m_delete = Prepare(m_db, "DELETE FROM preferences WHERE key = ?1");
  return m_select && m_upsert && m_delete;
}

void SqlitePreferences::RollbackIfOpen() {
  if (m_db && sqlite3_get_autocommit(m_db) == 0) QuietExec(m_db, "ROLLBACK");
  if (m_inTransaction && !m_pending.empty()) m_rewriteAll = true;
  m_inTransaction = false;
}

void SqlitePreferences::ReopenAtNextSave() {
  Close();
  m_readOnly = OpenReadOnly();
  if (!m_readOnly) Close();
  m_mayRetryOpen = true;
  m_rewriteAll = true;
  m_reopening = true;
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

void SqlitePreferences::LimitPages(int pages) {
  if (!m_db) return;
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  Exec(m_db, sql.c_str());
}

void SqlitePreferences::BeginWriteIfNeeded() {
  if (m_inTransaction && sqlite3_get_autocommit(m_db) == 0) return;
  // SQLite rolls the whole transaction back by itself after some failures (a full disk): the
  // changes written into it are gone, and a write outside a transaction would commit alone.
  if (m_inTransaction && !m_pending.empty()) m_rewriteAll = true;
  m_inTransaction = false;
  ForgetTransaction();
  m_inTransaction = QuietExec(m_db, "BEGIN IMMEDIATE") == SQLITE_OK;
}

bool SqlitePreferences::FindRow(const std::string& key) {
  sqlite3_reset(m_select);
  BindText(m_select, 1, key);
  const int result = sqlite3_step(m_select);
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    LogError(std::string("preferences: read failed: ") + sqlite3_errmsg(m_db));
  return result == SQLITE_ROW;
}

const std::optional<SqlitePreferences::Value>* SqlitePreferences::Pending(const std::string& key) const {
  const auto it = m_pending.find(key);
  return it == m_pending.end() ? nullptr : &it->second;
}

bool SqlitePreferences::HasKey(const std::string& key) {
  if (const auto* pending = Pending(key)) return pending->has_value();
  if (m_db) {
    sqlite3_reset(m_select);
    BindText(m_select, 1, key);
    const int result = sqlite3_step(m_select);
    sqlite3_reset(m_select);
    if (result == SQLITE_ROW || result == SQLITE_DONE) return result == SQLITE_ROW;
  }
  const auto it = m_known.find(key);
  return it != m_known.end() && it->second.has_value();
}

std::optional<SqlitePreferences::Value> SqlitePreferences::RowValue(const std::string& key) {
  const int kind = sqlite3_column_int(m_select, 0);
  if (kind == kKindText) return ColumnText(m_select, 1);
  if (kind != kKindInt) return std::nullopt;
  const sqlite3_int64 stored = sqlite3_column_int64(m_select, 2);
  if (stored >= INT32_MIN && stored <= INT32_MAX) return static_cast<std::int32_t>(stored);
  LogWarning("preferences: value of '" + key + "' is not a 32-bit integer");
  return std::nullopt;
}

std::optional<SqlitePreferences::Value> SqlitePreferences::Lookup(const std::string& key) {
  if (const auto* pending = Pending(key)) return *pending;
  if (m_db) {
    sqlite3_reset(m_select);
    BindText(m_select, 1, key);
    const int result = sqlite3_step(m_select);
    if (result == SQLITE_ROW || result == SQLITE_DONE) {
      std::optional<Value> value = result == SQLITE_ROW ? RowValue(key) : std::nullopt;
      sqlite3_reset(m_select);
      m_known[key] = value;
      m_readFailing = false;
      return value;
    }
    if (!m_readFailing) LogError(std::string("preferences: read failed: ") + sqlite3_errmsg(m_db));
    m_readFailing = true;
    sqlite3_reset(m_select);
  }
  // The file cannot be read for now (a write failed half-way and must be rolled back first):
  // the value as this copy last read or wrote it.
  const auto it = m_known.find(key);
  return it == m_known.end() ? std::nullopt : it->second;
}

// A key holds one kind; asking for the other kind gives the fallback.
std::string SqlitePreferences::GetString(const std::string& key, const std::string& fallback) {
  const std::optional<Value> value = Lookup(key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : fallback;
}

std::int32_t SqlitePreferences::GetInt(const std::string& key, std::int32_t fallback) {
  const std::optional<Value> value = Lookup(key);
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : fallback;
}

bool SqlitePreferences::WriteRow(const std::string& key, const std::optional<Value>& value) {
  sqlite3_stmt* statement = value ? m_upsert : m_delete;
  sqlite3_reset(statement);
  BindText(statement, 1, key);
  if (value) {
    const auto* text = std::get_if<std::string>(&*value);
    sqlite3_bind_int(statement, 2, text ? kKindText : kKindInt);
    if (text) {
      BindText(statement, 3, *text);
      sqlite3_bind_null(statement, 4);
    } else {
      sqlite3_bind_null(statement, 3);
      sqlite3_bind_int64(statement, 4, std::get<std::int32_t>(*value));
    }
  }
  ++m_rowWrites;
  const bool written = sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_reset(statement);
  return written;
}

void SqlitePreferences::NoteStoredBeneath(const std::string& key) {
  if (m_storedBeneath.count(key)) return;
  sqlite3_reset(m_select);
  BindText(m_select, 1, key);
  const int result = sqlite3_step(m_select);
  if (result == SQLITE_ROW || result == SQLITE_DONE)
    m_storedBeneath[key] = result == SQLITE_ROW ? RowValue(key) : std::nullopt;
  else
    m_rewriteAll = true;  // unknown beneath: the commit starts again from what is stored
  sqlite3_reset(m_select);
}

void SqlitePreferences::Change(const std::string& key, std::optional<Value> value) {
  if (Writable()) {
    BeginWriteIfNeeded();
    if (m_inTransaction) NoteStoredBeneath(key);
    if (!m_inTransaction || !WriteRow(key, value)) m_rewriteAll = true;
    // A failed write may have ended the transaction (see BeginWriteIfNeeded).
    if (m_inTransaction && sqlite3_get_autocommit(m_db) != 0) m_inTransaction = false;
  }
  m_pending[key] = std::move(value);
}

void SqlitePreferences::SetString(const std::string& key, const std::string& value) { Change(key, value); }

void SqlitePreferences::SetInt(const std::string& key, std::int32_t value) { Change(key, value); }

void SqlitePreferences::DeleteKey(const std::string& key) { Change(key, std::nullopt); }

void SqlitePreferences::CommitOnlyOver(const std::string& guardKey, std::int32_t expected,
                                       std::vector<std::string> keys) {
  m_condition = CommitCondition{guardKey, expected, {keys.begin(), keys.end()}};
  m_condition->keys.insert(guardKey);
  m_keptBackLogged = false;
}

bool SqlitePreferences::ConditionPending() const {
  if (!m_condition) return false;
  for (const std::string& key : m_condition->keys)
    if (m_pending.count(key)) return true;
  return false;
}

bool SqlitePreferences::GuardHolds(std::int32_t& stored) {
  sqlite3_reset(m_select);
  BindText(m_select, 1, m_condition->guardKey);
  const int result = sqlite3_step(m_select);
  stored = 0;
  if (result == SQLITE_ROW) {
    const std::optional<Value> value = RowValue(m_condition->guardKey);
    const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    if (number) stored = *number;
  }
  sqlite3_reset(m_select);
  // A guard that cannot be read is not taken to hold: the changes wait rather than overwrite.
  return (result == SQLITE_ROW || result == SQLITE_DONE) && stored == m_condition->expected;
}

bool SqlitePreferences::OpenTransactionMeetsCondition() {
  if (m_rewriteAll || !m_inTransaction || sqlite3_get_autocommit(m_db) != 0) return false;
  for (const auto& change : m_pending)
    if (!m_storedBeneath.count(change.first)) return false;
  const auto beneath = m_storedBeneath.find(m_condition->guardKey);
  std::int32_t stored = 0;
  // A guard the transaction has not written reads as it is stored.
  if (beneath == m_storedBeneath.end()) return GuardHolds(stored);
  const auto* number = beneath->second ? std::get_if<std::int32_t>(&*beneath->second) : nullptr;
  return (number ? *number : 0) == m_condition->expected;
}

bool SqlitePreferences::Commit() {
  m_keptBack = false;
  // The transaction holds the write lock from its start: the guard as read beneath its first
  // write is what the commit lands on. When it does not hold (or is not known), the changes
  // held to it are written into a fresh transaction whose first step reads the guard.
  if (ConditionPending() && !OpenTransactionMeetsCondition()) m_rewriteAll = true;
  if (m_rewriteAll) {
    // Some change did not reach the transaction, or SQLite rolled it back: start again
    // from the committed state and write every kept change.
    if (sqlite3_get_autocommit(m_db) == 0) QuietExec(m_db, "ROLLBACK");
    m_inTransaction = false;
    BeginWriteIfNeeded();
    if (!m_inTransaction) return false;
    std::int32_t guard = 0;
    m_keptBack = ConditionPending() && !GuardHolds(guard);
    if (m_keptBack && !m_keptBackLogged) {
      std::string keys;
      for (const std::string& key : m_condition->keys) keys += (keys.empty() ? "" : ", ") + key;
      Log("preferences: " + m_condition->guardKey + " is stored as " + std::to_string(guard) + ", no longer " +
          std::to_string(m_condition->expected) + ": the changes of " + keys +
          " made over it are kept back for their writer to make again");
      m_keptBackLogged = true;
    }
    for (const auto& [key, value] : m_pending) {
      if (m_keptBack && HeldToCondition(key)) continue;
      if (!WriteRow(key, value)) return false;
    }
    m_rewriteAll = false;
  }
  if (!m_inTransaction) return true;
  if (QuietExec(m_db, "COMMIT") != SQLITE_OK) return false;
  m_inTransaction = false;
  ForgetTransaction();
  return true;
}

void SqlitePreferences::Flush() {
  if (m_pending.empty() && !m_inTransaction) return;
  // One writer at a time: the lock is held for the commit unless an update holds it already.
  const bool takeLock = m_updateDepth == 0 && m_lock;
  if (takeLock) m_lockHeld = m_lock->Acquire();
  struct Unlock {
    SqlitePreferences& prefs;
    bool active;
    ~Unlock() {
      if (active && prefs.m_lockHeld) prefs.m_lock->Release();
      if (active) prefs.m_lockHeld = false;
    }
  } unlock{*this, takeLock};
  // The reason was told when the file was opened; each save tries again when that is safe.
  if (!Writable() && !(m_mayRetryOpen && TryOpenWritable())) return;
  if (Commit()) {
    if (!m_problem.empty())
      Log("preferences: saving to " + m_filePath + " works again" +
          (m_keptBack ? std::string() : "; every kept change is written"));
    for (auto it = m_pending.begin(); it != m_pending.end();) {
      if (m_keptBack && HeldToCondition(it->first)) {
        ++it;
        continue;
      }
      m_known[it->first] = it->second;
      it = m_pending.erase(it);
    }
    if (!m_keptBack) m_condition.reset();
    m_problem.clear();
    m_reopening = false;
    return;
  }
  const std::string reason = sqlite3_errmsg(m_db);
  const int code = sqlite3_extended_errcode(m_db);
  if (m_problem.empty())
    LogError("preferences: cannot save to " + m_filePath + ": " + reason + " (SQLite code " + std::to_string(code) +
             ", system error " + std::to_string(sqlite3_system_errno(m_db)) +
             "); the changes are kept in memory and written again at the next save");
  m_problem = "cannot save to " + m_filePath + ": " + reason;
  // Whatever SQLite kept of the transaction, the next attempt writes everything again; the
  // transaction is not kept open, so that other copies of the game may write meanwhile.
  m_rewriteAll = true;
  RollbackIfOpen();
  if (MeansReopen(code)) ReopenAtNextSave();
}

void SqlitePreferences::BeginUpdate() {
  if (m_updateDepth++ > 0) return;
  m_lockHeld = m_lock && m_lock->Acquire();
  if (!Writable()) return;
  // The update starts from what is stored now: an open transaction (changes not flushed) is
  // dropped, its changes stay in memory and are written again at the next commit.
  RollbackIfOpen();
  BeginWriteIfNeeded();
}

void SqlitePreferences::EndUpdate() {
  if (m_updateDepth == 0 || --m_updateDepth > 0) return;
  // An update that did not commit holds no lock of SQLite's past its end either.
  RollbackIfOpen();
  if (m_lockHeld) m_lock->Release();
  m_lockHeld = false;
}

std::optional<SqlitePreferences::Value> SqlitePreferences::StoredValue(const std::string& key) {
  if (!m_db) return std::nullopt;
  // The open transaction holds this copy's unsaved changes: dropped (they stay in memory and
  // are written again at the next commit) so that the read sees only what is stored.
  if (m_inTransaction && !m_pending.empty() && m_updateDepth == 0) RollbackIfOpen();
  std::optional<Value> value;
  if (FindRow(key)) {
    if (sqlite3_column_int(m_select, 0) == kKindText) {
      value = ColumnText(m_select, 1);
    } else if (sqlite3_column_int(m_select, 0) == kKindInt) {
      const sqlite3_int64 stored = sqlite3_column_int64(m_select, 2);
      if (stored >= INT32_MIN && stored <= INT32_MAX) value = static_cast<std::int32_t>(stored);
    }
  }
  sqlite3_reset(m_select);
  return value;
}

// What the file holds, this copy's unsaved changes left out (they are not stored yet).
std::string SqlitePreferences::GetStoredString(const std::string& key, const std::string& fallback) {
  const std::optional<Value> value = StoredValue(key);
  const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  return text ? *text : fallback;
}

std::int32_t SqlitePreferences::GetStoredInt(const std::string& key, std::int32_t fallback) {
  const std::optional<Value> value = StoredValue(key);
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number ? *number : fallback;
}

std::string SqlitePreferences::GetAnyAsText(const std::string& key) {
  if (const auto* pending = Pending(key)) {
    if (!*pending) return "";
    const auto* text = std::get_if<std::string>(&**pending);
    return text ? *text : std::to_string(std::get<std::int32_t>(**pending));
  }
  if (!m_db) return "";
  std::string held;
  // A row of the wrong kind may still carry the other column: the text is what matters.
  if (FindRow(key))
    held = sqlite3_column_type(m_select, 1) != SQLITE_NULL ? ColumnText(m_select, 1)
                                                           : std::to_string(sqlite3_column_int64(m_select, 2));
  sqlite3_reset(m_select);
  return held;
}

std::unique_ptr<IPreferences> OpenPreferencesIn(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) LogError("preferences: cannot create " + dataDir + ": " + error.message());
  const std::filesystem::path folder(dataDir);
  return std::make_unique<SqlitePreferences>((folder / "preferences.sqlite").string(),
                                             std::make_unique<FileLock>((folder / "preferences.lock").string()));
}

}  // namespace engine
