#include "support/TestEngine.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

#include "app/Globals.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/render/FontFiles.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/services/DeviceGyroscope.h"
#include "platform/services/FileResources.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/SystemLocale.h"
#include "platform/services/SystemUrlOpener.h"

namespace {

// Preferences shared between engines of one test (a restart keeps the store).
class SharedPreferences final : public engine::IPreferences {
 public:
  explicit SharedPreferences(std::shared_ptr<engine::IPreferences> inner) : m_inner(std::move(inner)) {}
  bool HasKey(const std::string& key) override { return m_inner->HasKey(key); }
  std::string GetString(const std::string& key, const std::string& fallback) override {
    return m_inner->GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { m_inner->SetString(key, value); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback) override { return m_inner->GetInt(key, fallback); }
  void SetInt(const std::string& key, std::int32_t value) override { m_inner->SetInt(key, value); }
  void DeleteKey(const std::string& key) override { m_inner->DeleteKey(key); }
  void Flush() override { m_inner->Flush(); }

 private:
  std::shared_ptr<engine::IPreferences> m_inner;
};

class NoLocale final : public engine::ILocale {
 public:
  std::string SystemLanguage() override { return "en"; }
  std::string CountryCode() override { return ""; }
};

}  // namespace

TestEngine::TestEngine(TestEngineOptions options) {
  Globals::ResetForTests();
  m_previousSink = engine::SetLogSink(&m_log);
  engine::EngineServices services;
  services.random = std::make_unique<engine::SeededRandom>(options.seed);
  auto clock = std::make_unique<engine::FixedClock>(1'700'000'000'000);
  m_clock = clock.get();
  services.clock = std::move(clock);
  if (options.preferences)
    services.preferences = std::make_unique<SharedPreferences>(options.preferences);
  else
    services.preferences = std::make_unique<engine::MemoryPreferences>();
  services.resources = std::make_unique<engine::FileResources>(options.resourcesDir);
  services.locale = std::make_unique<engine::OverrideLocale>(std::make_unique<NoLocale>(), options.language, options.country);
  auto analytics = std::make_unique<engine::RecordingAnalytics>();
  m_analytics = analytics.get();
  services.analytics = std::move(analytics);
  auto urlOpener = std::make_unique<engine::RecordingUrlOpener>();
  m_urlOpener = urlOpener.get();
  services.urlOpener = std::move(urlOpener);
  services.gyroscope = std::make_unique<engine::FixedGyroscope>();
  services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
  services.audio = std::make_unique<engine::SilentAudioOutput>(*services.resources);
  m_engine = std::make_unique<engine::Engine>(std::move(services));
  m_engine->GetScreen().SetDevice(options.screenWidth, options.screenHeight);
}

TestEngine::~TestEngine() {
  m_engine.reset();
  Globals::ResetForTests();
  engine::SetLogSink(m_previousSink);
}

void TestEngine::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) m_engine->Step(dt);
}

void TestEngine::RunFor(float seconds, float dt) {
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  Frames(frames, dt);
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  m_path = std::filesystem::temp_directory_path() /
           ("lumbrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path file = m_path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}
