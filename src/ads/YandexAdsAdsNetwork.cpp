/*
 * Keeps one interstitial and one rewarded ad loaded, shows them on request and loads the next
 * after a closing or a failure. SDK callbacks only post events into a mutex-guarded inbox;
 * OnUpdate drains it and does the work, so the flags and slots are not touched from the callbacks.
 * Within a tick, events set flags, and the retry, show and closing steps then act on them. A show
 * call merely records a request, so without further OnUpdate calls nothing appears and no closing
 * is reported.
 */
#include "ads/YandexAdsAdsNetwork.h"

#include <utility>

#include "platform/core/Log.h"

using engine::AdKind;

// Takes the lock because a callback may post while ApplyEvents is swapping the list on another
// thread.
void YandexAdsAdsNetwork::Inbox::Post(SdkEvent event) {
  const std::lock_guard<std::mutex> lock(mutex);
  events.push_back(std::move(event));
}

YandexAdsAdsNetwork::YandexAdsAdsNetwork(engine::IAdsSdk& sdk, std::string interstitialId, std::string rewardedId,
                                         Hooks hooks)
    : m_sdk(sdk), m_hooks(std::move(hooks)) {
  Log("Start initialization");
  // Each loader gets its handlers before the first Load, so even an immediate answer is caught.
  _interstitial.loader = m_sdk.CreateLoader(AdKind::Interstitial);
  Subscribe(AdKind::Interstitial, *_interstitial.loader);
  _rewarded.loader = m_sdk.CreateLoader(AdKind::Rewarded);
  Subscribe(AdKind::Rewarded, *_rewarded.loader);
  // The ids must be in place before the two loads below, which return at once on an empty id.
  _interstitialId = std::move(interstitialId);
  _rewardedId = std::move(rewardedId);
  LoadInterstitialAd(false);
  LoadRewardedAd(false);
}

YandexAdsAdsNetwork::~YandexAdsAdsNetwork() {
  DestroyAd(AdKind::Interstitial);
  DestroyAd(AdKind::Rewarded);
}

void YandexAdsAdsNetwork::Subscribe(AdKind kind, engine::IAdLoader& loader) {
  // Weak, so a loader callback that fires after the adapter is gone finds no inbox and does
  // nothing.
  const std::weak_ptr<Inbox> inbox = m_inbox;
  engine::AdLoaderEvents events;
  events.onLoaded = [inbox, kind](std::shared_ptr<engine::IAd> ad) {
    if (auto box = inbox.lock()) box->Post({EventType::Loaded, kind, std::move(ad), nullptr, "", 0});
  };
  events.onFailedToLoad = [inbox, kind](const std::string& message) {
    if (auto box = inbox.lock()) box->Post({EventType::FailedToLoad, kind, nullptr, nullptr, message, 0});
  };
  loader.SetEvents(std::move(events));
}

// The ready flag falls once the ad is shown, while the slot still holds it; this keeps the same ad
// from being shown twice.
bool YandexAdsAdsNetwork::IsInterstitialAdReady() {
  return !_interstitialId.empty() && _interstitial.ad && !_interstitial.destroyed && _interstitialAdReady;
}

bool YandexAdsAdsNetwork::IsRewardedAdReady() {
  return !_rewardedId.empty() && _rewarded.ad && !_rewarded.destroyed && _rewardedAdReady;
}

// The callback waits in the slot until the closing is handled; when no ad is ready it is discarded
// uncalled.
void YandexAdsAdsNetwork::ShowInterstitialAd(std::function<void(bool)> onClosedAd) {
  if (!IsInterstitialAdReady()) {
    Assert("Assert!");
    return;
  }
  _interstitial.onClosedAd = std::move(onClosedAd);
  _needShowInterstitialAd = true;
}

void YandexAdsAdsNetwork::ShowRewardedAd(std::function<void(bool)> onClosedAd) {
  if (!IsRewardedAdReady()) {
    Assert("Assert!");
    return;
  }
  _rewarded.onClosedAd = std::move(onClosedAd);
  _needShowRewardedAd = true;
}

// With delay it only arms the tick counter, and OnUpdate calls it again without delay when the
// wait is over. An empty id leaves this ad kind switched off.
void YandexAdsAdsNetwork::LoadInterstitialAd(bool delay) {
  if (_interstitialId.empty()) return;
  _interstitialAdReady = false;
  _wasClosedInterstitialAd = false;
  _countUpdatesToLoadInterstitialAd = 0;
  if (delay) {
    _needToWaitToLoadInterstitialAd = true;
    return;
  }
  _needToWaitToLoadInterstitialAd = false;
  _interstitial.loader->Load(_interstitialId);
  Log("Start load interstitial Ad");
}

