// Two copies of the game saving one profile file, each through its own connection (two
// windows on one data folder): a save merges the other copy's newer save instead of
// overwriting it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/FileLock.h"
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

}  // namespace
