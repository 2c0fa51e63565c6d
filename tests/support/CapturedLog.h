#pragma once
// The log of one scope: what is written while it lives is kept in `lines` instead of
// printed; the previous sink comes back with its end.
#include "platform/core/Log.h"

class CapturedLog {
 public:
  CapturedLog() : m_previous(engine::SetLogSink(&lines)) {}
  ~CapturedLog() { engine::SetLogSink(m_previous); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  engine::MemoryLogSink lines;

 private:
  engine::ILogSink* m_previous;
};
