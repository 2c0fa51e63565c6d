#pragma once
// The analytics service: an asynchronous dependency check, a switch for collection, and
// events with an optional integer parameter. The desktop build has no analytics vendor: its
// stand-in writes every event as one JSON line into a file of the data folder.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class IAnalytics {
 public:
  enum class DependencyStatus { Available, Unavailable };
  virtual ~IAnalytics() = default;
  // Reports the status later, possibly from another thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;
};

// One event as sent, for tests and the JSON line writer.
struct AnalyticsEvent {
  std::string name;
  std::optional<std::string> parameter;
  int value = 0;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Appends {"event":"lvl_completed","levelId":5} lines to a file; nothing while collection is off.
class JsonLinesAnalytics final : public IAnalytics {
 public:
  explicit JsonLinesAnalytics(std::string filePath);
  void CheckDependencies(std::function<void(DependencyStatus)> onDone) override;
  void SetCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, int value) override;
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  void Write(const AnalyticsEvent& event);
  std::string m_filePath;
  std::mutex m_mutex;  // the dependency check may enable collection from another thread
  bool m_enabled = false;
};

// Keeps the events in memory (tests).
class RecordingAnalytics final : public IAnalytics {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> onDone) override { onDone(status); }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(const std::string& name) override { events.push_back({name, std::nullopt, 0}); }
  void LogEvent(const std::string& name, const std::string& parameter, int value) override {
    events.push_back({name, parameter, value});
  }
  DependencyStatus status = DependencyStatus::Available;
  bool collectionEnabled = false;
  std::vector<AnalyticsEvent> events;
};

}  // namespace engine
