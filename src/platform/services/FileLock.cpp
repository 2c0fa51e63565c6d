#include "platform/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

namespace engine {

FileLock::FileLock(std::string filePath, int waitMilliseconds)
    : m_filePath(std::move(filePath)), m_waitMilliseconds(waitMilliseconds) {}

FileLock::~FileLock() {
  Release();
  if (m_fd >= 0) close(m_fd);
}

bool FileLock::OpenFile() {
  if (m_fd >= 0) return true;
  // Non-blocking: a FIFO put where the lock file belongs must not stop the game.
  const int fd = open(m_filePath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (!m_failureLogged) LogWarning("store lock: cannot open " + m_filePath + ": " + std::strerror(errno));
    m_failureLogged = true;
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (!m_failureLogged) LogWarning("store lock: " + m_filePath + " is not a regular file, not used");
    m_failureLogged = true;
    close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

bool FileLock::Acquire() {
  if (m_held) return true;
  if (!OpenFile()) return false;
  // Another copy holds the lock only while it saves (milliseconds); one that kept it far
  // longer is stopped or hung, and this copy must not hang with it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMilliseconds);
  while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      LogWarning("store lock: " + m_filePath + " is held by another copy of the game; going on without it");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  m_held = true;
  return true;
}

void FileLock::Release() {
  if (!m_held) return;
  flock(m_fd, LOCK_UN);
  m_held = false;
}

}  // namespace engine
