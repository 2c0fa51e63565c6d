/*
 * Sends the engine's log lines to the browser's console through a sink that maps each level to a
 * number for the JavaScript side.
 */
#include "platform/web/BrowserLog.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {

// clang-format off
EM_JS(void, WriteToConsole, (int level, const char* line), {
  const text = UTF8ToString(line);
  if (level == 2) console.error(text); else if (level == 1) console.warn(text); else console.log(text);
});
// clang-format on

class ConsoleLogSink final : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    // A string_view need not end in a zero byte, which UTF8ToString stops at.
    const std::string text(line);
    WriteToConsole(level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0, text.c_str());
  }
};

}  // namespace

void UseBrowserConsoleForLog() {
  // Static, so the pointer handed over stays valid after this call.
  static ConsoleLogSink sink;
  SetLogSink(&sink);
}

}  // namespace engine
