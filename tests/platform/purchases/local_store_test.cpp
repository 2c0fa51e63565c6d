// The desktop local store: connecting with its prices, the buy / cancel panel, and paid
// purchases kept on disk until the game confirms them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/purchases/LocalStore.h"
#include "platform/services/FixedClock.h"
#include "support/CapturedLog.h"
#include "support/TestEngine.h"

namespace {

using engine::LocalStore;
using engine::LocalStoreSettings;
using engine::PendingPurchase;
using engine::PurchaseFailureReason;
using engine::StoreProduct;

struct Listener final : engine::IPurchaseListener {
  std::vector<StoreProduct> products;
  std::vector<std::string> failures;
  std::vector<PendingPurchase> delivered;
  int connects = 0;
  void OnInitialized(const std::vector<StoreProduct>& p) override {
    products = p;
    ++connects;
  }
  void OnInitializeFailed(const std::string& reason) override { failures.push_back("connect " + reason); }
  void ProcessPurchase(const std::string& productId, const std::string& transactionId) override {
    delivered.push_back({transactionId, productId});
  }
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
    failures.push_back(productId + " " + engine::PurchaseFailureReasonName(reason));
  }
};

LocalStoreSettings Settings() {
  LocalStoreSettings settings;
  EXPECT_TRUE(settings.ReadFrom(R"(<local_store connect_delay="0.5" delivery_delay="0.2">
      <product id="pack1" price_text="1,99 €" price="1.99" currency="EUR"/>
      <product id="pack2" price_text="3,99 €" price="3.99" currency="EUR" available="false"/>
    </local_store>)"));
  return settings;
}

// A store whose panel the test answers.
struct Shop {
  explicit Shop(LocalStoreSettings settings, std::string file = "")
      : store(std::move(settings), std::move(file), clock) {
    store.SetConfirmationPanel([this](const StoreProduct& product, std::function<void(bool)> reply) {
      asked.push_back(product.id);
      answer = std::move(reply);
    });
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.01f) store.Advance(0.01f);
  }
  engine::FixedClock clock{1'700'000'000'000};
  LocalStore store;
  Listener listener;
  std::vector<std::string> asked;
  std::function<void(bool)> answer;
};

TEST(LocalStore, ConnectsAfterItsDelayWithThePricesOfTheRegisteredProducts) {
  Shop shop(Settings());
  shop.store.Initialize({"pack1", "pack2", "pack9"}, &shop.listener);
  shop.Run(0.45f);
  EXPECT_EQ(shop.listener.connects, 0);
  shop.Run(0.1f);
  ASSERT_EQ(shop.listener.connects, 1);
  ASSERT_EQ(shop.listener.products.size(), 2u);  // pack9 has no price: the store does not sell it
  EXPECT_EQ(shop.listener.products[0].localizedPriceString, "1,99 €");
  EXPECT_EQ(shop.listener.products[0].isoCurrencyCode, "EUR");
  EXPECT_DOUBLE_EQ(shop.listener.products[0].localizedPrice, 1.99);
  EXPECT_TRUE(shop.store.IsConnected());
}

TEST(LocalStore, BuyAsksThePanelThenDeliversOrReportsTheCancel) {
  Shop shop(Settings());
  shop.store.Initialize({"pack1", "pack2"}, &shop.listener);
  shop.store.Buy("pack1");  // not connected yet
  shop.Run(0.6f);
  shop.store.Buy("pack2");  // not for sale
  shop.store.Buy("pack1");
  ASSERT_EQ(shop.asked, std::vector<std::string>{"pack1"});
  shop.store.Buy("pack1");  // one purchase at a time
  EXPECT_EQ(shop.asked.size(), 1u);
  shop.answer(true);
  shop.answer(true);                           // the panel answers once
  ASSERT_EQ(shop.store.Pending().size(), 1u);  // paid, on its way
  EXPECT_TRUE(shop.listener.delivered.empty());
  shop.Run(0.25f);
  ASSERT_EQ(shop.listener.delivered.size(), 1u);
  EXPECT_EQ(shop.listener.delivered[0].productId, "pack1");
  shop.store.ConfirmPendingPurchase(shop.listener.delivered[0].transactionId);
  EXPECT_TRUE(shop.store.Pending().empty());

  shop.store.Buy("pack1");
  shop.answer(false);
  EXPECT_EQ(shop.listener.failures, (std::vector<std::string>{"pack1 PurchasingUnavailable", "pack2 ProductUnavailable",
                                                              "pack1 PurchasingUnavailable", "pack1 UserCancelled"}));
  EXPECT_EQ(shop.listener.delivered.size(), 1u);
}

TEST(LocalStore, APaidPurchaseNotConfirmedComesBackOnTheNextConnect) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  std::string transaction;
  {
    Shop shop(Settings(), file);
    shop.store.Initialize({"pack1"}, &shop.listener);
    shop.Run(0.6f);
    shop.store.Buy("pack1");
    shop.answer(true);
    // The program dies before the delivery.
    transaction = shop.store.Pending().at(0).transactionId;
  }
  Shop again(Settings(), file);
  again.store.Initialize({"pack1"}, &again.listener);
  again.Run(0.6f);
  ASSERT_EQ(again.listener.delivered, (std::vector<PendingPurchase>{{transaction, "pack1"}}));
  again.store.ConfirmPendingPurchase(transaction);
  Shop third(Settings(), file);
  third.store.Initialize({"pack1"}, &third.listener);
  third.Run(0.6f);
  EXPECT_TRUE(third.listener.delivered.empty());
}

TEST(LocalStore, BrokenLinesOfThePendingFileAreSkipped) {
  CapturedLog log;
  const auto parsed = engine::ParsePendingPurchases(
      "t1 pack1\r\n\ngarbage\nt2 pack2 extra\nt1 pack1\n../x pack1\nt3 pack3\n\xff\xfe junk\n");
  EXPECT_EQ(parsed, (std::vector<PendingPurchase>{{"t1", "pack1"}, {"t3", "pack3"}}));
  EXPECT_TRUE(log.lines.Contains("skipping line 3"));
  EXPECT_EQ(engine::FormatPendingPurchases(parsed), "t1 pack1\nt3 pack3\n");
}

TEST(LocalStore, SettingsRejectBadValuesAndKeepTheDefaults) {
  CapturedLog log;
  LocalStoreSettings settings;
  EXPECT_FALSE(settings.ReadFrom("not xml <"));
  EXPECT_FALSE(settings.ReadFrom("<other/>"));
  EXPECT_TRUE(settings.ReadFrom(R"(<local_store connect_delay="-3" delivery_delay="abc" connect_fails="true">
      <product id="bad id" price_text="1" price="1"/><product id="ok" price_text="" price="1"/>
      <product id="fine" price_text="2 $" price="2"/></local_store>)"));
  EXPECT_FLOAT_EQ(settings.connectDelay, 0.5f);
  EXPECT_FLOAT_EQ(settings.deliveryDelay, 0.3f);
  EXPECT_TRUE(settings.connectFails);
  ASSERT_EQ(settings.products.size(), 1u);
  EXPECT_EQ(settings.products[0].id, "fine");
}

TEST(LocalStore, AStoreSetToFailNeverConnects) {
  LocalStoreSettings settings = Settings();
  settings.connectFails = true;
  Shop shop(settings);
  shop.store.Initialize({"pack1"}, &shop.listener);
  shop.Run(1);
  EXPECT_FALSE(shop.store.IsConnected());
  EXPECT_EQ(shop.listener.failures, std::vector<std::string>{"connect PurchasingUnavailable"});
}

}  // namespace
