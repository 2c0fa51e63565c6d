// The profile on a disk that fills up: the game plays on with the profile in memory, every
// save tries again, and once space returns the file holds every won level.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/SqlitePreferences.h"
#include "profile/User.h"
#include "support/TestEngine.h"

namespace {

TEST(ProfileFullDiskTest, LevelsWonWhileTheDiskIsFullAreSavedOnceSpaceReturns) {
  TempDir dir;
  const std::string file = (dir.Path() / "preferences.sqlite").string();
  {
    auto prefs = std::make_shared<engine::SqlitePreferences>(file);
    TestEngineOptions options;
    options.preferences = prefs;
    TestEngine test(options);
    User user;
    user.Load();
    for (int level = 1; level <= 9; ++level) user.LevelCompleted(level);
    user.Save(false);
    EXPECT_TRUE(test.LogLines().Contains("profile saved with max_level 10"));

    prefs->LimitPages(1);  // the disk is full from here on
    // A long flag makes each document larger than the file can take.
    user.SetFlag("notes", std::string(20000, 'n'));
    for (int level = 10; level <= 40; ++level) {
      user.LevelCompleted(level);
      user.Update(0.01f);
      EXPECT_TRUE(prefs->SaveFailing()) << level;
    }
    EXPECT_EQ(user.GetMaxAvailableLevel(), 41) << "play goes on with the profile in memory";
    EXPECT_FALSE(test.LogLines().Contains("profile saved with max_level 41")) << "only what reached the disk is told";
    EXPECT_EQ(test.LogLines().CountContaining("cannot save to"), 1);

    prefs->LimitPages(1 << 20);  // space returns; the next save writes everything
    user.AddCoins(1);
    user.Update(0.01f);
    EXPECT_FALSE(prefs->SaveFailing());
    EXPECT_TRUE(test.LogLines().Contains("profile saved with max_level 41"));
  }
  auto prefs = std::make_shared<engine::SqlitePreferences>(file);
  TestEngineOptions options;
  options.preferences = prefs;
  TestEngine test(options);
  User user;
  user.Load();
  EXPECT_EQ(user.GetMaxAvailableLevel(), 41) << "no won level is lost";
  EXPECT_EQ(user.GetFlag("notes").size(), 20000u);
}

}  // namespace
