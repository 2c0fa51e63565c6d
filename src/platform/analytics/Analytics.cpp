#include "platform/analytics/Analytics.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/services/RegularFile.h"

namespace engine {

namespace {
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath) : m_filePath(std::move(filePath)) {}

void JsonLinesAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
  // The stand-in has nothing to wait for; it answers at once, on the caller's thread.
  onDone(m_filePath.empty() ? DependencyStatus::Unavailable : DependencyStatus::Available);
}

void JsonLinesAnalytics::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(m_mutex);
  m_enabled = enabled;
}

void JsonLinesAnalytics::LogEvent(const std::string& name) { Write({name, std::nullopt, 0}); }

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
  Write({name, parameter, value});
}

std::string JsonLinesAnalytics::ToJsonLine(const AnalyticsEvent& event) {
  std::string line = "{\"event\":";
  line.append(JsonString(event.name));
  if (event.parameter) {
    line.push_back(',');
    line.append(JsonString(*event.parameter));
    line.push_back(':');
    line.append(std::to_string(event.value));
  }
  line.push_back('}');
  return line;
}

void JsonLinesAnalytics::Write(const AnalyticsEvent& event) {
  std::lock_guard lock(m_mutex);
  if (!m_enabled) return;
  // Never a plain open: a FIFO in the file's place would hang the game at its first event.
  RegularFile file = RegularFile::Open(m_filePath, RegularFile::Mode::Append);
  if (!file.IsOpen() || !file.LockExclusive()) {
    LogWarning("analytics: the event " + event.name + " could not be written: " + file.Problem());
    return;
  }
  const long long before = file.Size();
  std::string line = ToJsonLine(event) + "\n";
  char last = '\n';
  // A line cut off by a kill or a full disk ends here, so this event stays a line of its own.
  if (before > 0 && ::pread(file.Descriptor(), &last, 1, static_cast<off_t>(before - 1)) == 1 && last != '\n')
    line.insert(line.begin(), '\n');
  if (file.Write(line)) return;
  // A full disk: no torn half line is left for the next reader.
  if (before >= 0 && ::ftruncate(file.Descriptor(), static_cast<off_t>(before)) != 0)
    LogWarning("analytics: cannot take back a cut line of " + m_filePath);
  LogWarning("analytics: the event " + event.name + " could not be written to " + m_filePath);
}

}  // namespace engine
