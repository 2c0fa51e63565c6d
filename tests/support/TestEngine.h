#pragma once
// A running engine for tests: the real resources folder (or one of the test's), memory
// preferences, a seeded random source, a fixed clock, recorded analytics, a fixed device
// language, and a log kept in memory. Frames run with a fixed frame time; pointer input is
// fed at world points, and the screen can be drawn into an image.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/ScriptedAdsSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRender.h"
#include "platform/sdl/SystemUrlOpener.h"
#include "platform/services/FixedClock.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/ui/Components.h"
#include "support/CapturedLog.h"

struct TestEngineOptions {
  std::string resourcesDir = LUMBRIX_RESOURCES_DIR;
  std::uint32_t seed = 1;
  std::string language = "ru";
  std::string country = "RU";
  int screenWidth = 1080;
  int screenHeight = 1920;
  // Preferences shared across engines, to test what survives a restart; nullptr: fresh ones.
  std::shared_ptr<engine::IPreferences> preferences = nullptr;
  // Text measured without fonts: ASCII letters half the font size wide, all others (Cyrillic)
  // 0.6 of it; a line as high as the font size.
  bool fixedWidthText = false;
  // The camera shows one world unit per screen pixel.
  bool pixelCamera = false;
  // The purchase service; empty: the engine's stand-in (a store with nothing for sale).
  std::function<std::unique_ptr<engine::IPurchaseService>(engine::IClock&)> purchases = nullptr;
  // The ads SDK; empty: a scripted one whose loads the test answers (ScriptedAds()).
  std::function<std::unique_ptr<engine::IAdsSdk>()> ads = nullptr;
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
  engine::MemoryLogSink& LogLines() { return m_log.lines; }
  // The scripted ads SDK, when the test did not give another.
  engine::ScriptedAdsSdk& ScriptedAds();

  // Runs n frames of dt seconds each.
  void Frames(int n, float dt = 0.01f);
  // Runs frames until `seconds` have passed.
  void RunFor(float seconds, float dt = 0.01f);
  // One frame; `feed` gives this frame's input.
  void Frame(const std::function<void(engine::Input&)>& feed = {}, float dt = 0.01f);

  // The screen point (pixels, origin bottom left) that shows a world point.
  engine::Vec2 ScreenPoint(engine::Vec3 world);
  // One frame each, with the pointer at a world point.
  void MoveTo(engine::Vec3 world);
  void PressAt(engine::Vec3 world);
  void ReleaseAt(engine::Vec3 world);
  void TapAt(engine::Vec3 world);

  // An object with a rectangle of this size centred on a world position, under parent.
  engine::SceneObject* Rect(const std::string& name, engine::Vec3 position, engine::Vec2 size,
                            engine::SceneObject* parent = nullptr);
  engine::Image& ColouredRect(const std::string& name, engine::Vec3 position, engine::Vec2 size, engine::Color color,
                              engine::SceneObject* parent = nullptr);

  // Draws the scene over the background into a fresh image of the screen's size.
  std::unique_ptr<engine::OffscreenRender> Draw(engine::Color background = engine::Color::Black());
  // The image pixel that shows a world point.
  engine::Rgba PixelAt(const engine::OffscreenRender& image, engine::Vec3 world);

 private:
  CapturedLog m_log;
  // The sorting layers are process-wide; each engine leaves them as it found them.
  std::vector<std::string> m_savedLayers;
  engine::RecordingAnalytics* m_analytics = nullptr;
  engine::FixedClock* m_clock = nullptr;
  engine::RecordingUrlOpener* m_urlOpener = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
};

namespace engine {
// Pixels print as rgba(r, g, b, a) in test messages.
inline void PrintTo(Rgba p, std::ostream* out) {
  *out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace engine

// A folder that exists for the life of the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  // Writes a file (creating folders) and returns its path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;
  // The bytes of a file; empty when there is none.
  std::string Read(const std::string& relative) const;
  void Remove(const std::string& relative) const;

 private:
  std::filesystem::path m_path;
};