// Also clears the reward flag, so a caller that needs the result must read it first.
void YandexAdsAdsNetwork::LoadRewardedAd(bool delay) {
  if (_rewardedId.empty()) return;
  _wasAdRewardedComplete = false;
  _rewardedAdReady = false;
  _wasClosedRewardedAd = false;
  _countUpdatesToLoadRewardedAd = 0;
  if (delay) {
    _needToWaitToLoadRewardedAd = true;
    return;
  }
  _needToWaitToLoadRewardedAd = false;
  _rewarded.loader->Load(_rewardedId);
  Log("Start load rewarded Ad");
}

// May be called repeatedly: the destroyed flag lets the SDK's Destroy run once per ad. The slot
// keeps its pointer, so code that uses the ad must check the flag as well.
void YandexAdsAdsNetwork::DestroyAd(AdKind kind) {
  Slot& slot = SlotOf(kind);
  if (slot.ad && !slot.destroyed) slot.ad->Destroy();
  slot.destroyed = true;
}

void YandexAdsAdsNetwork::OnUpdate() {
  // Events go first, so a load, failure or dismissal posted since the last tick takes effect in
  // this one.
  ApplyEvents();
  if (_needToWaitToLoadInterstitialAd) {
    // The count is compared before it grows. If kRetryTicks were 3, the tick that handles the
    // failure and the next two would count to 3, and the one after would load.
    if (_countUpdatesToLoadInterstitialAd >= kRetryTicks)
      LoadInterstitialAd(false);
    else
      ++_countUpdatesToLoadInterstitialAd;
  }
  if (_needToWaitToLoadRewardedAd) {
    if (_countUpdatesToLoadRewardedAd >= kRetryTicks)
      LoadRewardedAd(false);
    else
      ++_countUpdatesToLoadRewardedAd;
  }
  CheckNeedShowAd();
  CheckNeedGiveReward();
  // Every impression since the last tick, in order: each one's revenue counts.
  const std::vector<std::string> viewed = std::exchange(m_viewedRawData, {});
  for (const std::string& raw : viewed)
    if (m_hooks.onImpression) m_hooks.onImpression(raw);
}

void YandexAdsAdsNetwork::CheckNeedShowAd() {
  if (_needShowInterstitialAd) {
    _needShowInterstitialAd = false;
    // Checked again because an event applied after the request may have destroyed the ad.
    if (IsInterstitialAdReady()) {
      // Callbacks fired inside Show only reach the inbox, so the flag changes below cannot wipe
      // out their effect.
      _interstitial.ad->Show();
      _interstitialAdReady = false;
      _wasClosedInterstitialAd = false;
      Log("Start show interstitial Ad");
    }
  }
  if (_needShowRewardedAd) {
    _needShowRewardedAd = false;
    if (IsRewardedAdReady()) {
      _wasAdRewardedComplete = false;
      _wasClosedRewardedAd = false;
      _countUpdatesToLateReward = 0;
      _rewarded.ad->Show();
      _rewardedAdReady = false;
      Log("Start show reward Ad");
    }
  }
}

// Reports closings. A rewarded ad closed with its reward is reported at once, one without it after
// the wait: if kLateRewardTicks were 2, the dismissal tick and the next would count to 2, and the
// third would report false.
void YandexAdsAdsNetwork::CheckNeedGiveReward() {
  // A reward the SDK sends just after the dismissal still counts: wait a little for it.
  if (_wasClosedRewardedAd && !_wasAdRewardedComplete && _countUpdatesToLateReward < kLateRewardTicks)
    ++_countUpdatesToLateReward;
  else if (_wasClosedRewardedAd) {
    _wasClosedRewardedAd = false;
    // Copied now, because the flag is cleared before the callback gets to run.
    const bool rewarded = _wasAdRewardedComplete;
    std::function<void(bool)> onClosedAd = std::move(_rewarded.onClosedAd);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _rewarded.onClosedAd = nullptr;
    _wasAdRewardedComplete = false;
    DestroyAd(AdKind::Rewarded);
    LoadRewardedAd(false);
    // Runs last, when the slot is already reset and the next load requested, so the callback may
    // call back into the adapter without its changes being overwritten.
    if (onClosedAd) onClosedAd(rewarded);
  }
  if (_wasClosedInterstitialAd) {
    _wasClosedInterstitialAd = false;
    std::function<void(bool)> onClosedAd = std::move(_interstitial.onClosedAd);
    _interstitial.onClosedAd = nullptr;
    DestroyAd(AdKind::Interstitial);
    LoadInterstitialAd(false);
    // An interstitial has no reward to wait for, so its closing is reported as true in the tick
    // that sees it.
    if (onClosedAd) onClosedAd(true);
  }
}

void YandexAdsAdsNetwork::ApplyEvents() {
  // The list is swapped out under the lock and applied after it is released. Applying can call the
  // SDK, and a callback posting from inside that call would otherwise lock the same mutex twice.
  // Such an event waits for the next tick.
  std::vector<SdkEvent> events;
  {
    const std::lock_guard<std::mutex> lock(m_inbox->mutex);
    events.swap(m_inbox->events);
  }
  for (const SdkEvent& event : events) Apply(event);
}

