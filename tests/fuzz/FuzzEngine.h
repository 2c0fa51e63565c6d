#pragma once
// What every fuzz target runs in: a fresh engine per input whose resources are held in
// memory (the target puts the input there), with the log dropped so a run prints only what
// libFuzzer reports.
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/Services.h"

// Text resources by path, kept in memory. An XML file is written to a private folder when it
// is asked for (the template library reads files); paths not put here fall through to the
// shipped resources, so a fuzzed template may still refer to shipped ones.
class FuzzResources final : public engine::IResources {
 public:
  FuzzResources();
  void Put(const std::string& path, std::string text);

  std::optional<std::string> LoadText(const std::string& path) override;
  std::optional<std::string> ResolveFile(const std::string& path,
                                         std::initializer_list<const char*> extensions) override;

 private:
  std::map<std::string, std::string> m_texts;
  std::unique_ptr<engine::IResources> m_shipped;
};

// One engine for one input; the game's globals are reset before and after.
class FuzzEngine {
 public:
  FuzzEngine();
  ~FuzzEngine();
  FuzzEngine(const FuzzEngine&) = delete;
  FuzzEngine& operator=(const FuzzEngine&) = delete;

  FuzzResources& Resources() { return *m_resources; }
  engine::IPreferences& Preferences() { return m_engine->Preferences(); }
  engine::Engine& Get() { return *m_engine; }

 private:
  FuzzResources* m_resources = nullptr;
  std::unique_ptr<engine::Engine> m_engine;
};

// Stops on a broken promise of the code under test, so libFuzzer records the input.
void FuzzCheck(bool condition, const char* what);
