/*
 * Owns the services and the per-frame order in which input, behaviours, tweens, audio, purchases
 * and ads run. Construction fills in absent services and makes the new engine current; destruction
 * hands that place back to the engine it replaced. Engines therefore nest like a stack and must be
 * destroyed in reverse order of creation.
 */
#include "platform/engine/Engine.h"

#include <cstdlib>

#include "platform/ads/ScriptedAdsSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/purchases/LocalStore.h"
#include "platform/services/EstimatedTextMeasurer.h"
#include "platform/services/FileResources.h"
#include "platform/services/FixedClock.h"
#include "platform/services/FixedGyroscope.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/SeededRandom.h"
#include "platform/services/WebUrl.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;

class DefaultLocale final : public ILocale {
 public:
  std::string SystemLanguage() override { return "en"; }
  std::string CountryCode() override { return ""; }
};

// A service left out by whoever built the engine gets a harmless stand-in, so no call
// through the engine ever meets an empty pointer.
EngineServices WithDefaults(EngineServices s) {
  // Order counts below: the silent audio output is built on the resources and the local store on
  // the clock, so both must exist by then.
  if (!s.random) s.random = std::make_unique<SeededRandom>(1);
  if (!s.clock) s.clock = std::make_unique<FixedClock>();
  if (!s.preferences) s.preferences = std::make_unique<MemoryPreferences>();
  if (!s.resources) s.resources = std::make_unique<FileResources>("");
  if (!s.locale) s.locale = std::make_unique<DefaultLocale>();
  if (!s.urlOpener) s.urlOpener = std::make_unique<RecordingUrlOpener>();
  if (!s.gyroscope) s.gyroscope = std::make_unique<FixedGyroscope>();
  if (!s.textMeasurer) s.textMeasurer = std::make_unique<EstimatedTextMeasurer>();
  if (!s.audio) s.audio = std::make_unique<SilentAudioOutput>(*s.resources);
  if (!s.analytics) s.analytics = std::make_unique<RecordingAnalytics>();
  // A store with nothing for sale and an ad network whose loads are never answered.
  if (!s.purchases) s.purchases = std::make_unique<LocalStore>(LocalStoreSettings{}, "", *s.clock);
  if (!s.ads) s.ads = std::make_unique<ScriptedAdsSdk>();
  return s;
}
}  // namespace

Engine::Engine(EngineServices services)
    : m_services(WithDefaults(std::move(services))),
      m_scene(std::make_unique<Scene>()),
      m_tweens(std::make_unique<TweenTimer>()),
      m_events(std::make_unique<EventSystem>()),
      m_templates(std::make_unique<TemplateLibrary>()),
      m_previous(gCurrent) {
  // The initialiser list has already saved the old value in m_previous, which the destructor
  // restores.
  gCurrent = this;
  MakeCurrent(this);
}

Engine::~Engine() {
  // Tweens and behaviours may call back into the engine while they die: keep it current.
  m_tweens->Clear();
  // The scene goes before the templates, and both go while the services, which are members, still
  // exist.
  m_scene.reset();
  m_templates.reset();
  gCurrent = m_previous;
  MakeCurrent(m_previous);
}

Engine* Engine::Current() { return gCurrent; }

// For callers that cannot go on without an engine: it aborts where Current would return null.
Engine& Engine::Get() {
  if (!gCurrent) {
    LogError("no engine is running");
    std::abort();
  }
  return *gCurrent;
}

// The time step and frame count are set first, so code run within the frame sees its values; the
// first frame counts as 1.
void Engine::Step(float deltaTime) {
  m_deltaTime = deltaTime;
  ++m_frameCount;
  for (bool focus : m_focusChanges) m_scene->NotifyFocus(focus);
  m_focusChanges.clear();
  m_events->Process(*this);
  // Runs after events, so behaviours created by a click are started before this frame's update.
  m_scene->StartPending();
  m_scene->UpdateBehaviours();
  m_tweens->Advance(deltaTime);
  if (m_services.audio) m_services.audio->Advance(deltaTime);
  m_services.purchases->Advance(deltaTime);
  // Ads advance after the clicks of this frame, so a press on a card's close button takes effect
  // in the same frame.
  m_services.ads->Advance(deltaTime);
  // Last, so objects destroyed by any step above, including a closed ad card, are released in this
  // frame.
  m_scene->CollectDestroyed();
}

}  // namespace engine
