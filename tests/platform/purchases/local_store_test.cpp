// The desktop local store: connecting with its prices, the buy / cancel panel, paid purchases
// kept on disk until the game confirms them, several copies sharing one journal, and payments
// refused when they cannot be written down; a non-consumable product sold once, kept for good
// and delivered again when purchases are restored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/purchases/LocalStore.h"
#include "platform/services/FixedClock.h"
#include "support/CapturedLog.h"
#include "support/TestEngine.h"

namespace {

using engine::JournalPurchase;
using engine::LocalStore;
using engine::LocalStoreSettings;
using engine::PendingPurchase;
using engine::PurchaseFailureReason;
using engine::StoreProduct;

// Runs the store with a listener that records its callbacks and a panel the test answers by hand,
// so payment, delivery and confirmation happen in steps the test chooses. A purchase goes from Buy
// to the panel, on a yes into the pending list and its file, after the delivery delay to the
// listener, and leaves the list when confirmed. A restart or a second running copy is simply
// another store built on the same paths. Non-consumables follow the same road with a file of their
// own, where they stay after confirmation. Both file formats are also parsed straight from text.
struct Listener final : engine::IPurchaseListener {
  std::vector<StoreProduct> products;
  std::vector<std::string> failures;
  std::vector<PendingPurchase> delivered;
  int connects = 0;
  void OnInitialized(const std::vector<StoreProduct>& p) override {
    products = p;
    // The product list is replaced on a connect, so only this count shows how often one happened.
    ++connects;
  }
  void OnInitializeFailed(const std::string& reason) override { failures.push_back("connect " + reason); }
  void ProcessPurchase(const std::string& productId, const std::string& transactionId) override {
    // The callback names the product first, but a PendingPurchase starts with the transaction id,
    // so the two swap places here.
    delivered.push_back({transactionId, productId});
  }
  void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
    failures.push_back(productId + " " + engine::PurchaseFailureReasonName(reason));
  }
  std::vector<std::string> restores;  // "ok N" or "failed"
  void OnPurchasesRestored(bool succeeded, int restored) override {
    restores.push_back(succeeded ? "ok " + std::to_string(restored) : "failed");
  }
};

// The tests' waits are built on these delays: 0.6 s gets past the connect at 0.5 s, and 0.25 s
// past a delivery at 0.2 s. pack2 has a price but is not for sale, which is a different case from
// a product the store does not list.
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
  explicit Shop(LocalStoreSettings settings, std::string file = "", std::string ownedFile = "")
      : store(std::move(settings), std::move(file), clock, std::move(ownedFile)) {
    // The panel only notes the product and keeps the reply, so a purchase stays open until the
    // test calls answer. The lambda holds this Shop's address, so a Shop must stay where it was
    // built.
    store.SetConfirmationPanel([this](const StoreProduct& product, std::function<void(bool)> reply) {
      asked.push_back(product.id);
      answer = std::move(reply);
    });
  }
  // Moves the store on in steps of 0.01 s and leaves the clock alone. The float sum may end a step
  // early or late, so waits should keep a margin around a delay instead of matching it exactly.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.01f) store.Advance(0.01f);
  }
  // Has to stand before the store: members are built in the order they are declared, and the
  // store's constructor is given this clock.
  engine::FixedClock clock{1'700'000'000'000};
  LocalStore store;
  Listener listener;
  std::vector<std::string> asked;
  std::function<void(bool)> answer;
};

TEST(LocalStore, ConnectsAfterItsDelayWithThePricesOfTheRegisteredProducts) {
  Shop shop(Settings());
  shop.store.Initialize({"pack1", "pack2", "pack9"}, &shop.listener);
  // The two waits fall on either side of the 0.5 s delay: nothing at 0.45 s, connected by 0.55 s.
  shop.Run(0.45f);
  EXPECT_EQ(shop.listener.connects, 0);
  shop.Run(0.1f);
  ASSERT_EQ(shop.listener.connects, 1);
  // pack2 is among the two: a product that is not for sale is still reported with its price.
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
  // In order: bought before the connect, not for sale, bought while another panel was open, and
  // cancelled. The first and third share a reason, so the game cannot tell them apart by it.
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
  // The purchase returns under its first transaction id, which is what lets a game recognise a
  // payment it has already seen.
  ASSERT_EQ(again.listener.delivered, (std::vector<PendingPurchase>{{transaction, "pack1"}}));
  again.store.ConfirmPendingPurchase(transaction);
  // A third store on the same file shows that the confirmation reached the disk and not just the
  // memory of the second one.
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
}

