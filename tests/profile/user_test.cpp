// The player's profile: defaults, flags, the stored document, coins and the counter run,
// level completion with its analytics events, and the ad revenue record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/MemoryPreferences.h"
#include "profile/User.h"
#include "support/CapturedLog.h"
#include "support/TestEngine.h"

namespace {

// Drives a User against the preferences, analytics and log of a test engine. Changes made through
// coins, flags or completed levels sit in memory until Update or Save writes them as one XML
// document under kSaveKey, which Stored reads back. The tests of stored data go the other way:
// they put a document under that key, call Load and look at the values and log lines that result.
// Load and Update work on the same store, so a second User built in a test sees what the first one
// saved.
class UserTest : public ::testing::Test {
 protected:
  // Declared before user, so it is built first and destroyed last: the profile has an engine for
  // its whole life.
  TestEngine engine;
  User user;
  // The empty fallback lets a test tell "not written yet" from any saved document.
  std::string Stored() { return engine.Preferences().GetString(User::kSaveKey, ""); }
  void Tick(float seconds, float dt = 0.01f) {
    // The 0.5f rounds to the nearest step count. 59.9f / 0.1f may come out just under 599, and
    // plain truncation would then lose an update.
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) user.Update(dt);
  }
};

TEST_F(UserTest, AFreshProfileIsWrittenOnlyAfterAChangeOrAMinute) {
  user.Load();
  EXPECT_EQ(user.m_coins, 150);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 1);
  EXPECT_FALSE(user.m_soundDisabled);
  EXPECT_FALSE(user.m_musicDisabled);
  // 599 updates of 0.1 s stop just short of the minute. The three below bring the total to about
  // 60.2 s, a margin wide enough for the rounding error of the summed floats.
  Tick(59.9f, 0.1f);
  EXPECT_EQ(Stored(), "") << "nothing is written before a change or a minute";
  Tick(0.3f, 0.1f);
  // The whole text is compared, so attribute order and layout count too. max_level is written as 1
  // although nothing here set it.
  EXPECT_EQ(Stored(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root coins=\"150\"><flags><flag name=\"max_level\" "
            "value=\"1\"/></flags></root>");
}

TEST_F(UserTest, ChangesAreSavedOnTheNextUpdateAndSurviveARestart) {
  user.Load();
  user.AddCoins(25);
  user.SetFlag("was_rate", "yes");
  user.DisableMusic();
  EXPECT_EQ(Stored(), "");
  user.Update(0.01f);
  EXPECT_NE(Stored(), "");

  // Stands for the restart: a new User that shares nothing with the first but the engine's store.
  User reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.m_coins, 175);
  // The drawn amount starts at the loaded 150 + 25 = 175, so the counter does not run up after a
  // restart.
  EXPECT_EQ(reloaded.m_coinsToDraw, 175);
  EXPECT_EQ(reloaded.GetFlag("was_rate"), "yes");
  EXPECT_TRUE(reloaded.m_musicDisabled);
  EXPECT_FALSE(reloaded.m_soundDisabled);
  EXPECT_EQ(reloaded.m_flags, user.m_flags);
}

TEST_F(UserTest, FlagsReadAndChange) {
  user.SetFlag("music_disabled", "yes");
  user.SetFlag("music_disabled", "");
  EXPECT_EQ(user.m_flags.count("music_disabled"), 0u) << "an empty value removes the key";
  // Save writes at once, with no Update in between.
  user.Save(false);
  EXPECT_EQ(Stored().find("music_disabled"), std::string::npos);

  user.SetFlag("max_level", "abc");
  EXPECT_EQ(user.GetIntFlag("max_level", 7), 0) << "a value that does not parse reads as 0, not the default";
  // The default is for a missing key alone; compare the unreadable value above, which gives 0.
  EXPECT_EQ(user.GetIntFlag("missing", 7), 7);
  // A missing counter counts as 0, and the return value is the one after the change: 0 + 1 = 1,
  // then 2.
  EXPECT_EQ(user.ChangeIntFlag("more_games_starts", 1), 1);
  EXPECT_EQ(user.ChangeIntFlag("more_games_starts", 1), 2);
  EXPECT_FLOAT_EQ(user.ChangeFloatFlag("ad_revenue", 0.5f), 0.5f);
  EXPECT_EQ(user.GetFlag("ad_revenue"), "0.5") << "stored with a decimal point whatever the device culture";
}

