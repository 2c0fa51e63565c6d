/*
 * Wraps a file descriptor that is kept only if it turns out to be a regular file. Open does the
 * checking and records the outcome in the object, so a failure comes back as a closed RegularFile
 * with its problem text rather than as an exception. The other operations work on that one
 * descriptor, which the object owns and closes, and they fail quietly when it is closed.
 * ReadRegularFile joins opening and reading for callers that need just the text.
 */
#include "platform/services/RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

}  // namespace

RegularFile RegularFile::Open(const std::string& path, Mode mode) {
  RegularFile file;
  file.m_path = path;
  // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer
  // (for writing it fails with ENXIO); a regular file behaves as without it. A terminal in the
  // way never becomes the process's controlling one.
  const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR | O_APPEND | O_CREAT) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    // Saved at once, because building the strings below may change errno.
    const int error = errno;
    file.m_missing = error == ENOENT;
    // EISDIR comes from opening a folder for writing. A folder opened for reading succeeds here
    // and is refused by the file type check below.
    file.m_notRegular = error == ENXIO || error == EISDIR;
    if (error == ENXIO)
      file.m_problem = Quoted(path) + " is a FIFO or a device, not a regular file";
    else if (error == EISDIR)
      file.m_problem = Quoted(path) + " is a folder, not a regular file";
    else
      file.m_problem = Quoted(path) + (file.m_missing ? " does not exist" : " cannot be opened: ") +
                       (file.m_missing ? "" : std::strerror(error));
    return file;
  }
  struct stat status {};
  // Examines the opened descriptor, not the path, so the answer holds for this very file even if
  // the name is replaced meanwhile.
  const bool known = ::fstat(fd, &status) == 0;
  if (!known || !S_ISREG(status.st_mode)) {
    file.m_notRegular = true;
    file.m_problem = Quoted(path) + (known ? std::string(" is ") + KindOf(status.st_mode) + ", not a regular file"
                                           : std::string(" cannot be examined"));
    ::close(fd);
    return file;
  }
  // Reads and writes of a regular file block as usual from here on.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.m_fd = fd;
  return file;
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_missing(other.m_missing),
      m_notRegular(other.m_notRegular),
      m_path(std::move(other.m_path)),
      m_problem(std::move(other.m_problem)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten without closing; the
    // self-assignment test keeps this from closing the one being moved.
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_missing = other.m_missing;
    m_notRegular = other.m_notRegular;
    m_path = std::move(other.m_path);
    m_problem = std::move(other.m_problem);
  }
  return *this;
}

RegularFile::~RegularFile() { Close(); }

void RegularFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  // Resetting to -1 makes a second Close, or the destructor after it, harmless: the number may
  // belong to another file by then.
  m_fd = -1;
}

std::optional<std::string> RegularFile::ReadAll() {
  // m_problem is left alone, so the reason recorded by Open still stands for the caller.
  if (m_fd < 0) return std::nullopt;
  std::string text;
  // The size is just a hint for the allocation. The loop reads until pread returns 0, so a file
  // that grows or shrinks meanwhile is still read to its end.
  if (const long long size = Size(); size > 0) text.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    // pread takes its own offset and leaves the file position alone, so a repeated call starts
    // from the beginning again. With full reads, 150000 bytes arrive as 65536, 65536 and 18928.
    const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      m_problem = Quoted(m_path) + " cannot be read: " + std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  return text;
}

bool RegularFile::Write(std::string_view bytes) {
  if (m_fd < 0) return false;
  // One write may take fewer bytes than offered, so the rest is offered again. On failure the part
  // already written stays in the file.
  while (!bytes.empty()) {
    const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of 0 bytes sets no errno, so it is reported as a full disk.
      m_problem = Quoted(m_path) + " cannot be written: " + std::strerror(written < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool RegularFile::LockExclusive() {
  if (m_fd < 0) return false;
  // Waits without a time limit, and a signal merely restarts the wait. The lock is advisory: it
  // holds off those who also use flock.
  while (::flock(m_fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    m_problem = Quoted(m_path) + " cannot be locked: " + std::strerror(errno);
    return false;
  }
  return true;
}

void RegularFile::Unlock() {
  if (m_fd >= 0) ::flock(m_fd, LOCK_UN);
}

bool RegularFile::Sync() {
  if (m_fd < 0) return false;
  if (::fsync(m_fd) == 0) return true;
  m_problem = Quoted(m_path) + " cannot be synced: " + std::strerror(errno);
  return false;
}

long long RegularFile::Size() const {
  struct stat status {};
  // -1 stands for both a closed file and a failed query, which keeps it apart from an empty file's
  // 0.
  if (m_fd < 0 || ::fstat(m_fd, &status) != 0) return -1;
  return static_cast<long long>(status.st_size);
}

bool SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "data/log" gives "data", "/log" gives "/", and a bare "log" gives the working directory.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::string* problem) {
  RegularFile file = RegularFile::Open(path, RegularFile::Mode::Read);
  // After a failed Open this returns nullopt at once, and Problem() below still gives the reason.
  std::optional<std::string> text = file.ReadAll();
  if (!text && problem) *problem = file.Problem();
  return text;
}

}  // namespace engine
