// The preferences store when the disk is full or the file cannot be written: nothing the
// game stored is lost, a healthy file is never moved aside, and the store says that saving
// fails until it works again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ServiceTestFiles.h"
#include "platform/services/SqlitePreferences.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

std::optional<std::string> CommittedText(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT text_value FROM preferences WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (select && sqlite3_step(select) == SQLITE_ROW)
      found = std::string(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return found;
}

// Runs body where file permissions apply: in a child without root's rights when the tests
// run as root. Returns body's result (non-zero: the number of the first failed check).
int RunWithoutRootRights(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

class PreferencesDurabilityTest : public TempFolderTest {
 protected:
  std::string File() const { return PathOf("preferences.sqlite"); }
  // A healthy store with a profile in it, closed cleanly.
  void StoreProfile() const {
    SqlitePreferences prefs(File());
    prefs.SetString("save_xml", "<root coins=\"2400\"/>");
    prefs.SetInt("gdrp_consent", 2);
    prefs.Flush();
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    TempFolderTest::TearDown();
  }
};

TEST_F(PreferencesDurabilityTest, AFullDiskLosesNothingAndSavingResumesWhenSpaceReturns) {
  SqlitePreferences prefs(File());
  prefs.SetString("save_xml", "level 9");
  prefs.Flush();
  ASSERT_FALSE(prefs.SaveFailing());
  prefs.LimitPages(1);  // the file may not grow any more: the disk is full

  const std::string bigProfile(200000, 'x');
  for (int save = 0; save < 5; ++save) {
    prefs.SetString("save_xml", bigProfile + std::to_string(save));
    prefs.SetInt("max_level", 10 + save);
    prefs.DeleteKey("gdrp_consent");
    prefs.Flush();
    EXPECT_TRUE(prefs.SaveFailing()) << save;
    EXPECT_TRUE(prefs.HasUnsavedChanges());
  }
  EXPECT_NE(prefs.SaveProblem().find("full"), std::string::npos) << prefs.SaveProblem();
  EXPECT_EQ(log.lines.CountContaining("cannot save to"), 1) << "told once, not at every save";
  // The game goes on reading what it stored; the file still holds the last committed save.
  EXPECT_EQ(prefs.GetString("save_xml"), bigProfile + "4");
  EXPECT_EQ(prefs.GetInt("max_level"), 14);
  EXPECT_EQ(CommittedText(File(), "save_xml"), "level 9");

  prefs.LimitPages(1 << 20);  // space returns
  prefs.SetInt("max_level", 15);
  prefs.Flush();
  EXPECT_FALSE(prefs.SaveFailing());
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_TRUE(log.lines.Contains("works again"));
  EXPECT_EQ(CommittedText(File(), "save_xml"), bigProfile + "4");

  SqlitePreferences reopened(File());
  EXPECT_EQ(reopened.GetInt("max_level"), 15);
  EXPECT_FALSE(reopened.HasKey("gdrp_consent")) << "a deletion kept in memory is written too";
}

TEST_F(PreferencesDurabilityTest, AFlushAtCloseWritesWhatAFullDiskHeldBack) {
  {
    SqlitePreferences prefs(File());
    prefs.SetString("save_xml", "before");
    prefs.Flush();
    prefs.LimitPages(1);
    prefs.SetString("save_xml", std::string(100000, 'y'));
    prefs.Flush();
    ASSERT_TRUE(prefs.SaveFailing());
    prefs.LimitPages(1 << 20);
  }  // the last flush, at close
  EXPECT_EQ(CommittedText(File(), "save_xml"), std::string(100000, 'y'));
}

// A read-only folder (WAL cannot create its index there) or a read-only file: the profile is
// read as it is, never moved aside, and changes live in memory with saving reported failing.
TEST_F(PreferencesDurabilityTest, AStoreThatCannotBeWrittenIsReadAndNeverMovedAside) {
  for (const bool readOnlyFolder : {true, false}) {
    SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "read-only file");
    fs::permissions(folder, fs::perms::all);
    fs::remove_all(folder);
    fs::create_directories(folder);
    StoreProfile();
    const std::string before = ReadFile("preferences.sqlite");
    if (readOnlyFolder) {
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    } else {
      fs::permissions(folder, fs::perms::all);
      fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    const int failed = RunWithoutRootRights([this] {
      CapturedLog childLog;
      SqlitePreferences prefs(File());
      if (!prefs.IsBackedByFile() || !prefs.IsReadOnly()) return 1;
      if (prefs.GetString("save_xml") != "<root coins=\"2400\"/>" || prefs.GetInt("gdrp_consent") != 2) return 2;
      if (!prefs.SaveFailing() || prefs.SaveProblem().find("cannot be written") == std::string::npos) return 3;
      if (prefs.HasUnsavedChanges()) return 4;
      prefs.SetString("save_xml", "<root coins=\"2410\"/>");
      prefs.Flush();
      if (prefs.GetString("save_xml") != "<root coins=\"2410\"/>") return 5;
      if (!prefs.HasUnsavedChanges()) return 6;
      return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(PathOf("preferences.sqlite.broken-1"))) << "a healthy profile is never moved aside";
    EXPECT_EQ(ReadFile("preferences.sqlite"), before);
  }
}

}  // namespace
