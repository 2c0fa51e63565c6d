/*
 * Builds an engine from just a random source and a map of resource texts, and sends the log into a
 * member while the object lives. A test fills the map through Resources(), builds its objects in
 * Scene(), steps with Frames() and then counts log lines. The log sink is shared by the whole
 * process, so the previous one is put back at the end.
 */
#pragma once
// An engine for the particle and animator tests: a seeded random source, resources kept in
// memory, a captured log, and frames of a fixed length. No other services.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/Services.h"

namespace animtest {

// Resource files by their path with extension ("animations/fox.xml").
class MemoryResources final : public engine::IResources {
 public:
  // The name with ".txt" added wins over the exact name when both are in the map.
  std::optional<std::string> LoadText(const std::string& path) override {
    for (const std::string& name : {path + ".txt", path}) {
      const auto found = files.find(name);
      if (found != files.end()) return found->second;
    }
    return std::nullopt;
  }
  std::optional<std::string> ResolveFile(const std::string& path,
                                         std::initializer_list<const char*> extensions) override {
    // The order of the extensions decides which file is found.
    for (const char* extension : extensions)
      if (files.contains(path + extension)) return path + extension;
    return std::nullopt;
  }
  std::map<std::string, std::string> files;
};

class AnimEngine {
 public:
  explicit AnimEngine(std::uint32_t seed = 1) {
    // Set before the engine is built, so that messages from its construction are captured too.
    m_previousSink = engine::SetLogSink(&log);
    engine::EngineServices services;
    services.random = std::make_unique<engine::SeededRandom>(seed);
    auto resources = std::make_unique<MemoryResources>();
    // Taken before ownership moves into the services; valid as long as the engine lives.
    m_resources = resources.get();
    services.resources = std::move(resources);
    m_engine = std::make_unique<engine::Engine>(std::move(services));
  }
  ~AnimEngine() {
    // The engine goes first, while its messages still have this log to go to.
    m_engine.reset();
    engine::SetLogSink(m_previousSink);
  }
  AnimEngine(const AnimEngine&) = delete;
  AnimEngine& operator=(const AnimEngine&) = delete;

  engine::Scene& Scene() { return m_engine->GetScene(); }
  MemoryResources& Resources() { return *m_resources; }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) m_engine->Step(dt);
  }
  int LogLinesWith(const std::string& fragment) const {
    int count = 0;
    for (const auto& entry : log.entries)
      if (entry.line.find(fragment) != std::string::npos) ++count;
    return count;
  }

  engine::MemoryLogSink log;

 private:
  engine::ILogSink* m_previousSink = nullptr;
  MemoryResources* m_resources = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace animtest
