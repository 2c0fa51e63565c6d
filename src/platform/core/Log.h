#pragma once
// The one log of the program. Everything goes through Log(); the sink is swappable so
// tests can read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Writes to standard error, one line per message.
class StderrLogSink final : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

// Keeps every line in memory (tests).
class MemoryLogSink final : public ILogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string line;
  };
  void Write(LogLevel level, std::string_view line) override { entries.push_back({level, std::string(line)}); }
  bool Contains(std::string_view fragment) const;
  int CountContaining(std::string_view fragment) const;
  std::vector<Entry> entries;
};

// Sets the sink; returns the previous one. nullptr restores standard error.
ILogSink* SetLogSink(ILogSink* sink);
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

}  // namespace engine