// The journal is replayed from top to bottom: "paid" adds a purchase with its owner, "claimed"
// gives it a new owner, so 10.1 becomes 12.3, and "confirmed" takes it out for good. A record
// counts only once its line end is written. A confirmation cut off before that leaves the purchase
// pending, so it is delivered again instead of being lost.
TEST(LocalStore, TheJournalGivesThePurchasesPaidAndNotConfirmed) {
  CapturedLog log;
  const struct {
    const char* journal;
    std::vector<JournalPurchase> pending;
  } cases[] = {
      {"paid t1 pack1 10.1\npaid t2 pack2 11.1\nconfirmed t1\n", {{{"t2", "pack2"}, "11.1"}}},
      {"paid t1 pack1 10.1\nclaimed t1 12.3\n", {{{"t1", "pack1"}, "12.3"}}},
      // Written by an older version: no owner.
      {"t1 pack1\npaid t2 pack2 5.1\n", {{{"t1", "pack1"}, ""}, {{"t2", "pack2"}, "5.1"}}},
      // Cut off by a kill: the last line has no end and is not a record.
      {"paid t1 pack1 10.1\npaid t2 pa", {{{"t1", "pack1"}, "10.1"}}},
      {"paid t1 pack1 10.1\nconfirmed t1", {{{"t1", "pack1"}, "10.1"}}},
      // A confirmed purchase listed again stays confirmed; records of unknown ones change nothing.
      {"paid t1 pack1 1.1\nconfirmed t1\npaid t1 pack1 1.1\nconfirmed t9\nclaimed t8 2.1\n", {}},
      {"paid t1\npaid t1 pack1 1.1 extra\npaid ../t pack1 1.1\nconfirmed\nclaimed t1\n", {}},
      {"paid t1 pack1 1.1\n\ngarbage line here\npaid t2 pack1\n", {{{"t1", "pack1"}, "1.1"}, {{"t2", "pack1"}, ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ReadPurchaseJournal(c.journal), c.pending) << c.journal;
  EXPECT_TRUE(log.lines.Contains("cut off"));
}

// A store that has died: it paid, and its process is gone before the delivery.
std::string PayAndDie(const std::string& file, std::int64_t nowMs) {
  LocalStoreSettings settings = Settings();
  // With an hour's delay, no delivery can slip in during the seconds the tests run.
  settings.deliveryDelay = 3600;
  Shop shop(settings, file);
  shop.clock.Set(nowMs);
  shop.store.Initialize({"pack1"}, &shop.listener);
  shop.Run(0.6f);
  shop.store.Buy("pack1");
  shop.answer(true);
  EXPECT_EQ(shop.store.Pending().size(), 1u);
  // The expectation above does not stop the function, so an empty list has to be handled before it
  // is indexed. Destroying the Shop on return is what stands for the death here: the test process
  // itself lives on.
  return shop.store.Pending().empty() ? "" : shop.store.Pending()[0].transactionId;
}

TEST(LocalStore, TwoCopiesPayingInTheSameMillisecondKeepBothPurchases) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  LocalStoreSettings settings = Settings();
  settings.deliveryDelay = 3600;
  // Two copies at once on one folder, both paying before either is killed.
  Shop first(settings, file);
  Shop second(settings, file);
  // Both connect before either pays, so neither has read the other's purchase when it writes its
  // own.
  for (Shop* shop : {&first, &second}) {
    shop->store.Initialize({"pack1"}, &shop->listener);
    shop->Run(0.6f);
  }
  first.store.Buy("pack1");
  second.store.Buy("pack1");
  first.answer(true);
  second.answer(true);
  const std::string a = first.store.Pending().at(0).transactionId;
  const std::string b = second.store.Pending().at(0).transactionId;
  EXPECT_NE(a, b);
  // Both records in the order they were paid: the second copy added to the file and did not write
  // its own view over the first one's line.
  EXPECT_EQ(engine::ParsePendingPurchases(dir.Read("pending.txt")),
            (std::vector<PendingPurchase>{{a, "pack1"}, {b, "pack1"}}));
}

TEST(LocalStore, ACopyDeliversItsOwnPurchasesAndTakesOverThoseOfCopiesThatAreGone) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  const std::string gone = PayAndDie(file, 1'700'000'000'000);
  LocalStoreSettings settings = Settings();
  settings.deliveryDelay = 3600;
  Shop running(settings, file);
  running.store.Initialize({"pack1"}, &running.listener);
  running.Run(0.6f);
  running.store.Buy("pack1");
  running.answer(true);
  // The purchase taken over is still unconfirmed and stands in the same list, so this copy's own
  // one is the last.
  const std::string mine = running.store.Pending().back().transactionId;
  // The purchase of the dead copy came with the connect, although this store's delivery delay is
  // an hour: that delay holds back only new payments, such as the one just made.
  ASSERT_EQ(running.listener.delivered, (std::vector<PendingPurchase>{{gone, "pack1"}}));

  // A third copy starts while the second one runs: the second one's purchase stays its own.
  Shop third(Settings(), file);
  third.store.Initialize({"pack1"}, &third.listener);
  third.Run(0.6f);
  EXPECT_TRUE(third.listener.delivered.empty());
  // The answer comes from what is recorded, not from who delivers: both purchases are paid and
  // unconfirmed, so they may still arrive, even though this copy delivered neither. An id without
  // a record may not.
  EXPECT_TRUE(third.store.MayDeliverAgain(gone));
  EXPECT_TRUE(third.store.MayDeliverAgain(mine));
  EXPECT_FALSE(third.store.MayDeliverAgain("local-1-1.1-1-00000000"));
}

// The start time of a process as /proc tells it, "" where it does not.
std::string StartTimeOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in brackets and may itself hold spaces and brackets, so the fields are
  // counted from the last closing bracket.
  const std::size_t name = text.rfind(')');
  if (name == std::string::npos) return "";
  std::istringstream fields(text.substr(name + 1));
  std::string field;
  // The first field after the name is number 3, the state, so the loop ends with number 22, the
  // start time, in the variable.
  for (int i = 3; i <= 22; ++i) fields >> field;
  return field;
}