TEST_F(UserTest, CompletingTheCurrentLevelAdvancesAndReportsIt) {
  user.SetFlag("max_level", "5");
  user.LevelCompleted(5);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 6);
  // Order matters: the general event with its level parameter comes first, then the milestone
  // event, which carries the level in its name and has no parameter.
  const std::vector<engine::AnalyticsEvent> expected{{"lvl_completed", "levelId", 5}, {"lvl_completed_5", {}, 0}};
  EXPECT_EQ(engine.Analytics().events, expected);
  user.LevelCompleted(3);
  user.LevelCompleted(4);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 6) << "replaying an earlier level changes nothing";
  EXPECT_EQ(engine.Analytics().events.size(), 2u);
  user.LevelCompleted(6);
  EXPECT_EQ(engine.Analytics().events.size(), 3u) << "no milestone event for level 6";
}

TEST_F(UserTest, CoinsNeverGoBelowZero) {
  // More than the balance is taken on purpose: the result stops at 0 instead of going negative.
  user.DecCoins(200);
  EXPECT_EQ(user.m_coins, 0);
  EXPECT_TRUE(user.IsHaveCoins(0));
  EXPECT_FALSE(user.IsHaveCoins(1));
}

TEST_F(UserTest, TheCounterRunsInOneSecondOrThreeForLargeAmounts) {
  struct Case {
    int added;
    float secondsToArrive;
  };
  for (const Case c : {Case{50, 1.0f}, Case{1000, 3.0f}}) {
    // Each from an empty store: the other case's save would be another copy's to merge.
    engine.Preferences().DeleteKey(User::kSaveKey);
    engine.Preferences().DeleteKey(User::kGenerationKey);
    engine.Preferences().Flush();
    User fresh;
    fresh.AddCoins(c.added);
    // Read back from the profile, so the test does not depend on the starting balance.
    const float target = static_cast<float>(fresh.m_coins);
    int frames = 0;
    // The loop needs the drawn amount to land exactly on the target. The limit of 10000 frames
    // (100 s) turns a counter that never arrives into a failed check instead of a hang.
    while (fresh.m_coinsToDraw != target && frames < 10000) {
      fresh.Update(0.01f);
      ++frames;
    }
    // The tolerance is two frames: 98 to 102 updates for 50 coins, 298 to 302 for 1000.
    EXPECT_NEAR(frames * 0.01f, c.secondsToArrive, 0.02f) << c.added;
    fresh.Update(0.01f);
    EXPECT_EQ(fresh.m_coinsToDrawDelta, 0) << "at rest once it has arrived";
  }
}

TEST_F(UserTest, AdRevenueIsTakenFromTheQuotedKeyOnly) {
  user.TryParseAdRealRewardedData("{\"network\":\"x\",\"revenueUSD\":\"0.0042\",\"precision\":\"exact\"}");
  EXPECT_NEAR(user.GetFloatFlag("ad_revenue", 0), 0.0042f, 1e-7f);
  // Here the revenue is the last key, with no comma after it. The total must stay at 0.0042;
  // adding the value would make it 0.5042.
  user.TryParseAdRealRewardedData("{\"network\":\"x\",\"revenueUSD\":\"0.5\"}");
  EXPECT_NEAR(user.GetFloatFlag("ad_revenue", 0), 0.0042f, 1e-7f) << "a value with a closing brace does not parse";
  // Two near misses, a key without quotes and a quoted key with a space before the colon. Either
  // one, if taken, would add a clearly visible 1.
  user.TryParseAdRealRewardedData("revenueUSD:1,\"revenueUSD\" :1,garbage");
  EXPECT_NEAR(user.GetFloatFlag("ad_revenue", 0), 0.0042f, 1e-7f);
  EXPECT_TRUE(engine.LogLines().Contains("ad_revenue = 0.0042"));
}

