#pragma once
// An SQLite file system over the real one that refuses writes while told to, the way a data
// folder does that turns immutable (or read-only) under a running game and back: writes,
// syncs, truncations, new files and deletions fail with an I/O error; reads go through.
// Installed as the default for the scope of one object.
#include <sqlite3.h>

#include <cstring>

class RefusingVfs {
 public:
  RefusingVfs() {
    s_real = sqlite3_vfs_find(nullptr);
    m_vfs = *s_real;
    m_vfs.zName = "refusing";
    m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
    m_vfs.xOpen = Open;
    m_vfs.xDelete = Delete;
    sqlite3_vfs_register(&m_vfs, 1);
  }
  ~RefusingVfs() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(s_real, 1);
    s_refusing = false;
    s_refusingDatabase = false;
  }
  RefusingVfs(const RefusingVfs&) = delete;
  RefusingVfs& operator=(const RefusingVfs&) = delete;

  static void Refuse(bool refuse) { s_refusing = refuse; }
  // Refuses only the writes and syncs of the database file itself, so that a commit stops
  // after its journal is written and leaves it behind (the journal must be rolled back).
  static void RefuseDatabaseOnly(bool refuse) { s_refusingDatabase = refuse; }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool database;
  };
  static bool Refused(sqlite3_file* file) {
    return s_refusing || (s_refusingDatabase && reinterpret_cast<File*>(file)->database);
  }
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<File*>(file);
    std::memset(wrapped, 0, sizeof(File));
    if (s_refusing && (flags & SQLITE_OPEN_CREATE) && !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int result = s_real->xOpen(s_real, name, wrapped->real, flags, outFlags);
    if (result != SQLITE_OK || !wrapped->real->pMethods) return result;
    static sqlite3_io_methods methods = MakeMethods();
    wrapped->base.pMethods = &methods;
    return result;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return s_refusing ? SQLITE_IOERR_DELETE : s_real->xDelete(s_real, name, syncDir);
  }
  static sqlite3_io_methods MakeMethods() {
    sqlite3_io_methods m{};
    m.iVersion = 1;
    m.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    m.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
      return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    };
    m.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
      return Refused(f) ? SQLITE_IOERR_WRITE : Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
      return Refused(f) ? SQLITE_IOERR_TRUNCATE : Real(f)->pMethods->xTruncate(Real(f), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
      return Refused(f) ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    return m;
  }

  static inline sqlite3_vfs* s_real = nullptr;
  static inline bool s_refusing = false;
  static inline bool s_refusingDatabase = false;
  sqlite3_vfs m_vfs{};
};