TEST(LocalStore, APurchaseIsLeftToItsOwnerOnlyWhileTheOwnersProcessRuns) {
  // The parent is a process other than this one that is sure to be running while the test waits
  // for its result.
  const pid_t parent = ::getppid();
  const std::string started = StartTimeOf(parent);
  if (started.empty()) GTEST_SKIP() << "no /proc on this system";
  // A child killed and not yet reaped: a zombie, whose purchases are free to take over.
  const pid_t child = ::fork();
  // _exit leaves at once, without the exit handlers and buffered output the child inherited from
  // the test program.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Waits for its end and leaves it unreaped.
  siginfo_t info{};
  // WNOWAIT reports the end but leaves the child a zombie. Its process id therefore cannot pass to
  // another process before the cases below have used it.
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  // An owner reads as process id, a number and, optionally, the start time. Without a start time a
  // running process is enough; with one it must match too, so the parent with start time 1 counts
  // as gone. Process id 0 and text that is not in this form count as not running, which leaves
  // such purchases free to take over.
  const struct {
    std::string owner;
    bool running;
  } cases[] = {
      {std::to_string(parent) + ".1." + started, true},
      {std::to_string(parent) + ".1", true},
      // The same process id, started at another time: a later process got the id.
      {std::to_string(parent) + ".1.1", false},
      {std::to_string(child) + ".1", false},
      {"0.1", false},
      {"12.x", false},
      {"nonsense", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalStore::OwnerIsRunning(c.owner), c.running) << c.owner;
  ::waitpid(child, nullptr, 0);
}

TEST(LocalStore, AConfirmedPurchaseIsNeverDeliveredAgainAndTheJournalEmpties) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  dir.Write("pending.txt.tmp", "left by a kill of an older version\n");
  const std::string id = PayAndDie(file, 1'700'000'000'000);
  // The leftover temporary file is already gone after one store has run on this path, and its text
  // has not become a purchase.
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  {
    Shop shop(Settings(), file);
    shop.store.Initialize({"pack1"}, &shop.listener);
    shop.Run(0.6f);
    ASSERT_EQ(shop.listener.delivered.size(), 1u);
    // Delivery alone settles nothing: until the game confirms, the purchase may come again.
    EXPECT_TRUE(shop.store.MayDeliverAgain(id));
    shop.store.ConfirmPendingPurchase(id);
    EXPECT_FALSE(shop.store.MayDeliverAgain(id));
  }
  Shop later(Settings(), file);
  later.store.Initialize({"pack1"}, &later.listener);
  later.Run(0.6f);
  EXPECT_TRUE(later.listener.delivered.empty());
  EXPECT_FALSE(later.store.MayDeliverAgain(id));
  // The file is emptied once nothing in it is pending, so it does not grow with settled purchases.
  EXPECT_EQ(dir.Read("pending.txt"), "");
}

