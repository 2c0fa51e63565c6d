// The house-ads network's settings file (config/house_ads, or --ads-settings): whatever it
// says, every value stays in its range, and the network it sets up answers every load and
// every show.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzEngine.h"
#include "platform/desktop/HouseAdsSdk.h"
#include "platform/services/WebUrl.h"

namespace {

// Both ends count as in range; a NaN or an infinity fails.
bool Within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  engine::HouseAdsSettings settings;
  settings.ReadFrom(std::string(reinterpret_cast<const char*>(data), size));
  FuzzCheck(Within(settings.loadDelay, 0, 600), "load_delay in range");
  FuzzCheck(Within(settings.fillRate, 0, 1), "fill_rate in range");
  FuzzCheck(Within(settings.showFailureRate, 0, 1), "show_failure_rate in range");
  FuzzCheck(Within(settings.interstitialCloseAfter, 0, 60), "interstitial_close_after in range");
  FuzzCheck(Within(settings.rewardedDuration, 0, 120), "rewarded_duration in range");

  engine::RecordingUrlOpener urls;
  engine::HouseAdsSdk sdk(settings, {{"Game", "sprites/dialogs/game_x", "https://example.org/x"}}, urls, 1);
  int answers = 0;
  int shows = 0;
  // Holds the ad after onLoaded returns, so a later Advance can still deliver the outcome of its
  // show.
  std::shared_ptr<engine::IAd> loaded;
  std::unique_ptr<engine::IAdLoader> loader = sdk.CreateLoader(engine::AdKind::Rewarded);
  engine::AdLoaderEvents events;
  events.onLoaded = [&](std::shared_ptr<engine::IAd> ad) {
    ++answers;
    loaded = std::move(ad);
    engine::AdEvents adEvents;
    adEvents.onShown = [&] { ++shows; };
    // Shown and failed count alike: what matters is that a show gets exactly one outcome.
    adEvents.onFailedToShow = [&](const std::string&) { ++shows; };
    // Set before Show, so that an outcome reported from inside Show is counted too.
    loaded->SetEvents(std::move(adEvents));
    loaded->Show();
  };
  events.onFailedToLoad = [&](const std::string&) { ++answers; };
  loader->SetEvents(std::move(events));
  loader->Load("unit");
  // One step a second: past the longest load delay.
  for (int second = 0; second <= 601 && (answers == 0 || (loaded && shows == 0)); ++second) {
    // At most 602 steps, so a load delayed by the full 600 seconds still comes due. The loop ends
    // early once a load has failed (answers is 1, loaded is null) or a loaded ad's show has its
    // outcome.
    sdk.Advance(1.0f);
  }
  FuzzCheck(answers == 1, "a load is answered once, within its delay");
  // After a failed load there is no ad, so no show outcome is required.
  FuzzCheck(!loaded || shows == 1, "a loaded ad asked to show is shown or fails to");
  if (loaded) loaded->Destroy();
  return 0;
}
