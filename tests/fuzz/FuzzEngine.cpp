#include "FuzzEngine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/FileResources.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

namespace {

class DroppedLog final : public engine::ILogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

// Text is measured without fonts: each byte half the font size wide, a line as high as the
// font size (starting the font library for every input would cost more than most inputs).
class ByteWidthMeasurer final : public engine::ITextMeasurer {
 public:
  engine::Vec2 Measure(const std::string& utf8, int fontSize) override {
    return {0.5f * static_cast<float>(utf8.size()) * static_cast<float>(fontSize), static_cast<float>(fontSize)};
  }
};

// The folder of this process's XML files, removed at exit.
const std::filesystem::path& FileFolder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lumbrix-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FileFolder(), ignored);
    });
    return path;
  }();
  return folder;
}

// The sorting layers as the program starts; a scene file may replace them for the process.
const std::vector<std::string>& InitialLayers() {
  static const std::vector<std::string> layers = engine::Canvas::SortingLayers();
  return layers;
}

}  // namespace

FuzzResources::FuzzResources() : m_shipped(std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR)) {}

void FuzzResources::Put(const std::string& path, std::string text) { m_texts[path] = std::move(text); }

std::optional<std::string> FuzzResources::LoadText(const std::string& path) {
  const auto found = m_texts.find(path);
  if (found == m_texts.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> FuzzResources::ResolveFile(const std::string& path,
                                                      std::initializer_list<const char*> extensions) {
  const auto found = m_texts.find(path);
  if (found == m_texts.end()) return m_shipped->ResolveFile(path, extensions);
  // One file per put path; its name only has to be unique among them.
  const std::filesystem::path file = FileFolder() / (std::to_string(std::hash<std::string>{}(path)) + ".xml");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(found->second.data(), static_cast<std::streamsize>(found->second.size()));
  return file.string();
}

FuzzEngine::FuzzEngine() {
  InitialLayers();
  static DroppedLog droppedLog;
  engine::SetLogSink(&droppedLog);
  Globals::ResetForTests();
  engine::EngineServices services;
  auto resources = std::make_unique<FuzzResources>();
  m_resources = resources.get();
  services.resources = std::move(resources);
  services.textMeasurer = std::make_unique<ByteWidthMeasurer>();
  m_engine = std::make_unique<engine::Engine>(std::move(services));
}

FuzzEngine::~FuzzEngine() {
  m_engine.reset();
  Globals::ResetForTests();
  engine::Canvas::SortingLayers() = InitialLayers();
}

void FuzzCheck(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
