#pragma once
// A headless engine for the user-interface and template tests: a text measurer with fixed
// glyph widths, resources read from a temporary folder, a camera on which one world unit is
// one screen pixel, a captured log, and helpers that feed pointer and keyboard input and
// run one frame of a fixed length.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "platform/ui/Components.h"

namespace uitest {

// ASCII letters are half the font size wide, all others (Cyrillic) 0.6 of it; a line is
// as high as the font size.
class FixedWidthMeasurer final : public engine::ITextMeasurer {
 public:
  engine::Vec2 Measure(const std::string& utf8, int fontSize) override {
    float width = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto byte = static_cast<unsigned char>(utf8[i]);
      if (byte < 0x80) {
        width += 0.5f;
      } else if ((byte & 0xC0) != 0x80) {  // the first byte of a longer code point
        width += 0.6f;
      }
    }
    return {width * static_cast<float>(fontSize), static_cast<float>(fontSize)};
  }
};

// A fresh folder under the system's temporary directory, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("lumbrix_ui_" + std::string(test ? test->name() : "test") + "_" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  void Write(const std::string& relative, const std::string& content) const {
    const auto file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(m_path / relative); }

 private:
  std::filesystem::path m_path;
};

class FolderResources final : public engine::IResources {
 public:
  explicit FolderResources(std::filesystem::path root) : m_root(std::move(root)) {}
  std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ResolveFile(const std::string& path, std::initializer_list<const char*> extensions) override {
    for (const char* extension : extensions) {
      const auto file = m_root / (path + extension);
      if (std::filesystem::is_regular_file(file)) return file.string();
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path m_root;
};

inline engine::EngineServices UiServices(const std::filesystem::path& resources) {
  engine::EngineServices services;
  services.textMeasurer = std::make_unique<FixedWidthMeasurer>();
  services.resources = std::make_unique<FolderResources>(resources);
  return services;
}

class UiTest : public ::testing::Test {
 protected:
  // The sorting layers are process-wide; each test gets them back as they were.
  UiTest() : savedLayers(engine::Canvas::SortingLayers()), engine(UiServices(folder.Path())) {
    previousSink = engine::SetLogSink(&log);
    engine.MainCamera().orthographicSize = static_cast<float>(engine.GetScreen().Height()) / 2;
  }
  ~UiTest() override {
    engine::SetLogSink(previousSink);
    engine::Canvas::SortingLayers() = savedLayers;
  }

  engine::Scene& SceneRef() { return engine.GetScene(); }

  // An object with a rectangle of this size centred on (x, y), under parent.
  engine::SceneObject* Box(const std::string& name, float x, float y, float w, float h,
                           engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = engine.GetScene().CreateObject(name, parent);
    object->localPosition = {x, y, 0};
    object->SetRectSize({w, h});
    return object;
  }

  // One frame; `feed` gives this frame's input. Positions are world points.
  void Frame(const std::function<void(engine::Input&)>& feed = {}) {
    engine.GetInput().BeginFrame();
    if (feed) feed(engine.GetInput());
    engine.Step(1.0f / 60.0f);
  }
  engine::Vec2 Screen(engine::Vec3 world) {
    const engine::Vec3 p = engine.MainCamera().WorldToScreen(world, engine.GetScreen().Width(), engine.GetScreen().Height());
    return {p.x, p.y};
  }
  void MoveTo(engine::Vec3 world) {
    Frame([&](engine::Input& in) { in.PointerMove(Screen(world)); });
  }
  void PressAt(engine::Vec3 world) {
    Frame([&](engine::Input& in) { in.PointerDown(Screen(world)); });
  }
  void ReleaseAt(engine::Vec3 world) {
    Frame([&](engine::Input& in) { in.PointerUp(Screen(world)); });
  }
  void TapAt(engine::Vec3 world) {
    PressAt(world);
    ReleaseAt(world);
  }

  std::vector<std::string> savedLayers;
  TempFolder folder;
  engine::MemoryLogSink log;
  engine::ILogSink* previousSink = nullptr;
  engine::Engine engine;
};

}  // namespace uitest
