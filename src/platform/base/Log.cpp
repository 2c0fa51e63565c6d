/*
 * Passes log lines to one process-wide sink, which is standard error until SetLogSink swaps it.
 * The Log functions choose a level and go through LogAt; the standard-error sink then strips
 * markup and adds a prefix for warnings and errors, while the memory sink's searches look at lines
 * with their markup intact.
 */
#include "platform/base/Log.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {
StderrLogSink gStderrSink;
// Never null, because SetLogSink replaces nullptr with the standard-error sink; LogAt relies on
// that.
ILogSink* gSink = &gStderrSink;
}  // namespace

namespace {

// The length of the markup tag at the start of text, or 0 when none starts there.
std::size_t MarkupTagLength(std::string_view text) {
  for (const std::string_view closed : {"</color>", "<b>", "</b>", "<i>", "</i>", "</size>"})
    if (text.substr(0, closed.size()) == closed) return closed.size();
  for (const std::string_view open : {"<color=", "<size="}) {
    if (text.substr(0, open.size()) != open) continue;
    // A value of letters, digits and '#' (a name, #rrggbb or a number), then '>'.
    std::size_t end = open.size();
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '#')) ++end;
    // An empty value or a missing '>' makes it ordinary text. For "<size=20>" end stops at 8, so
    // the length is 9.
    if (end > open.size() && end < text.size() && text[end] == '>') return end + 1;
  }
  return 0;
}

}  // namespace

std::string PlainLogText(std::string_view line) {
  std::string plain;
  plain.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '<') {
      if (const std::size_t tag = MarkupTagLength(line.substr(i))) {
        i += tag;
        continue;
      }
    }
    // Tags are dropped one at a time without pairing, so a lone "</b>" goes too.
    plain += line[i++];
  }
  return plain;
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  const std::string plain = PlainLogText(line);
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(plain.size()), plain.data());
}

bool MemoryLogSink::Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }

int MemoryLogSink::CountContaining(std::string_view fragment) const {
  int count = 0;
  // A line counts once, however often it holds the fragment.
  for (const auto& e : entries)
    if (e.line.find(fragment) != std::string::npos) ++count;
  return count;
}

ILogSink* SetLogSink(ILogSink* sink) {
  ILogSink* previous = gSink;
  // The sink is not owned: it must outlive its use here.
  gSink = sink ? sink : &gStderrSink;
  return previous;
}

void LogAt(LogLevel level, std::string_view line) { gSink->Write(level, line); }
void Log(std::string_view line) { LogAt(LogLevel::Info, line); }
void LogWarning(std::string_view line) { LogAt(LogLevel::Warning, line); }
void LogError(std::string_view line) { LogAt(LogLevel::Error, line); }

}  // namespace engine