TEST(LocalStore, AStoreThatForgetsConfirmationsMayDeliverEveryPurchaseAgain) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  const std::string id = PayAndDie(file, 1'700'000'000'000);
  LocalStoreSettings settings = Settings();
  settings.ignoreConfirmations = true;
  // The second round is the real check: the confirmation made in the first one must not keep the
  // same id from coming back.
  for (int start = 0; start < 2; ++start) {
    Shop shop(settings, file);
    shop.store.Initialize({"pack1"}, &shop.listener);
    shop.Run(0.6f);
    ASSERT_EQ(shop.listener.delivered, (std::vector<PendingPurchase>{{id, "pack1"}}));
    shop.store.ConfirmPendingPurchase(id);
    EXPECT_TRUE(shop.store.MayDeliverAgain(id));
  }
}

TEST(LocalStore, ALineCutOffByAKillDoesNotSwallowTheNextPurchase) {
  TempDir dir;
  const std::string file = (dir.Path() / "pending.txt").string();
  // The last record has no line end. A new one written straight after it would run on from "pac"
  // and both would be unreadable.
  dir.Write("pending.txt", "paid t1 pack1 1.1\npaid t2 pac");
  const std::string id = PayAndDie(file, 1'700'000'000'000);
  // The new purchase stands on a line of its own. t2 was never written in full, so it is not
  // brought back.
  EXPECT_EQ(engine::ParsePendingPurchases(dir.Read("pending.txt")),
            (std::vector<PendingPurchase>{{"t1", "pack1"}, {id, "pack1"}}));
}

TEST(LocalStore, APaymentThatCannotBeWrittenDownIsRefusedBeforeAnythingIsCharged) {
  TempDir dir;
  dir.Write("plain_file", "x");
  std::filesystem::create_directories(dir.Path() / "a_folder");
  // Opening a FIFO normally waits for someone at the other end, so a store that opened this place
  // like a plain file could hang.
  ASSERT_EQ(::mkfifo((dir.Path() / "a_fifo").c_str(), 0644), 0);
  // As root a read-only folder can still be written: these places fail for everyone.
  const struct {
    const char* place;
    const char* problem;
  } cases[] = {
      {"plain_file/pending.txt", "Not a directory"},
      {"a_folder", "a folder"},
      {"a_fifo", "FIFO"},
  };
  for (const auto& c : cases) {
    CapturedLog log;
    Shop shop(Settings(), (dir.Path() / c.place).string());
    shop.store.Initialize({"pack1"}, &shop.listener);
    shop.Run(0.6f);  // the connect reads the place without hanging on the FIFO
    ASSERT_TRUE(shop.store.IsConnected()) << c.place;
    shop.store.Buy("pack1");
    shop.answer(true);
    // Longer than the 0.2 s delivery delay, so the empty delivery list below means refused and not
    // merely late.
    shop.Run(0.5f);
    EXPECT_EQ(shop.listener.failures, std::vector<std::string>{"pack1 CannotRecord"}) << c.place;
    EXPECT_TRUE(shop.listener.delivered.empty()) << c.place;
    EXPECT_TRUE(shop.store.Pending().empty()) << c.place;
    EXPECT_TRUE(log.lines.Contains(c.problem)) << c.place;
    // The refusal ends the purchase: the next one is asked again.
    shop.store.Buy("pack1");
    EXPECT_EQ(shop.asked.size(), 2u) << c.place;
  }
}

TEST(LocalStore, SettingsRejectBadValuesAndKeepTheDefaults) {
  CapturedLog log;
  LocalStoreSettings settings;
  EXPECT_FALSE(settings.ReadFrom("not xml <"));
  EXPECT_FALSE(settings.ReadFrom("<other/>"));
  // A bad value does not fail the whole read, unlike broken XML or the wrong root: -3 and "abc"
  // leave the defaults of 0.5 and 0.3, and a bad product is dropped alone. An id with a space
  // could not be told apart in the space-separated purchase files.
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
  // A single report after 1 s, twice the connect delay: the store does not try again by itself in
  // that time.
  EXPECT_EQ(shop.listener.failures, std::vector<std::string>{"connect PurchasingUnavailable"});
}

// The store's products with a non-consumable one beside the coin pack.
LocalStoreSettings SettingsWithNoAds() {
  LocalStoreSettings settings = Settings();
  settings.products.push_back({"noads", "2,99 €", "EUR", 2.99, true});
  return settings;
}

