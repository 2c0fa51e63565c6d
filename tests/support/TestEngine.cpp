/*
 * Builds a running engine out of test services, steps it frame by frame, and gives tests pointer
 * input, drawing and scratch folders. The constructor fills an EngineServices and moves it into
 * the engine, keeping raw pointers to the clock, analytics and URL opener that the engine then
 * owns. The pointer helpers turn a world point into a screen point and feed it through Frame, so
 * they cost engine steps. Process-wide globals are reset before the engine is built and again
 * after it is gone, which keeps one test's state out of the next.
 */
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/audio/SilentAudioOutput.h"
#include "platform/render/FontFiles.h"
#include "platform/render/Renderer.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/sdl/SystemLocale.h"
#include "platform/sdl/SystemUrlOpener.h"
#include "platform/services/FileResources.h"
#include "platform/services/FixedGyroscope.h"
#include "platform/services/SeededRandom.h"
#include "shared/Globals.h"

namespace {

// Preferences shared between engines of one test (a restart keeps the store).
class SharedPreferences final : public engine::IPreferences {
 public:
  // The engine gets its preferences as a unique_ptr and destroys them with itself. This wrapper is
  // what it destroys; the store behind it lives on while the test holds its shared_ptr. The store
  // must not be null, since the methods forward without a check.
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
  bool SaveFailing() const override { return m_inner->SaveFailing(); }
  std::string SaveProblem() const override { return m_inner->SaveProblem(); }
  bool IsReadOnly() const override { return m_inner->IsReadOnly(); }
  bool HasUnsavedChanges() const override { return m_inner->HasUnsavedChanges(); }
  void BeginUpdate() override { m_inner->BeginUpdate(); }
  void EndUpdate() override { m_inner->EndUpdate(); }
  std::string GetStoredString(const std::string& key, const std::string& fallback) override {
    return m_inner->GetStoredString(key, fallback);
  }
  std::int32_t GetStoredInt(const std::string& key, std::int32_t fallback) override {
    return m_inner->GetStoredInt(key, fallback);
  }
  std::string GetAnyAsText(const std::string& key) override { return m_inner->GetAnyAsText(key); }
  void CommitOnlyOver(const std::string& guardKey, std::int32_t expected, std::vector<std::string> keys) override {
    m_inner->CommitOnlyOver(guardKey, expected, std::move(keys));
  }
  bool HasUnsavedChange(const std::string& key) const override { return m_inner->HasUnsavedChange(key); }

 private:
  std::shared_ptr<engine::IPreferences> m_inner;
};

class NoLocale final : public engine::ILocale {
 public:
  std::string SystemLanguage() override { return "en"; }
  std::string CountryCode() override { return ""; }
};

// Sums widths per code point, so "кот a" at size 20 is (3 * 0.6 + 2 * 0.5) * 20 = 56 wide and 20
// high. A line break counts as an ASCII letter and adds no height.
class FixedWidthMeasurer final : public engine::ITextMeasurer {
 public:
  engine::Vec2 Measure(const std::string& utf8, int fontSize) override {
    float width = 0;
    // The bytes must be unsigned: where char is signed, 0xD0 would be negative and pass the ASCII
    // test. Continuation bytes (10xxxxxx) add nothing, so к, bytes D0 BA, counts once.
    for (const unsigned char byte : utf8) {
      if (byte < 0x80) {
        width += 0.5f;
      } else if ((byte & 0xC0) != 0x80) {  // the first byte of a longer code point
        width += 0.6f;
      }
    }
    return {width * static_cast<float>(fontSize), static_cast<float>(fontSize)};
  }
};

}  // namespace

// The sorting layers are copied before the engine exists, so the destructor can put back what was
// there. m_log is declared first and so already captures the log while the rest is built.
TestEngine::TestEngine(TestEngineOptions options) : m_savedLayers(engine::Canvas::SortingLayers()) {
  Globals::ResetForTests();
  engine::EngineServices services;
  services.random = std::make_unique<engine::SeededRandom>(options.seed);
  auto clock = std::make_unique<engine::FixedClock>(1'700'000'000'000);
  // Taken before the move empties the unique_ptr; it points into the engine's services and is
  // valid until m_engine is reset.
  m_clock = clock.get();
  services.clock = std::move(clock);
  if (options.preferences)
    services.preferences = std::make_unique<SharedPreferences>(options.preferences);
  else
    services.preferences = std::make_unique<engine::MemoryPreferences>();
  services.resources = std::make_unique<engine::FileResources>(options.resourcesDir);
  services.locale =
      std::make_unique<engine::OverrideLocale>(std::make_unique<NoLocale>(), options.language, options.country);
  auto analytics = std::make_unique<engine::RecordingAnalytics>();
  m_analytics = analytics.get();
  services.analytics = std::move(analytics);
  auto urlOpener = std::make_unique<engine::RecordingUrlOpener>();
  m_urlOpener = urlOpener.get();
  services.urlOpener = std::move(urlOpener);
  services.gyroscope = std::make_unique<engine::FixedGyroscope>();
  if (options.fixedWidthText)
    services.textMeasurer = std::make_unique<FixedWidthMeasurer>();
  else
    services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
  // The audio output is built on the resources object, so the resources must be set first. Moving
  // services later moves the pointer, not the object it refers to.
  services.audio = std::make_unique<engine::SilentAudioOutput>(*services.resources);
  if (options.purchases) services.purchases = options.purchases(*services.clock);
  services.ads = options.ads ? options.ads() : std::make_unique<engine::ScriptedAdsSdk>();
  m_engine = std::make_unique<engine::Engine>(std::move(services));
  m_engine->GetScreen().SetDevice(options.screenWidth, options.screenHeight);
  // The orthographic size is half the visible height: a 1920 pixel screen gets 960, so 1920 units
  // fill 1920 pixels.
  if (options.pixelCamera) m_engine->MainCamera().orthographicSize = static_cast<float>(options.screenHeight) / 2;
}

