#pragma once
// A running engine for tests: the real resources folder (or one of the test's), memory
// preferences, a seeded random source, a fixed clock, recorded analytics, a fixed device
// language, and a log kept in memory. Frames run with a fixed frame time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/FixedClock.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/SystemUrlOpener.h"

struct TestEngineOptions {
  std::string resourcesDir = LUMBRIX_RESOURCES_DIR;
  std::uint32_t seed = 1;
  std::string language = "ru";
  std::string country = "RU";
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Preferences shared across engines, to test what survives a restart; nullptr: fresh ones.
  std::shared_ptr<engine::IPreferences> preferences;
};

class TestEngine {
 public:
  explicit TestEngine(TestEngineOptions options = {});
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  engine::Engine& Get() { return *m_engine; }
  engine::Scene& Scene() { return m_engine->GetScene(); }
  engine::IPreferences& Preferences() { return m_engine->Preferences(); }
  engine::RecordingAnalytics& Analytics() { return *m_analytics; }
  engine::FixedClock& Clock() { return *m_clock; }
  engine::RecordingUrlOpener& OpenedUrls() { return *m_urlOpener; }
  engine::MemoryLogSink& LogLines() { return m_log; }

  // Runs n frames of dt seconds each.
  void Frames(int n, float dt = 0.01f);
  // Runs frames until `seconds` have passed.
  void RunFor(float seconds, float dt = 0.01f);

 private:
  engine::MemoryLogSink m_log;
  engine::ILogSink* m_previousSink = nullptr;
  engine::RecordingAnalytics* m_analytics = nullptr;
  engine::FixedClock* m_clock = nullptr;
  engine::RecordingUrlOpener* m_urlOpener = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
};

// A folder that exists for the life of the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return m_path; }
  // Writes a file (creating folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;

 private:
  std::filesystem::path m_path;
};
