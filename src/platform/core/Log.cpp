/*
 * Sends each log line with its level to one process-wide sink, which starts as standard error and
 * can be swapped.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
StderrLogSink gStderrSink;
ILogSink* gSink = &gStderrSink;
}  // namespace

void StderrLogSink::Write(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

bool MemoryLogSink::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

int MemoryLogSink::CountContaining(std::string_view fragment) const {
  int count = 0;
  for (const auto& e : entries)
    if (e.line.find(fragment) != std::string::npos) ++count;
  return count;
}

// The sink is borrowed, not owned: it must stay alive until another one is set.
ILogSink* SetLogSink(ILogSink* sink) {
  ILogSink* previous = gSink;
  gSink = sink ? sink : &gStderrSink;
  return previous;
}

void LogAt(LogLevel level, std::string_view line) { gSink->Write(level, line); }
void Log(std::string_view line) { LogAt(LogLevel::Info, line); }
void LogWarning(std::string_view line) { LogAt(LogLevel::Warning, line); }
void LogError(std::string_view line) { LogAt(LogLevel::Error, line); }

}  // namespace engine
