#pragma once
// The one log of the program. Everything goes through Log(); the sink is swappable so
// tests can read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One level per kind of event:
//   Info     what the program did (a level won, a profile saved, a merge, a purchase credited);
//   Warning  bad data or a broken invariant met and handled with its fallback, the program going
//            on as designed (a stored value that does not parse, a missing scene object, an
//            unreadable saved profile replaced by a fresh one); CommonFunctions::myassert writes these;
//   Error    something the user loses or must act on: a file or save not written, a resource the
//            program cannot do without (no font, no dictionary, no template file).
enum class LogLevel { Info, Warning, Error };

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The line without the rich-text markup some classes put into their lines for a log viewer
// that colours them (<color=green>[Tag]</color>, <b>, <i>, <size=N>): a terminal or a file
// would show the markup itself. Any other text, angle brackets too, stays as it is.
std::string PlainLogText(std::string_view line);

// Writes to standard error (a terminal or a file), one line per message, without markup.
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
