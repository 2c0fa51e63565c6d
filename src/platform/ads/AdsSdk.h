#pragma once
// The platform's advertising SDK for full-screen interstitial and rewarded ads: loaders that
// load one ad for an ad unit id, the loaded ads that show themselves and report what
// happened, and a global switch for the player's consent to personalised ads. Events may
// arrive on any thread; a receiver must not touch anything but its own state in them.
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdKind { Interstitial, Rewarded };

struct AdEvents {
  std::function<void()> onShown;
  std::function<void(const std::string& message)> onFailedToShow;
  std::function<void()> onClicked;
  // The impression record as raw text (JSON with the revenue).
  std::function<void(const std::string& rawData)> onImpression;
  std::function<void()> onDismissed;
  // Rewarded ads only: watched far enough to pay.
  std::function<void(const std::string& type, int amount)> onRewarded;
};

class IAd {
 public:
  virtual ~IAd() = default;
  virtual AdKind Kind() const = 0;
  virtual void SetEvents(AdEvents events) = 0;
  virtual void Show() = 0;
  // After this the ad sends no more events and cannot be shown.
  virtual void Destroy() = 0;
};

struct AdLoaderEvents {
  std::function<void(std::shared_ptr<IAd> ad)> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
};

class IAdLoader {
 public:
  virtual ~IAdLoader() = default;
  virtual void SetEvents(AdLoaderEvents events) = 0;
  virtual void Load(const std::string& adUnitId) = 0;
};

class IAdsSdk {
 public:
  virtual ~IAdsSdk() = default;
  virtual std::unique_ptr<IAdLoader> CreateLoader(AdKind kind) = 0;
  virtual void SetUserConsent(bool consent) = 0;
  // Runs the SDK's own timers (main thread, once a frame).
  virtual void Advance(float deltaTime) = 0;
};

}  // namespace engine
