/*
 * Turns analytics events into JSON text and appends each as one line to a file. The LogEvent
 * overloads go through Write, which drops the event unless collection was switched on before. The
 * file is opened and closed for each event, and one mutex guards both the switch and the whole
 * append.
 */
#include "platform/analytics/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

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

// The lock spans measuring, writing and cutting back, so another thread's line cannot land in
// between and be cut off.
void JsonLinesAnalytics::Write(const AnalyticsEvent& event) {
  std::lock_guard lock(m_mutex);
  if (!m_enabled) return;
  std::FILE* file = std::fopen(m_filePath.c_str(), "a");
  if (!file) {
    LogWarning("analytics: cannot append to " + m_filePath);
    return;
  }
  // In append mode the position right after opening is not the end on every platform, so seek
  // before measuring.
  std::fseek(file, 0, SEEK_END);
  const long before = std::ftell(file);
  const std::string line = ToJsonLine(event) + "\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // Buffered data may reach the disk only on closing, so fclose has to succeed as well as fwrite.
  if (std::fclose(file) == 0 && written) return;
  // A full disk: no torn half line is left for the next reader.
  std::error_code error;
  if (before >= 0) std::filesystem::resize_file(m_filePath, static_cast<std::uintmax_t>(before), error);
  LogWarning("analytics: the event " + event.name + " could not be written to " + m_filePath);
}

}  // namespace engine