TEST_F(UserTest, AnUnreadableStoredProfileIsKeptAndAFreshOneStarts) {
  // Cut off inside a tag, but 900 and 40 are still legible, so a partial read would show up
  // against the defaults 150 and 1.
  const std::string broken = "<root coins=\"900\"><flags><flag name=\"max_level\" value=\"40\"";
  engine.Preferences().SetString(User::kSaveKey, broken);
  user.Load();
  EXPECT_EQ(user.m_coins, 150);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 1);
  EXPECT_EQ(engine.Preferences().GetString(User::kUnreadableSaveKey, ""), broken);
  EXPECT_TRUE(engine.LogLines().Contains("cannot be read"));
  user.AddCoins(1);
  // This update rewrites kSaveKey, which is why the broken text has to live under a key of its
  // own.
  user.Update(0.01f);
  EXPECT_EQ(engine.Preferences().GetString(User::kUnreadableSaveKey, ""), broken) << "still there after a save";
}

TEST_F(UserTest, OddStoredDocuments) {
  struct Case {
    const char* document;
    int coins;
    int maxLevel;
  };
  // Coins that are present but not a number give 0, while a document without a root gives the
  // fresh 150. Missing flags leave the highest level at 1, and an unknown attribute does not
  // disturb the rest.
  const Case cases[] = {
      {"<root coins=\"abc\"><flags/></root>", 0, 1},
      {"<root coins=\"77\" extra=\"1\"><flags><flag name=\"max_level\" value=\"12\"/></flags></root>", 77, 12},
      {"<root coins=\"5\"/>", 5, 1},
      {"<?xml version=\"1.0\"?>", 150, 1},
  };
  for (const Case& c : cases) {
    engine.Preferences().SetString(User::kSaveKey, c.document);
    User loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_coins, c.coins) << c.document;
    EXPECT_EQ(loaded.GetMaxAvailableLevel(), c.maxLevel) << c.document;
  }
}

// Bad stored data is one kind of event: each way a document can be broken says so at warning
// level, and none of them at error level.
TEST_F(UserTest, EveryBrokenStoredDocumentIsLoggedAsAWarning) {
  const char* const documents[] = {
      "<root coins=\"900\"><flags>",      // cut short
      "<?xml version=\"1.0\"?>",          // no root element
      "<root coins=\"abc\"/>",            // coins not a number
      "<root coins=\"5\" extra=\"1\"/>",  // an unknown attribute
      "<root><flags><flag name=\"max_level\" value=\"x\"/></flags></root>",
  };
  for (const char* document : documents) {
    engine.Preferences().SetString(User::kSaveKey, document);
    // One engine serves the whole loop, so lines from the previous document must go before this
    // one is counted.
    engine.LogLines().entries.clear();
    User loaded;
    loaded.Load();
    int warnings = 0;
    for (const auto& entry : engine.LogLines().entries) {
      EXPECT_NE(entry.level, engine::LogLevel::Error) << document << ": " << entry.line;
      if (entry.level == engine::LogLevel::Warning) ++warnings;
    }
    EXPECT_GE(warnings, 1) << document;
  }
}

}  // namespace

