#pragma once
// The store lock of a desktop data folder: an exclusive flock() on a small file in it. The
// kernel drops the lock when its holder exits or is killed, so a crashed copy never keeps
// the others out.
#include <string>

#include "platform/services/RegularFile.h"
#include "platform/services/StoreLock.h"

namespace engine {

class FileLock final : public IStoreLock {
 public:
  // The file is created on first use; waitMilliseconds bounds each Acquire().
  explicit FileLock(std::string filePath, int waitMilliseconds = 2000);
  ~FileLock() override;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Acquire() override;
  void Release() override;
  bool Held() const { return m_held; }

 private:
  bool OpenFile();

  std::string m_filePath;
  int m_waitMilliseconds;
  RegularFile m_file;
  bool m_held = false;
  bool m_failureLogged = false;
};

}  // namespace engine
