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

}  // namespace