namespace {

TEST_F(UserTest, StoredValuesOutOfRangeAreClampedWithALineNamingTheKeyAndTheValue) {
  struct Case {
    const char* coins;
    const char* maxLevel;
    int wantCoins;
    int wantMaxLevel;
    std::vector<std::string> logged;  // fragments, one line each
  };
  // The lower limits differ, 0 for coins and 1 for max_level; the upper one is the largest int for
  // both. 2147483647 itself passes without a line, 2147483648 is clamped, and the eleven-digit
  // values show that the sign decides which end is used.
  const Case cases[] = {
      {"2147483647", "2147483647", 2147483647, 2147483647, {}},
      {"2147483648",
       "0",
       2147483647,
       1,
       {"coins \"2147483648\" is out of range, 2147483647 is used", "max_level \"0\" is out of range, 1 is used"}},
      {"-5", "-7", 0, 1, {"coins \"-5\" is out of range, 0 is used", "max_level \"-7\" is out of range, 1 is used"}},
      {"abc",
       "abc",
       0,
       1,
       {"coins \"abc\" is not a whole number, 0 is used", "max_level \"abc\" is not a whole number, 1 is used"}},
      {"-99999999999",
       "99999999999",
       0,
       2147483647,
       {"coins \"-99999999999\" is out of range, 0 is used",
        "max_level \"99999999999\" is out of range, 2147483647 is used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coins) + " " + c.maxLevel);
    engine.Preferences().SetString(User::kSaveKey, std::string("<root coins=\"") + c.coins +
                                                       "\"><flags><flag name=\"max_level\" value=\"" + c.maxLevel +
                                                       "\"/></flags></root>");
    CapturedLog log;
    User loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_coins, c.wantCoins);
    EXPECT_EQ(loaded.GetMaxAvailableLevel(), c.wantMaxLevel);
    // The totals must match as well, so a value in range that logs a line fails the test.
    EXPECT_EQ(log.lines.entries.size(), c.logged.size());
    for (const std::string& fragment : c.logged) EXPECT_EQ(log.lines.CountContaining(fragment), 1) << fragment;
    // A highest level that could never be completed now advances.
    if (c.wantMaxLevel == 1) {
      loaded.LevelCompleted(1);
      EXPECT_EQ(loaded.GetMaxAvailableLevel(), 2);
    }
  }
}

TEST_F(UserTest, AHighestLevelPastTheLevelsComesDownToOnePastTheLast) {
  user.SetFlag("max_level", "2147483647");
  CapturedLog log;
  // The argument is one past the last level, so 301 stands for 300 levels.
  user.ClampMaxLevel(301);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 301);
  EXPECT_EQ(log.lines.CountContaining("max_level \"2147483647\" lies beyond the levels, 301 is used"), 1);
  user.ClampMaxLevel(301);
  // A higher limit does not raise the flag: it stays at 301.
  user.ClampMaxLevel(400);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 301);
  EXPECT_EQ(log.lines.entries.size(), 1u) << "a highest level within the levels is left alone";
}

TEST_F(UserTest, CoinsAndCountersStopAtTheTopInsteadOfWrappingRound) {
  // A stored 2147483647 plus a coin word used to be saved as -2147483628.
  engine.Preferences().SetString(User::kSaveKey, "<root coins=\"2147483647\"><flags/></root>");
  user.Load();
  user.AddCoins(3);
  EXPECT_EQ(user.m_coins, 2147483647);
  user.Save(false);
  EXPECT_NE(Stored().find("coins=\"2147483647\""), std::string::npos) << Stored();
  // The smallest int, written this way because 2147483648 does not fit in an int literal. Taking
  // it away means adding 2147483648, which must also stop at the top.
  user.DecCoins(-2147483647 - 1);
  EXPECT_EQ(user.m_coins, 2147483647);

  user.SetFlag("level_no_ads", "2147483647");
  EXPECT_EQ(user.ChangeIntFlag("level_no_ads", 1), 2147483647);
  EXPECT_EQ(user.GetFlag("level_no_ads"), "2147483647");
  user.SetFlag("more_games_starts", "-2147483648");
  EXPECT_EQ(user.ChangeIntFlag("more_games_starts", -1), -2147483647 - 1);

  user.SetFlag("max_level", "2147483647");
  // The next level would be 2147483648, which an int cannot hold, so the highest level stays where
  // it is.
  user.LevelCompleted(2147483647);
  EXPECT_EQ(user.GetMaxAvailableLevel(), 2147483647);
}

}  // namespace