// A store on the given files, connected, with pack1 consumable and noads not.
struct NoAdsShop : Shop {
  // Returns with the store already connected. Unconfirmed purchases left in the files arrive
  // during this wait, so a test can look at the deliveries right after building the shop.
  NoAdsShop(const std::string& pending, const std::string& owned) : Shop(SettingsWithNoAds(), pending, owned) {
    store.Initialize({"pack1"}, {"noads"}, &listener);
    Run(0.6f);
  }
};

TEST(LocalStore, ANonConsumableIsSoldOnceKeptForGoodAndRestoredAlone) {
  TempDir dir;
  const std::string pending = (dir.Path() / "pending.txt").string();
  const std::string owned = (dir.Path() / "owned.txt").string();
  std::string transaction;
  {
    NoAdsShop shop(pending, owned);
    shop.store.Buy("pack1");
    shop.answer(true);
    shop.Run(0.25f);
    shop.store.Buy("noads");
    shop.answer(true);
    shop.Run(0.25f);
    ASSERT_EQ(shop.listener.delivered.size(), 2u);
    EXPECT_EQ(shop.listener.delivered[1].productId, "noads");
    for (const PendingPurchase& p : shop.listener.delivered) shop.store.ConfirmPendingPurchase(p.transactionId);
    transaction = shop.listener.delivered[1].transactionId;
    EXPECT_TRUE(shop.store.MayDeliverAgain(transaction));  // a restore brings it back
    shop.store.Buy("noads");                               // owned: no panel, no second payment
    // The second try for noads added no panel: ownership is checked before the player is asked.
    EXPECT_EQ(shop.asked, (std::vector<std::string>{"pack1", "noads"}));
    EXPECT_EQ(shop.listener.failures, std::vector<std::string>{"noads ProductAlreadyOwned"});
  }
  // The next start: nothing comes by itself, the pack is still owned, and a restore delivers
  // the non-consumable once, never the coin pack.
  NoAdsShop again(pending, owned);
  EXPECT_TRUE(again.listener.delivered.empty());
  again.store.Buy("noads");
  EXPECT_TRUE(again.asked.empty());
  again.store.RestorePurchases();
  again.store.RestorePurchases();  // pressed twice while the first is on its way: one restore
  again.Run(0.25f);
  // A restore repeats the first sale's transaction id and makes no new one. pack1 was confirmed
  // and is used up, so it is not in the list.
  EXPECT_EQ(again.listener.delivered, (std::vector<PendingPurchase>{{transaction, "noads"}}));
  EXPECT_EQ(again.listener.restores, std::vector<std::string>{"ok 1"});
  EXPECT_EQ(dir.Read("pending.txt"), "");
}

TEST(LocalStore, ANonConsumablePaidAndNotConfirmedComesBackOnTheNextConnect) {
  TempDir dir;
  const std::string owned = (dir.Path() / "owned.txt").string();
  {
    NoAdsShop shop("", owned);
    shop.store.Buy("noads");
    shop.answer(true);
    // The program dies before the delivery.
  }
  NoAdsShop again("", owned);
  ASSERT_EQ(again.listener.delivered.size(), 1u);
  EXPECT_EQ(again.listener.delivered[0].productId, "noads");
  again.store.ConfirmPendingPurchase(again.listener.delivered[0].transactionId);
  NoAdsShop third("", owned);
  EXPECT_TRUE(third.listener.delivered.empty());
  // Confirming does not remove a non-consumable, it only marks it. The mark stops the delivery at
  // the next connect, while the entry goes on proving that the product is owned.
  ASSERT_EQ(third.store.Owned().size(), 1u);
  EXPECT_TRUE(third.store.Owned()[0].acknowledged);
}

TEST(LocalStore, TwoCopiesSellTheNonConsumableOnce) {
  TempDir dir;
  const std::string owned = (dir.Path() / "owned.txt").string();
  NoAdsShop first("", owned);
  NoAdsShop second("", owned);
  first.store.Buy("noads");
  second.store.Buy("noads");  // both panels are up
  first.answer(true);
  // When this panel opened, nobody owned the product. Ownership therefore has to be checked again
  // on the yes, against the shared file, or the player would pay twice.
  second.answer(true);
  first.Run(0.25f);
  second.Run(0.25f);
  EXPECT_EQ(first.listener.delivered.size(), 1u);
  EXPECT_TRUE(second.listener.delivered.empty());
  EXPECT_EQ(second.listener.failures, std::vector<std::string>{"noads ProductAlreadyOwned"});
  second.store.RestorePurchases();
  second.Run(0.25f);
  // The second copy restores the first one's sale under the same transaction id, although it did
  // not sell it and the first copy has not confirmed it.
  EXPECT_EQ(second.listener.delivered, first.listener.delivered);
}

