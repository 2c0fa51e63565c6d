#pragma once
// The player's preferences in one SQLite database file. Every write goes into an open
// transaction that Flush() commits, so a process killed at any moment leaves the file with
// either the previous or the new values, never a half-written one.
//
// Changes not yet committed are also kept in memory: they are visible to reads at once, and
// a commit that fails (a full disk) loses nothing; the next Flush() writes them all again, and
// SaveFailing() tells the game meanwhile.
//
// A file that is not a database is moved aside (kept as "<file>.broken-<n>") and a fresh one
// is started. A file that cannot be written (a read-only file or folder) is never moved: it is
// read as it is, and changes live in memory with SaveFailing() set; each save tries to open it
// for writing again. If the file cannot be used at all, the values live in memory; so too
// when something other than a regular file (a FIFO, a device) lies where the file belongs,
// which is never opened, so that it cannot stop the game.
//
// Several copies of the game may share the file: the rollback journal needs no shared-memory
// index (whose mapping faults when the folder turns unwritable under it), commits run under the
// store lock, and a write that fails for any reason other than space rolls back and reopens the
// file at the next save.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/Services.h"
#include "platform/services/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferences final : public IPreferences {
 public:
  // lock, when given, is taken for every commit and between BeginUpdate() and EndUpdate().
  explicit SqlitePreferences(std::string filePath, std::unique_ptr<IStoreLock> lock = nullptr);
  // Commits what is pending: a clean shutdown keeps everything that can be written.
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
  bool SaveFailing() const override { return !m_problem.empty(); }
  std::string SaveProblem() const override { return m_problem; }
  bool HasUnsavedChanges() const override { return !m_pending.empty(); }
  bool HasUnsavedChange(const std::string& key) const override { return m_pending.count(key) != 0; }
  void CommitOnlyOver(const std::string& guardKey, std::int32_t expected, std::vector<std::string> keys) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  std::string GetStoredString(const std::string& key, const std::string& fallback = "") override;
  std::int32_t GetStoredInt(const std::string& key, std::int32_t fallback = 0) override;
  std::string GetAnyAsText(const std::string& key) override;

  // False when the file could not be used and the values only live in memory.
  bool IsBackedByFile() const { return m_db != nullptr; }
  // True when the file is only read, or there is no usable file, for want of rights (not of
  // space): changes are not written unless that changes.
  bool IsReadOnly() const override { return (m_readOnly || !m_db) && !m_diskFull; }
  const std::string& FilePath() const { return m_filePath; }
  // Caps the database file at this many pages (SQLite's max_page_count): how tests fill the
  // disk. Never below the pages already used.
  void LimitPages(int pages);
  // Rows written into transactions since the store was made (rolled-back ones included): what
  // saving costs.
  long RowWrites() const { return m_rowWrites; }

 private:
  using Value = std::variant<std::string, std::int32_t>;
  enum class Opened { Ok, NotADatabase, Unwritable };

  // Opens the file for writing (creating it); quiet: failures are not logged (retries).
  Opened Open(bool quiet);
  void NoteOpenFailure();
  // Replaces a read-only or missing database by a writable one; false when it still fails.
  bool TryOpenWritable();
  bool OpenReadOnly();
  // False (with one log line) when something other than a regular file lies at the database's
  // path or at one of its journals' paths.
  bool OnlyRegularFilesInTheWay();
  // After a write failure other than a full disk: the connection is dropped (it may keep
  // failing once the cause is gone), reads go through a read-only one, the next save reopens.
  void ReopenAtNextSave();
  void RollbackIfOpen();
  bool PrepareStatements();
  void Close();
  void MoveBrokenFileAside();
  bool Writable() const { return m_db && !m_readOnly; }
  void BeginWriteIfNeeded();
  // Runs the prepared look-up for key; true when a row was found (the statement is then on it).
  bool FindRow(const std::string& key);
  // The uncommitted change of key, if there is one (a deleted key holds nullopt).
  const std::optional<Value>* Pending(const std::string& key) const;
  void Change(const std::string& key, std::optional<Value> value);
  // Writes one change into the open transaction; false when the database refused it.
  bool WriteRow(const std::string& key, const std::optional<Value>& value);
  bool Commit();
  // Reads key's stored value beneath the open transaction before its first write there.
  void NoteStoredBeneath(const std::string& key);
  // Whether a change held to m_condition is pending.
  bool ConditionPending() const;
  bool HeldToCondition(const std::string& key) const { return m_condition && m_condition->keys.count(key) != 0; }
  // Reads the condition's guard as stored now, in a transaction nothing was written into yet.
  bool GuardHolds(std::int32_t& stored);
  // Whether the open transaction holds every pending change and the guard as stored beneath it
  // is the expected one: it may then be committed as it is, without being written again.
  bool OpenTransactionMeetsCondition();
  // The transaction ended: what was read beneath it no longer holds.
  void ForgetTransaction() { m_storedBeneath.clear(); }
  std::optional<Value> StoredValue(const std::string& key);
  // The value of key as the game sees it: this copy's change if there is one, else the file's.
  std::optional<Value> Lookup(const std::string& key);
  // The value of the row m_select stands on.
  std::optional<Value> RowValue(const std::string& key);

  std::string m_filePath;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_select = nullptr;
  sqlite3_stmt* m_upsert = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  bool m_readOnly = false;
  bool m_inTransaction = false;
  // The keys the open transaction has written, each with its stored value as read just before
  // its first write there: since the transaction holds the write lock, what the file holds
  // beneath it.
  std::map<std::string, std::optional<Value>> m_storedBeneath;
  long m_rowWrites = 0;
  // Every change since the last successful commit.
  std::map<std::string, std::optional<Value>> m_pending;
  // The open transaction may lack some pending changes (a write or commit failed and SQLite
  // rolled back): the next Flush() writes them all again.
  bool m_rewriteAll = false;
  std::string m_problem;  // why saving fails; "" while it works
  // Opening for writing failed for want of space (not for want of rights).
  bool m_diskFull = false;
  // The file may be opened for writing at a later save: it was read, or there was none.
  bool m_mayRetryOpen = false;
  // A FIFO or another non-regular file lies in the way: never opened in this run.
  bool m_notRegular = false;
  // The connection was dropped after a failed write and is reopened at each save until one works.
  bool m_reopening = false;
  // Every value as last read from the file or committed to it: what reads give while the file
  // cannot be read for a while.
  std::map<std::string, std::optional<Value>> m_known;
  bool m_readFailing = false;
  struct CommitCondition {
    std::string guardKey;
    std::int32_t expected = 0;
    std::set<std::string> keys;  // the guard's own key among them
  };
  std::optional<CommitCondition> m_condition;
  // The last commit left the condition's changes pending: the guard had moved on.
  bool m_keptBack = false;
  bool m_keptBackLogged = false;
  std::unique_ptr<IStoreLock> m_lock;
  int m_updateDepth = 0;
  bool m_lockHeld = false;
};

// The preferences file "preferences.sqlite" in dataDir (created if missing), locked through
// "preferences.lock" beside it.
std::unique_ptr<IPreferences> OpenPreferencesIn(const std::string& dataDir);

}  // namespace engine
