// Two copies of the game saving one profile file, each through its own connection (two
// windows on one data folder): a save merges the other copy's newer save instead of
// overwriting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/FileLock.h"
#include "platform/services/RefusingVfs.h"
#include "platform/services/SqlitePreferences.h"
#include "profile/User.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

class TwoCopiesProfileTest : public ::testing::Test {
 protected:
  static fs::path FreshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path path = fs::temp_directory_path() / (std::string("lumbrix-two-copies-") + test->name());
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
  }
  void TearDown() override { fs::remove_all(folder); }
  std::shared_ptr<engine::SqlitePreferences> OpenCopy() const {
    return std::make_shared<engine::SqlitePreferences>(
        (folder / "preferences.sqlite").string(),
        std::make_unique<engine::FileLock>((folder / "preferences.lock").string()));
  }
  // Runs body as the other copy of the game: with its own engine over its own connection.
  void AsOtherCopy(const std::function<void()>& body) const {
    TestEngineOptions options;
    options.preferences = otherPrefs;
    TestEngine other(options);
    body();
  }

  fs::path folder = FreshFolder();
  std::shared_ptr<engine::SqlitePreferences> otherPrefs = OpenCopy();
  std::shared_ptr<engine::SqlitePreferences> prefs = OpenCopy();
  TestEngine engine{[this] {
    TestEngineOptions options;
    options.preferences = prefs;
    return options;
  }()};
};

TEST_F(TwoCopiesProfileTest, NeitherCopyOverwritesWhatTheOtherSaved) {
  User mine;
  mine.Load();
  User other;
  AsOtherCopy([&] {
    other.Load();
    // The other window plays five levels and buys a pack.
    for (int level = 1; level <= 5; ++level) other.LevelCompleted(level);
    other.SetFlag("credited_purchases", "local-1");
    other.AddCoins(1000);
    other.Save(false);
  });

  // This window, idle meanwhile, wins one level and mutes the sound.
  mine.LevelCompleted(1);
  mine.AddCoins(30);
  mine.SetFlag("credited_purchases", "local-2");
  mine.DisableSound();
  mine.Save(false);
  EXPECT_EQ(mine.m_coins, 150 + 1000 + 30);
  EXPECT_EQ(mine.GetMaxAvailableLevel(), 6);
  EXPECT_EQ(mine.GetFlag("credited_purchases"), "local-1;local-2");
  EXPECT_TRUE(engine.LogLines().Contains("merged the newer save of another copy"));

  AsOtherCopy([&] {
    other.DecCoins(100);
    other.Save(false);
    EXPECT_EQ(other.m_coins, 1080);
    EXPECT_TRUE(other.m_soundDisabled) << "the switch made in the other window reaches this one";
  });

  // A start after both have closed finds everything either saved.
  User next;
  next.Load();
  EXPECT_EQ(next.m_coins, 1080);
  EXPECT_EQ(next.GetMaxAvailableLevel(), 6);
  EXPECT_EQ(next.GetFlag("credited_purchases"), "local-1;local-2");
  EXPECT_TRUE(next.m_soundDisabled);
}

TEST_F(TwoCopiesProfileTest, ASaveThatFailedIsNotTakenForTheOtherCopysSave) {
  User mine;
  mine.Load();
  mine.AddCoins(10);
  mine.Save(false);
  prefs->LimitPages(1);  // the disk is full: a large save fails and stays in memory
  mine.SetFlag("notes", std::string(30000, 'x'));
  mine.AddCoins(5);
  mine.Save(false);
  ASSERT_TRUE(prefs->SaveFailing());
  prefs->LimitPages(1000);
  mine.SetFlag("notes", "");
  mine.AddCoins(1);
  mine.Save(false);
  ASSERT_FALSE(prefs->SaveFailing());
  EXPECT_EQ(mine.m_coins, 166) << "this copy's own coins count once";
  EXPECT_FALSE(engine.LogLines().Contains("merged the newer save"));
}

