#include "platform/services/FileLock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/core/Log.h"

namespace engine {

FileLock::FileLock(std::string filePath, int waitMilliseconds)
    : m_filePath(std::move(filePath)), m_waitMilliseconds(waitMilliseconds) {}

FileLock::~FileLock() { Release(); }

bool FileLock::OpenFile() {
  if (m_file.IsOpen()) return true;
  // Opened without blocking and kept only as a regular file: a FIFO put where the lock file
  // belongs must not stop the game.
  m_file = RegularFile::Open(m_filePath, RegularFile::Mode::Append);
  if (m_file.IsOpen()) return true;
  if (!m_failureLogged) LogWarning("store lock: " + m_file.Problem() + "; not used");
  m_failureLogged = true;
  return false;
}

bool FileLock::Acquire() {
  if (m_held) return true;
  if (!OpenFile()) return false;
  // Another copy holds the lock only while it saves (milliseconds); one that kept it far
  // longer is stopped or hung, and this copy must not hang with it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMilliseconds);
  while (flock(m_file.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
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
  flock(m_file.Descriptor(), LOCK_UN);
  m_held = false;
}

}  // namespace engine
