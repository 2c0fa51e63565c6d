#pragma once
// A local store for scene tests: its prices and delays, and a confirmation panel the test
// answers in place of the player.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/purchases/LocalStore.h"
#include "support/TestEngine.h"

struct StorePanel {
  std::vector<std::string> asked;  // product ids, one per panel shown
  std::function<void(bool)> answer;
  void Buy() { Take()(true); }
  void Cancel() { Take()(false); }

 private:
  std::function<void(bool)> Take() {
    std::function<void(bool)> a = std::move(answer);
    answer = nullptr;
    return a ? a : [](bool) { ADD_FAILURE() << "no purchase panel is open"; };
  }
};

struct StoreSetup {
  float connectDelay = 0;
  bool connectFails = false;
  bool ignoreConfirmations = false;
  std::string pendingFile = "";  // "" : in memory
};

inline engine::LocalStoreSettings StorePrices(const StoreSetup& setup) {
  engine::LocalStoreSettings settings;
  settings.connectDelay = setup.connectDelay;
  settings.connectFails = setup.connectFails;
  settings.deliveryDelay = 0.2f;
  settings.ignoreConfirmations = setup.ignoreConfirmations;
  const char* prices[] = {"1,99 €", "3,99 €", "9,99 €", "19,99 €"};
  for (int i = 0; i < 4; ++i)
    settings.products.push_back(
        {"com.orvelcraft.wordstoreoffer" + std::to_string(i + 1), prices[i], "EUR", 1.99 + i, true});
  return settings;
}

// Options for an engine with that store; the panel outlives the engine.
inline TestEngineOptions WithStore(std::shared_ptr<StorePanel> panel, StoreSetup setup = {},
                                   TestEngineOptions options = {}) {
  options.purchases = [panel, setup](engine::IClock& clock) -> std::unique_ptr<engine::IPurchaseService> {
    auto store = std::make_unique<engine::LocalStore>(StorePrices(setup), setup.pendingFile, clock);
    store->SetConfirmationPanel([panel](const engine::StoreProduct& product, std::function<void(bool)> answer) {
      panel->asked.push_back(product.id);
      panel->answer = std::move(answer);
    });
    return store;
  };
  return options;
}