// A save the disk refused stays with the store until it can be written; a flush of the store
// meanwhile (the consent answer, the store closing at exit) must never put that older profile
// over one another copy saved after it, nor count this copy's own changes twice once it did
// reach the file. What the flush kept back is saved again in this copy's next frame.
TEST(TwoCopiesFailedSaveTest, AFlushAfterARefusedSaveNeverOverwritesTheOtherCopysSave) {
  struct Case {
    const char* name;
    bool otherSaves;   // the other copy saves between the refused save and the flush
    bool storeCloses;  // the flush is the store's last one; else the consent answer's
    // Coins and highest level a start would load: after the flush; then, while the store
    // stays open, after this copy's next frame and after one more change of its own.
    std::pair<int, int> afterFlush, afterNextFrame, afterOwnChange;
  };
  const Case cases[] = {
      {"the other saves, then the consent answer", true, false, {1150, 6}, {1180, 6}, {1181, 6}},
      {"the other saves, then the store closes", true, true, {1150, 6}, {}, {}},
      {"nobody else saves, then the consent answer", false, false, {180, 2}, {180, 2}, {181, 2}},
      {"nobody else saves, then the store closes", false, true, {180, 2}, {}, {}},
  };
  RefusingVfs vfs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto open = [&] {
      return std::make_shared<engine::SqlitePreferences>(
          (dir.Path() / "preferences.sqlite").string(),
          std::make_unique<engine::FileLock>((dir.Path() / "preferences.lock").string()));
    };
    auto as = [](const std::shared_ptr<engine::SqlitePreferences>& store, const std::function<void()>& body) {
      TestEngineOptions options;
      options.preferences = store;
      TestEngine copy(options);
      body();
    };
    // What a start of the game loads from the file now.
    auto stored = [&] {
      User next;
      as(open(), [&] { next.Load(); });
      return std::pair{next.m_coins, next.GetMaxAvailableLevel()};
    };
    auto mineStore = open();
    auto otherStore = open();
    User mine;
    User other;
    as(mineStore, [&] { mine.Load(); });
    as(otherStore, [&] { other.Load(); });

    RefusingVfs::Refuse(true);
    as(mineStore, [&] {
      mine.LevelCompleted(1);
      mine.AddCoins(30);
      mine.Save(false);
    });
    ASSERT_TRUE(mineStore->SaveFailing());
    RefusingVfs::Refuse(false);
    if (c.otherSaves) {
      as(otherStore, [&] {
        for (int level = 1; level <= 5; ++level) other.LevelCompleted(level);
        other.AddCoins(1000);
        other.Save(false);
      });
      ASSERT_FALSE(otherStore->SaveFailing());
    }

    if (c.storeCloses) {
      mineStore.reset();
    } else {
      as(mineStore, [&] {
        mineStore->SetInt("gdrp_consent", 2);
        mineStore->Flush();
      });
    }
    EXPECT_EQ(stored(), c.afterFlush);
    if (c.storeCloses) continue;
    EXPECT_EQ(open()->GetInt("gdrp_consent"), 2) << "the flush wrote what it was for";

    as(mineStore, [&] { mine.Update(0.01f); });
    EXPECT_FALSE(mineStore->HasUnsavedChanges());
    EXPECT_EQ(stored(), c.afterNextFrame);
    as(mineStore, [&] {
      mine.AddCoins(1);
      mine.Update(0.01f);
    });
    EXPECT_EQ(stored(), c.afterOwnChange) << "every copy's coins counted once";
  }
}

// A save writes the document and its generation once each into the commit, whether the
// stored generation is its own or one another copy saved since (merged first).
TEST_F(TwoCopiesProfileTest, ASaveWritesEachOfItsRowsOnce) {
  User mine;
  mine.Load();
  User other;
  AsOtherCopy([&] { other.Load(); });
  struct Case {
    const char* name;
    bool otherCopySavedFirst;
  };
  for (const Case& c : {Case{"alone", false}, Case{"after the other copy", true}, Case{"alone again", false}}) {
    SCOPED_TRACE(c.name);
    if (c.otherCopySavedFirst)
      AsOtherCopy([&] {
        other.AddCoins(5);
        other.Save(false);
      });
    mine.AddCoins(1);
    const long before = prefs->RowWrites();
    mine.Save(false);
    EXPECT_EQ(prefs->RowWrites() - before, 2) << "save_xml and its generation, once each";
    EXPECT_FALSE(prefs->HasUnsavedChanges());
  }
  EXPECT_EQ(mine.m_coins, 150 + 3 + 5);
  EXPECT_EQ(prefs->GetStoredInt("save_generation"), 4);
}

}  // namespace
