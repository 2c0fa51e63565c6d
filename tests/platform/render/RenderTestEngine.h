/*
 * Builds a complete engine for each test and turns its scene into pixels that can be read back. A
 * test writes its files into the temporary folder, places rectangles in the scene, calls Draw and
 * checks single pixels with At. World coordinates have their origin at the screen centre with y
 * pointing up, and At converts them to image coordinates. The folder is created before the engine
 * that reads from it and removed after it.
 */
#pragma once
// A headless engine for the drawing tests: resources read from a temporary folder, the real
// font measurer, a screen of 100 x 200 pixels on which one world unit is one pixel, and an
// offscreen image to draw it into.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/services/Services.h"
#include "platform/ui/Components.h"

namespace rendertest {

// Owns a directory on disk for as long as it lives. Copying is off because each copy's destructor
// would delete the same directory.
class TempFolder {
 public:
  TempFolder() {
    // Keeps several folders made in one test apart; it is atomic, so two threads never get the
    // same number.
    static std::atomic<int> counter{0};
    // This is null when no test is running, so the name needs a fallback.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("lumbrix_render_" + std::string(test ? test->name() : "test") + "_" + std::to_string(counter++));
    // The counter starts at 0 in every process, so a run that was cut short may have left a folder
    // with the same name.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  void Write(const std::string& relative, const std::string& content) const {
    const auto file = m_path / relative;
    // Opening a file for writing does not create missing directories, so a path such as "a/b.txt"
    // needs "a" first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  // Returns an empty string for a file that cannot be opened, just as for an empty one.
  std::string Read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

 private:
  std::filesystem::path m_path;
};

class FolderResources final : public engine::IResources {
 public:
  explicit FolderResources(std::filesystem::path root) : m_root(std::move(root)) {}
  std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ResolveFile(const std::string& path, std::initializer_list<const char*> extensions) override {
    // The extensions are tried in the caller's order and the first existing file wins; nullopt
    // means that none matched.
    for (const char* extension : extensions) {
      const auto file = m_root / (path + extension);
      if (std::filesystem::is_regular_file(file)) return file.string();
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path m_root;
};

// The log of one test.
class CapturedLog {
 public:
  // The sink is declared before m_previous, so it exists when it is installed here. Captures may
  // nest, provided the inner one ends first.
  CapturedLog() : m_previous(engine::SetLogSink(&sink)) {}
  ~CapturedLog() { engine::SetLogSink(m_previous); }
  int CountContaining(const std::string& fragment) const {
    int n = 0;
    // Adds 1 for each line with the fragment, however often it occurs in that line.
    for (const auto& e : sink.entries) n += e.line.find(fragment) != std::string::npos;
    return n;
  }
  engine::MemoryLogSink sink;

 private:
  engine::ILogSink* m_previous;
};

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 100, kHeight = 200;

  RenderTest() {
    engine::EngineServices services;
    services.resources = std::make_unique<FolderResources>(folder.Path());
    services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
    eng = std::make_unique<engine::Engine>(std::move(services));
    eng->GetScreen().SetDevice(kWidth, kHeight);
    // The orthographic size is half the visible height: 200 / 2 = 100 shows 200 units on 200
    // pixels, one unit per pixel.
    eng->MainCamera().orthographicSize = kHeight / 2.0f;
  }

  // An object with a rectangle at a world position (the camera centre is the origin).
  engine::SceneObject* Rect(const std::string& name, engine::Vec3 position, engine::Vec2 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = eng->GetScene().CreateObject(name, parent);
    o->localPosition = position;
    o->SetRectSize(size);
    return o;
  }
  engine::Image& ColouredRect(const std::string& name, engine::Vec3 position, engine::Vec2 size, engine::Color color,
                              engine::SceneObject* parent = nullptr) {
    engine::Image& image = Rect(name, position, size, parent)->AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  // Draws the scene on a black background into a fresh image.
  std::unique_ptr<engine::OffscreenRender> Draw(engine::Color background = engine::Color::Black()) {
    auto image = std::make_unique<engine::OffscreenRender>(kWidth, kHeight, eng->Resources(), engine::FindFonts());
    // ASSERT_TRUE would not compile here, as it needs a function that returns void.
    EXPECT_TRUE(image->Ready());
    image->GetRenderer()->clearColor = background;
    image->Draw(*eng);
    return image;
  }
  // The image pixel under a world point.
  static engine::Rgba At(const engine::OffscreenRender& image, float worldX, float worldY) {
    // The origin lands on pixel (50, 100) and world (-50, 100) on pixel (0, 0). The right and
    // bottom edges, x = 50 and y = -100, give 100 and 200, one past the last pixel.
    return image.PixelAt(static_cast<int>(worldX + kWidth / 2.0f), static_cast<int>(kHeight / 2.0f - worldY));
  }

  // Must stay above eng: members are destroyed in reverse order, so the engine goes before its
  // files do.
  TempFolder folder;
  std::unique_ptr<engine::Engine> eng;
};

}  // namespace rendertest

namespace engine {
// The test library finds this by argument-dependent look-up, so it has to be in the namespace of
// Rgba. The int casts print channels as numbers, not characters.
inline void PrintTo(Rgba p, std::ostream* out) {
  *out << "rgba(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ")";
}
}  // namespace engine