// The engine goes first, so whatever its teardown changes in the globals or the layers is still
// undone by the two lines after it.
TestEngine::~TestEngine() {
  m_engine.reset();
  Globals::ResetForTests();
  engine::Canvas::SortingLayers() = m_savedLayers;
}

engine::ScriptedAdsSdk& TestEngine::ScriptedAds() {
  auto* sdk = dynamic_cast<engine::ScriptedAdsSdk*>(&m_engine->Ads());
  // ASSERT_NE needs a void function, so a wrong SDK marks the test as failed and the caller goes
  // on with a static placeholder that no engine uses.
  EXPECT_NE(sdk, nullptr) << "the test gave its own ads SDK";
  static engine::ScriptedAdsSdk unused;
  return sdk ? *sdk : unused;
}

void TestEngine::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) m_engine->Step(dt);
}

void TestEngine::RunFor(float seconds, float dt) {
  // Rounds to the nearest whole frame, so a quotient of 99.99999 still gives 100 frames; 0.024 s
  // at 0.01 gives 2. dt must not be zero.
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  Frames(frames, dt);
}

void TestEngine::Frame(const std::function<void(engine::Input&)>& feed, float dt) {
  m_engine->GetInput().BeginFrame();
  if (feed) feed(m_engine->GetInput());
  m_engine->Step(dt);
}

engine::Vec2 TestEngine::ScreenPoint(engine::Vec3 world) {
  const engine::Screen& screen = m_engine->GetScreen();
  const engine::Vec3 p = m_engine->MainCamera().WorldToScreen(world, screen.Width(), screen.Height());
  return {p.x, p.y};
}

void TestEngine::MoveTo(engine::Vec3 world) {
  Frame([&](engine::Input& in) { in.PointerMove(ScreenPoint(world)); });
}

void TestEngine::PressAt(engine::Vec3 world) {
  Frame([&](engine::Input& in) { in.PointerDown(ScreenPoint(world)); });
}

void TestEngine::ReleaseAt(engine::Vec3 world) {
  Frame([&](engine::Input& in) { in.PointerUp(ScreenPoint(world)); });
}

// Press and release take one frame each, so the engine steps between them. The screen point is
// worked out anew for the release, in case the camera moved.
void TestEngine::TapAt(engine::Vec3 world) {
  PressAt(world);
  ReleaseAt(world);
}

engine::SceneObject* TestEngine::Rect(const std::string& name, engine::Vec3 position, engine::Vec2 size,
                                      engine::SceneObject* parent) {
  engine::SceneObject* object = m_engine->GetScene().CreateObject(name, parent);
  // Under a parent the position is relative to that parent.
  object->localPosition = position;
  object->SetRectSize(size);
  return object;
}

engine::Image& TestEngine::ColouredRect(const std::string& name, engine::Vec3 position, engine::Vec2 size,
                                        engine::Color color, engine::SceneObject* parent) {
  engine::Image& image = Rect(name, position, size, parent)->AddComponent<engine::Image>();
  image.color = color;
  return image;
}

std::unique_ptr<engine::OffscreenRender> TestEngine::Draw(engine::Color background) {
  const engine::Screen& screen = m_engine->GetScreen();
  auto image = std::make_unique<engine::OffscreenRender>(screen.Width(), screen.Height(), m_engine->Resources(),
                                                         engine::FindFonts());
  EXPECT_TRUE(image->Ready());
  // An image that is not ready has already failed the test; it is returned undrawn, so the caller
  // still gets a non-null pointer.
  if (!image->Ready()) return image;
  image->GetRenderer()->clearColor = background;
  image->Draw(*m_engine);
  return image;
}

engine::Rgba TestEngine::PixelAt(const engine::OffscreenRender& image, engine::Vec3 world) {
  const engine::Vec2 p = ScreenPoint(world);
  // Screen points count y from the bottom and image rows count from the top: at height 1920, y =
  // 100.5 gives row 1819.
  return image.PixelAt(static_cast<int>(p.x), static_cast<int>(static_cast<float>(image.Height()) - p.y));
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart and the counter keeps folders within one
  // process apart. An old run may have had the same id, so leftovers are removed before the folder
  // is created.
  m_path = std::filesystem::temp_directory_path() /
           ("lumbrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form does not throw for file system errors, which a destructor must not let
  // out.
  std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path file = m_path / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // path is returned. Binary mode keeps CR and LF as given.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(m_path / relative, std::ios::binary);
  std::ostringstream bytes;
  // A file that did not open yields no bytes, so a missing file and an empty one read the same.
  bytes << in.rdbuf();
  return bytes.str();
}

void TempDir::Remove(const std::string& relative) const {
  std::error_code ignored;
  std::filesystem::remove(m_path / relative, ignored);
}
