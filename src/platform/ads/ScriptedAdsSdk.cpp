/*
 * Plays the SDK's part by hand: a load is only noted in `requests` until FinishLoad answers it,
 * and a shown ad reports nothing until its event methods are called. Loaders share their state
 * with the SDK, so a load can still be answered after the loader object is gone. `requests` and
 * `m_requestLoaders` grow together, and one index links a request to the loader that made it.
 */
#include "platform/ads/ScriptedAdsSdk.h"

#include <algorithm>

namespace engine {

// Counts the call even on a destroyed ad and raises no event; Shown or FailToShow must follow by
// hand.
void ScriptedAd::Show() {
  if (destroyed) ++showCallsAfterDestroy;
  ++showCalls;
}

void ScriptedAd::Shown() {
  if (!destroyed && m_events.onShown) m_events.onShown();
}
void ScriptedAd::FailToShow(const std::string& message) {
  if (!destroyed && m_events.onFailedToShow) m_events.onFailedToShow(message);
}
void ScriptedAd::Click() {
  if (!destroyed && m_events.onClicked) m_events.onClicked();
}
void ScriptedAd::Impression(const std::string& rawData) {
  if (!destroyed && m_events.onImpression) m_events.onImpression(rawData);
}
void ScriptedAd::Reward(const std::string& type, int amount) {
  if (!destroyed && m_events.onRewarded) m_events.onRewarded(type, amount);
}
void ScriptedAd::Dismiss() {
  if (!destroyed && m_events.onDismissed) m_events.onDismissed();
}

class ScriptedAdLoader final : public IAdLoader {
 public:
  ScriptedAdLoader(ScriptedAdsSdk& sdk, std::shared_ptr<ScriptedAdsSdk::LoaderState> state)
      : m_sdk(sdk), m_state(std::move(state)) {}
  void SetEvents(AdLoaderEvents events) override { m_state->events = std::move(events); }
  void Load(const std::string& adUnitId) override {
    m_sdk.requests.push_back({m_state->kind, adUnitId});
    m_sdk.m_requestLoaders.push_back(m_state);
  }

 private:
  // A plain reference, so the SDK must outlive its loaders.
  ScriptedAdsSdk& m_sdk;
  std::shared_ptr<ScriptedAdsSdk::LoaderState> m_state;
};

std::unique_ptr<IAdLoader> ScriptedAdsSdk::CreateLoader(AdKind kind) {
  auto state = std::make_shared<LoaderState>(LoaderState{kind, {}});
  m_loaders.push_back(state);
  return std::make_unique<ScriptedAdLoader>(*this, state);
}

// The request is marked answered before the callback runs, so a receiver that loads again from
// inside it adds a new open request and this one is not answered twice.
std::shared_ptr<ScriptedAd> ScriptedAdsSdk::FinishLoad(AdKind kind, bool success) {
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (requests[i].kind != kind || requests[i].answered) continue;
    requests[i].answered = true;
    // A copy, because a Load from the callback may reallocate m_requestLoaders.
    const std::shared_ptr<LoaderState> loader = m_requestLoaders[i];
    if (!success) {
      if (loader->events.onFailedToLoad) loader->events.onFailedToLoad("no fill");
      return nullptr;
    }
    auto ad = std::make_shared<ScriptedAd>(kind);
    m_ads.push_back(ad);
    if (loader->events.onLoaded) loader->events.onLoaded(ad);
    return ad;
  }
  return nullptr;
}

int ScriptedAdsSdk::OpenLoads(AdKind kind) const {
  return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                        [&](const LoadRequest& r) { return r.kind == kind && !r.answered; }));
}

int ScriptedAdsSdk::Loads(AdKind kind) const {
  return static_cast<int>(
      std::count_if(requests.begin(), requests.end(), [&](const LoadRequest& r) { return r.kind == kind; }));
}

// Searches from the back, so the newest ad of the kind wins, destroyed or not; nullptr when none
// was loaded.
std::shared_ptr<ScriptedAd> ScriptedAdsSdk::LastAd(AdKind kind) const {
  for (auto it = m_ads.rbegin(); it != m_ads.rend(); ++it)
    if ((*it)->Kind() == kind) return *it;
  return nullptr;
}

}  // namespace engine
