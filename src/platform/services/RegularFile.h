#pragma once
// Opening a file that came from outside the program (a flag, the data folder, the resources)
// without ever blocking: a FIFO or a device where a file is expected would hang a plain open
// or read for good. The file is opened non-blocking and kept only when it is a regular file;
// anything else is refused with one line that says why.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RegularFile {
 public:
  enum class Mode {
    Read,
    Append,  // also read; writes go to the end; the file is created when missing
  };

  // Opens path; IsOpen() tells whether it worked, Problem() why not.
  static RegularFile Open(const std::string& path, Mode mode);

  RegularFile() = default;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  bool IsOpen() const { return m_fd >= 0; }
  // Nothing is there (the file does not exist yet); a problem of its own otherwise.
  bool Missing() const { return m_missing; }
  // Something other than a regular file lies there (a FIFO, a folder, a device), or what lies
  // there could not be examined; never set for a file that is missing or closed to us.
  bool NotRegular() const { return m_notRegular; }
  // One line naming the file: "'x' is a FIFO, not a regular file", "'x' cannot be written:
  // No space left on device", ...
  const std::string& Problem() const { return m_problem; }
  int Descriptor() const { return m_fd; }

  // The whole file from its start; nullopt (and a problem) when reading fails.
  std::optional<std::string> ReadAll();
  // Writes every byte (at the end of an append file); false when the disk refused part of it.
  bool Write(std::string_view bytes);
  // Holds the other processes' appends and rewrites off until Unlock or close.
  bool LockExclusive();
  void Unlock();
  // The bytes are on the disk, not only in the system's cache.
  bool Sync();
  long long Size() const;
  void Close();

 private:
  int m_fd = -1;
  bool m_missing = false;
  bool m_notRegular = false;
  std::string m_path;
  std::string m_problem;
};

// Puts the folder's list of names (a file just created in it) on the disk.
bool SyncFolderOf(const std::string& path);

// The text of a regular file; nullopt when it is missing or not one (problem says which).
std::optional<std::string> ReadRegularFile(const std::string& path, std::string* problem = nullptr);

}  // namespace engine
