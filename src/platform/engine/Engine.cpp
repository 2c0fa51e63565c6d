#include "platform/engine/Engine.h"

#include <cstdlib>

#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineServices services)
    : m_services(std::move(services)),
      m_scene(std::make_unique<Scene>()),
      m_tweens(std::make_unique<TweenTimer>()),
      m_events(std::make_unique<EventSystem>()),
      m_templates(std::make_unique<TemplateLibrary>()),
      m_previous(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Tweens and behaviours may call back into the engine while they die: keep it current.
  m_tweens->Clear();
  m_scene.reset();
  m_templates.reset();
  gCurrent = m_previous;
}

Engine* Engine::Current() { return gCurrent; }

Engine& Engine::Get() {
  if (!gCurrent) {
    LogError("no engine is running");
    std::abort();
  }
  return *gCurrent;
}

void Engine::Step(float deltaTime) {
  m_deltaTime = deltaTime;
  ++m_frameCount;
  for (bool focus : m_focusChanges) m_scene->NotifyFocus(focus);
  m_focusChanges.clear();
  m_events->Process(*this);
  m_scene->StartPending();
  m_scene->UpdateBehaviours();
  m_tweens->Advance(deltaTime);
  if (m_services.audio) m_services.audio->Advance(deltaTime);
  m_scene->CollectDestroyed();
}

}  // namespace engine