void YandexAdsAdsNetwork::Apply(const SdkEvent& event) {
  const bool interstitial = event.kind == AdKind::Interstitial;
  Slot& slot = SlotOf(event.kind);
  const char* kindName = interstitial ? "Interstitial" : "RewardedAd";
  if (event.type == EventType::Loaded) {
    Log(std::string("Handle") + kindName + "Loaded");
    if (!event.loaded) return;
    // The one before, if it was never shown, is given back to the SDK.
    DestroyAd(event.kind);
    slot.ad = event.loaded;
    // Must follow DestroyAd, which sets this flag even when the slot was empty.
    slot.destroyed = false;
    const std::weak_ptr<Inbox> inbox = m_inbox;
    // Serves only as an identity to compare with the slot's current ad and is never dereferenced.
    // An owning pointer here would let the ad's own handlers keep it alive.
    const engine::IAd* from = slot.ad.get();
    const AdKind kind = event.kind;
    const auto post = [inbox, kind, from](EventType type, std::string text = "", int amount = 0) {
      if (auto box = inbox.lock()) box->Post({type, kind, nullptr, from, std::move(text), amount});
    };
    engine::AdEvents events;
    events.onShown = [post] { post(EventType::Shown); };
    events.onFailedToShow = [post](const std::string& message) { post(EventType::FailedToShow, message); };
    events.onClicked = [post] { post(EventType::Clicked); };
    events.onImpression = [post](const std::string& raw) { post(EventType::Impression, raw); };
    events.onDismissed = [post] { post(EventType::Dismissed); };
    if (!interstitial)
      events.onRewarded = [post](const std::string& type, int amount) { post(EventType::Rewarded, type, amount); };
    slot.ad->SetEvents(std::move(events));
    (interstitial ? _interstitialAdReady : _rewardedAdReady) = true;
    return;
  }
  if (event.type == EventType::FailedToLoad) {
    Log(std::string("Handle") + kindName + "FailedToLoad message=" + event.text);
    // A failed load retries after the wait, whereas a failed show further down loads again at
    // once.
    DestroyAd(event.kind);
    if (interstitial)
      LoadInterstitialAd(true);
    else
      LoadRewardedAd(true);
    return;
  }
  // The rest come from an ad: only the current, living one is listened to.
  if (event.from != slot.ad.get() || slot.destroyed) {
    Log(std::string("an event of a ") + kindName + " that is gone is dropped");
    return;
  }
  switch (event.type) {
    case EventType::Shown:
      Log(std::string("Handle") + kindName + "Shown");
      if (interstitial) {
        _interstitialAdReady = false;
      } else {
        _wasAdRewardedComplete = false;
        _rewardedAdReady = false;
      }
      break;
    case EventType::FailedToShow:
      Log(std::string("Handle") + kindName + "FailedToShow message=" + event.text);
      slot.onClosedAd = nullptr;  // never called: the caller is not told of a failed show
      DestroyAd(event.kind);
      if (interstitial)
        LoadInterstitialAd(false);
      else
        LoadRewardedAd(false);
      break;
    case EventType::Clicked:
      Log("HandleAdClicked");
      break;
    case EventType::Impression:
      Log("HandleImpression rawData=" + event.text);
      // Queued, so the hook runs at the end of the tick, after closings have been reported.
      if (!event.text.empty()) m_viewedRawData.push_back(event.text);
      break;
    // Only marks the closing. Destroying the ad here would make a Rewarded event that follows
    // count as coming from a dead ad and be dropped.
    case EventType::Dismissed:
      Log(std::string("Handle") + kindName + "Dismissed");
      (interstitial ? _wasClosedInterstitialAd : _wasClosedRewardedAd) = true;
      break;
    case EventType::Rewarded:
      Log("HandleRewarded type=" + event.text + " amount=" + std::to_string(event.amount));
      if (!interstitial) _wasAdRewardedComplete = true;
      break;
    // Both kinds have already returned above.
    case EventType::Loaded:
    case EventType::FailedToLoad:
      break;
  }
}

// Status 2 grants consent and 0, 1 or 3 refuse it; another value leaves the SDK's setting as it
// was. Without a readConsent hook the status is 0, a refusal.
void YandexAdsAdsNetwork::OnUserConsentComplete() {
  const int status = m_hooks.readConsent ? m_hooks.readConsent() : 0;
  if (status == 2)
    m_sdk.SetUserConsent(true);
  else if (status == 0 || status == 1 || status == 3)
    m_sdk.SetUserConsent(false);
  // Told every frame: the line is written when the answer changes.
  if (status != m_lastConsentStatus) Log("OnUserConsentComplete status=" + std::to_string(status));
  m_lastConsentStatus = status;
}

void YandexAdsAdsNetwork::Log(const std::string& message) {
  engine::Log("<color=green>[YandexAdsNetwork]</color>=" + message);
}

// Only logs a warning and lets execution go on, so callers have to return by themselves.
void YandexAdsAdsNetwork::Assert(const std::string& message) {
  engine::LogWarning("<color=red>[YandexAdsNetwork]</color>=" + message);
}