TEST(LocalStore, ANonConsumableThatCannotBeWrittenDownIsNotSoldAndARestoreNeedsTheStore) {
  TempDir dir;
  dir.Write("not_a_folder", "x");
  NoAdsShop shop("", (dir.Path() / "not_a_folder" / "owned.txt").string());
  shop.store.Buy("noads");
  shop.answer(true);
  shop.Run(0.25f);
  EXPECT_TRUE(shop.listener.delivered.empty());
  EXPECT_EQ(shop.listener.failures, std::vector<std::string>{"noads CannotRecord"});
  shop.store.RestorePurchases();
  shop.Run(0.25f);
  // Having nothing to restore is a success with a count of zero. The store below, which never
  // connected, reports a failure instead, and does so without any time passing.
  EXPECT_EQ(shop.listener.restores, std::vector<std::string>{"ok 0"});

  Shop offline([] {
    LocalStoreSettings settings = SettingsWithNoAds();
    settings.connectFails = true;
    return settings;
  }());
  offline.store.Initialize({"pack1"}, {"noads"}, &offline.listener);
  offline.Run(0.6f);
  offline.store.RestorePurchases();
  EXPECT_EQ(offline.listener.restores, std::vector<std::string>{"failed"});
}

TEST(LocalStore, BrokenRecordsOfTheOwnedPurchasesAreSkipped) {
  CapturedLog log;
  using engine::OwnedPurchase;
  // "acknowledged" works only on a purchase kept from an earlier line: t9 is unknown, and t2 was
  // dropped as a repeat of noads, so t1 stays unacknowledged in both cases. An acknowledgement
  // without its line end does not count either, which means one more delivery and not a lost one.
  const struct {
    const char* text;
    std::vector<OwnedPurchase> owned;
  } cases[] = {
      {"owned noads t1\nacknowledged t1\n", {{"noads", "t1", true}}},
      {"owned noads t1\r\nacknowledged t9\n", {{"noads", "t1", false}}},
      // A product listed twice keeps its first purchase.
      {"owned noads t1\nowned noads t2\nacknowledged t2\n", {{"noads", "t1", false}}},
      // Cut off by a kill, or not records at all.
      {"owned noads t1\nacknowledged t1", {{"noads", "t1", false}}},
      {"owned noads\nowned ../x t1\n\xff\xfe\nowned noads t1 extra\nacknowledged\ngarbage\n", {}},
      {"\n\nowned other t3\njunk junk\nowned noads t4\n", {{"other", "t3", false}, {"noads", "t4", false}}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ReadOwnedPurchases(c.text), c.owned) << c.text;
  EXPECT_TRUE(log.lines.Contains("skipping line"));
  EXPECT_TRUE(log.lines.Contains("cut off"));
}

TEST(LocalStore, AStoreOnABrokenFileOfOwnedPurchasesConnectsAndKeepsWhatItCanRead) {
  TempDir dir;
  // Only the t7 line is a whole record, and it has no acknowledgement, so it is owned and still
  // due for delivery. The last line is left without its end on purpose.
  dir.Write("owned.txt", "\x01\x02 broken\nowned noads t7\nowned noads t8 x\nhalf a li");
  NoAdsShop shop("", (dir.Path() / "owned.txt").string());
  EXPECT_TRUE(shop.store.IsConnected());
  ASSERT_EQ(shop.listener.delivered, (std::vector<PendingPurchase>{{"t7", "noads"}}));
  shop.store.ConfirmPendingPurchase("t7");
  shop.store.Buy("noads");  // still the player's
  EXPECT_TRUE(shop.asked.empty());
  shop.store.Buy("pack1");
  shop.answer(true);
  shop.Run(0.25f);
  shop.store.RestorePurchases();
  shop.Run(0.25f);
  // t7 at the connect, then pack1, then t7 again from the restore.
  ASSERT_EQ(shop.listener.delivered.size(), 3u);
  EXPECT_EQ(shop.listener.delivered.back(), (PendingPurchase{"t7", "noads"}));
  // The acknowledgement written after the cut-off line is a whole record of its own.
  EXPECT_EQ(engine::ReadOwnedPurchases(dir.Read("owned.txt")),
            (std::vector<engine::OwnedPurchase>{{"noads", "t7", true}}));
}

}  // namespace
