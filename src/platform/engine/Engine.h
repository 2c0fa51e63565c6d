#pragma once
// The running engine: the scene, the tweening timer, input, screen and camera, the event
// system, the template library and the platform services. One engine is current at a time
// (the game's own, or a test's); game code reaches it through Engine::Get().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/EngineContext.h"
#include "platform/core/PlatformTextTable.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/services/Services.h"

namespace engine {

class TweenTimer;
class EventSystem;
class TemplateLibrary;

struct EngineServices {
  std::unique_ptr<IRandom> random;
  std::unique_ptr<IClock> clock;
  std::unique_ptr<IPreferences> preferences;
  std::unique_ptr<IResources> resources;
  std::unique_ptr<ILocale> locale;
  std::unique_ptr<IUrlOpener> urlOpener;
  std::unique_ptr<IGyroscope> gyroscope;
  std::unique_ptr<ITextMeasurer> textMeasurer;
  std::unique_ptr<IAudioOutput> audio;
  std::unique_ptr<IAnalytics> analytics;
  std::unique_ptr<IPurchaseService> purchases;
  std::unique_ptr<IAdsSdk> ads;
};

class Engine final : public EngineContext {
 public:
  explicit Engine(EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine (the most recently created one that is still alive).
  static Engine* Current();
  static Engine& Get();

  Scene& GetScene() override { return *m_scene; }
  TweenTimer& Tweens() { return *m_tweens; }
  EventSystem& Events() { return *m_events; }
  TemplateLibrary& Templates() { return *m_templates; }
  Input& GetInput() override { return m_input; }
  Screen& GetScreen() override { return m_screen; }
  Camera& MainCamera() override { return m_camera; }

  IRandom& Random() override { return *m_services.random; }
  IClock& Clock() { return *m_services.clock; }
  IPreferences& Preferences() { return *m_services.preferences; }
  IResources& Resources() override { return *m_services.resources; }
  ILocale& Locale() { return *m_services.locale; }
  IUrlOpener& UrlOpener() { return *m_services.urlOpener; }
  IGyroscope& Gyroscope() { return *m_services.gyroscope; }
  ITextMeasurer& TextMeasurer() override { return *m_services.textMeasurer; }
  IAudioOutput& Audio() { return *m_services.audio; }
  IAnalytics& Analytics() { return *m_services.analytics; }
  IPurchaseService& Purchases() { return *m_services.purchases; }
  IAdsSdk& Ads() { return *m_services.ads; }
  PlatformTextTable& PlatformTexts() { return m_platformTexts; }

  // Seconds of the frame being run; frames run so far.
  float DeltaTime() const override { return m_deltaTime; }
  std::int64_t FrameCount() const { return m_frameCount; }
  std::string applicationVersion = "0.1.0";
  // The program runs where a physical keyboard is at hand (the desktop); elsewhere one is
  // known only once text has been typed (Input::KeyboardSeen).
  bool hasPhysicalKeyboard = false;

  // A focus change reported by the back end; delivered at the start of the next frame.
  void QueueFocusChange(bool hasFocus) { m_focusChanges.push_back(hasFocus); }
  // Runs one frame after the back end has fed this frame's input:
  //  1. focus changes, pointer events and clicks; 2. wake and start new behaviours;
  //  3. per-frame steps; 4. tweens and delayed calls; 5. release destroyed objects.
  void Step(float deltaTime);

  // The game or a behaviour asks the program to end after this frame.
  void RequestQuit() { m_quitRequested = true; }
  bool QuitRequested() const { return m_quitRequested; }

 private:
  EngineServices m_services;
  std::unique_ptr<Scene> m_scene;
  std::unique_ptr<TweenTimer> m_tweens;
  std::unique_ptr<EventSystem> m_events;
  std::unique_ptr<TemplateLibrary> m_templates;
  Input m_input;
  Screen m_screen;
  Camera m_camera;
  PlatformTextTable m_platformTexts;
  float m_deltaTime = 0;
  std::int64_t m_frameCount = 0;
  std::vector<bool> m_focusChanges;
  bool m_quitRequested = false;
  Engine* m_previous = nullptr;
};

}  // namespace engine
