// A process killed in the middle of saving leaves the previous or the new profile in the
// store, never a broken one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <memory>

#include "platform/services/SqlitePreferences.h"
#include "profile/User.h"
#include "support/TestEngine.h"

namespace {

// In the child: saves the profile over and over, each time with one more coin and a flag
// whose length follows the coins, and reports every finished save through the pipe. Never returns.
[[noreturn]] void SaveForever(const std::string& file, int reportFd) {
  auto prefs = std::make_shared<engine::SqlitePreferences>(file);
  TestEngineOptions options;
  options.preferences = prefs;
  TestEngine test(options);
  User user;
  user.Load();
  for (;;) {
    user.AddCoins(1);
    user.SetFlag("notes", std::string(static_cast<std::size_t>(user.m_coins % 500) + 1, 'x'));
    user.Save(false);
    const int coins = user.m_coins;
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(3);
  }
}

TEST(ProfileKillTest, AKilledSaveNeverLeavesABrokenProfile) {
  TempDir dir;
  const std::string file = (dir.Path() / "preferences.sqlite").string();
  int lastReported = 150;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);
    // Let the child finish a few saves (a different number each round), then kill it
    // wherever it is: inside a write, a commit, or between saves.
    int reported = 0;
    for (int saves = 0; saves < 5 + round * 7; ++saves)
      ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = std::make_shared<engine::SqlitePreferences>(file);
    ASSERT_TRUE(prefs->IsBackedByFile());
    TestEngineOptions options;
    options.preferences = prefs;
    TestEngine test(options);
    User user;
    user.Load();
    EXPECT_FALSE(test.LogLines().Contains("cannot be read")) << "round " << round;
    EXPECT_FALSE(prefs->HasKey(User::kUnreadableSaveKey)) << "round " << round;
    // The child runs ahead of what was read from the pipe, so later saves may be there too.
    EXPECT_GE(user.m_coins, reported) << "every reported save survives";
    EXPECT_EQ(user.GetFlag("notes").size(), static_cast<std::size_t>(user.m_coins % 500) + 1)
        << "coins and flags come from the same save";
    EXPECT_GT(user.m_coins, lastReported - 1);
    lastReported = user.m_coins;
  }
}

// The same on a nearly full disk: the file may not grow past its size after the first save,
// so the larger saves fail (and are kept in memory) while the smaller ones get through. A
// kill never leaves a broken profile, nor one older than the last save reported as written.
[[noreturn]] void SaveOnAFullDisk(const std::string& file, int reportFd) {
  auto prefs = std::make_shared<engine::SqlitePreferences>(file);
  TestEngineOptions options;
  options.preferences = prefs;
  TestEngine test(options);
  User user;
  user.Load();
  user.Save(false);
  prefs->LimitPages(1);
  for (;;) {
    user.AddCoins(1);
    // Every third save is too large for the file.
    user.SetFlag("notes",
                 std::string(user.m_coins % 3 == 0 ? 30000 : static_cast<std::size_t>(user.m_coins % 50) + 1, 'x'));
    user.Save(false);
    const int coins = prefs->SaveFailing() ? -user.m_coins : user.m_coins;
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(3);
  }
}

TEST(ProfileKillTest, AKilledSaveOnANearlyFullDiskNeverLeavesABrokenOrOlderProfile) {
  TempDir dir;
  const std::string file = (dir.Path() / "preferences.sqlite").string();
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveOnAFullDisk(file, fds[1]);
    }
    close(fds[1]);
    int lastWritten = 0, failed = 0, report = 0;
    for (int saves = 0; saves < 9 + round * 5; ++saves) {
      ASSERT_EQ(read(fds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report));
      if (report > 0)
        lastWritten = report;
      else
        ++failed;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_GT(failed, 0) << "round " << round << ": the disk was never full";

    auto prefs = std::make_shared<engine::SqlitePreferences>(file);
    ASSERT_TRUE(prefs->IsBackedByFile());
    TestEngineOptions options;
    options.preferences = prefs;
    TestEngine test(options);
    User user;
    user.Load();
    EXPECT_FALSE(test.LogLines().Contains("cannot be read")) << "round " << round;
    EXPECT_GE(user.m_coins, lastWritten) << "round " << round << ": every save reported as written survives";
    EXPECT_NE(user.m_coins % 3, 0) << "a save the full disk refused never lands";
    EXPECT_EQ(user.GetFlag("notes").size(), static_cast<std::size_t>(user.m_coins % 50) + 1)
        << "coins and flags come from the same save";
  }
}

}  // namespace
