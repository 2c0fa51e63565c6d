// The preferences file as several copies of the game and a changing data folder meet it: no
// shared-memory index beside it, writes refused for a while and allowed again, something other
// than a file where it belongs, and the lock that keeps two copies from writing at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "RefusingVfs.h"
#include "ServiceTestFiles.h"
#include "platform/services/FileLock.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/SqlitePreferences.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class PreferencesSharedFileTest : public TempFolderTest {
 protected:
  std::string File() const { return PathOf("preferences.sqlite"); }
};

// A mapped index file faults the process (SIGBUS) when the folder turns unwritable or the
// file is cut short under it; the store keeps none, and turns a file an earlier version left
// in WAL mode back to the rollback journal.
TEST_F(PreferencesSharedFileTest, NoSharedMemoryIndexIsKeptBesideTheFile) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                 "NOT NULL, text_value TEXT, int_value INTEGER); INSERT INTO preferences VALUES ('save_xml', 0, "
                 "'<root coins=\"70\"/>', NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  SqlitePreferences prefs(File());
  ASSERT_TRUE(prefs.IsBackedByFile());
  EXPECT_EQ(prefs.GetString("save_xml"), "<root coins=\"70\"/>");
  prefs.SetString("save_xml", "<root coins=\"80\"/>");
  prefs.Flush();
  EXPECT_FALSE(prefs.SaveFailing());
  EXPECT_FALSE(fs::exists(File() + "-shm")) << "no shared-memory index while the store is open";
  EXPECT_FALSE(fs::exists(File() + "-wal"));
  SqlitePreferences second(File());
  EXPECT_EQ(second.GetString("save_xml"), "<root coins=\"80\"/>") << "another connection reads the commit";
}

// Writes refused mid-run (an immutable data folder for a while): the store keeps serving what
// it read and what was changed, says that saving fails, and saves everything once writes are
// allowed again.
TEST_F(PreferencesSharedFileTest, WritesRefusedForAWhileLoseNothingAndSavingResumes) {
  RefusingVfs vfs;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(File());
    SqlitePreferences prefs(File());
    prefs.SetInt("gdrp_consent", 2);
    prefs.SetString("save_xml", "level 1");
    prefs.Flush();
    ASSERT_FALSE(prefs.SaveFailing());

    RefusingVfs::Refuse(true);
    for (int save = 2; save <= 2 + round; ++save) {
      prefs.SetString("save_xml", "level " + std::to_string(save));
      prefs.Flush();
      EXPECT_TRUE(prefs.SaveFailing());
      EXPECT_EQ(prefs.GetString("save_xml"), "level " + std::to_string(save));
      EXPECT_EQ(prefs.GetInt("gdrp_consent"), 2) << "what was stored before stays readable";
    }
    RefusingVfs::Refuse(false);
    const std::string last = "level " + std::to_string(3 + round);
    prefs.SetString("save_xml", last);
    prefs.Flush();
    EXPECT_FALSE(prefs.SaveFailing()) << prefs.SaveProblem();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetString("save_xml"), last);
    EXPECT_EQ(reopened.GetInt("gdrp_consent"), 2);
  }
}

// A commit stopped after its journal was written (the data folder turned unwritable between
// the two): the journal left behind is rolled back and saving works again once writes are.
TEST_F(PreferencesSharedFileTest, ACommitStoppedHalfWayIsRolledBackAndSavingResumes) {
  RefusingVfs vfs;
  SqlitePreferences prefs(File());
  prefs.SetInt("gdrp_consent", 2);
  prefs.SetString("save_xml", "level 1");
  prefs.Flush();
  RefusingVfs::RefuseDatabaseOnly(true);
  prefs.SetString("save_xml", std::string(9000, 'x'));
  prefs.Flush();
  EXPECT_TRUE(prefs.SaveFailing());
  EXPECT_EQ(prefs.GetInt("gdrp_consent"), 2);
  prefs.SetString("save_xml", "level 2");
  prefs.Flush();
  EXPECT_TRUE(prefs.SaveFailing());
  RefusingVfs::RefuseDatabaseOnly(false);
  prefs.SetString("save_xml", "level 3");
  prefs.Flush();
  EXPECT_FALSE(prefs.SaveFailing()) << prefs.SaveProblem();
  EXPECT_EQ(prefs.GetInt("gdrp_consent"), 2);
  SqlitePreferences reopened(File());
  EXPECT_EQ(reopened.GetString("save_xml"), "level 3");
  EXPECT_EQ(reopened.GetInt("gdrp_consent"), 2);
}

// A FIFO (or a folder, a device) where the file or its journal belongs: never opened, so the
// game cannot hang on it; one line says why, and the values live in memory.
TEST_F(PreferencesSharedFileTest, SomethingOtherThanAFileInTheWayIsLeftAloneAndNothingHangs) {
  for (const char* suffix : {"", "-journal"}) {
    SCOPED_TRACE(std::string("a FIFO at preferences.sqlite") + suffix);
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo((File() + suffix).c_str(), 0644), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);  // a hang ends the child with SIGALRM instead of stopping the tests
      CapturedLog childLog;
      SqlitePreferences prefs(File());
      if (prefs.IsBackedByFile() || !prefs.SaveFailing() || !prefs.IsReadOnly()) _exit(1);
      prefs.SetString("save_xml", "level 4");
      prefs.Flush();
      if (prefs.GetString("save_xml") != "level 4") _exit(2);
      if (childLog.lines.CountContaining("is not a regular file") != 1) _exit(3);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the store hung on the FIFO (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(stat((File() + suffix).c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "left where it was";
  }
}

TEST_F(PreferencesSharedFileTest, TheLockKeepsASecondCopyWaitingOnlyAShortWhile) {
  FileLock first(PathOf("preferences.lock"), 50);
  FileLock second(PathOf("preferences.lock"), 50);
  ASSERT_TRUE(first.Acquire());
  EXPECT_FALSE(second.Acquire()) << "held by the first";
  EXPECT_TRUE(log.lines.Contains("held by another copy"));
  first.Release();
  EXPECT_TRUE(second.Acquire()) << "free once the first has saved";
  EXPECT_FALSE(first.Acquire());
}

// Stored reads tell another copy's saves from this copy's own unsaved changes, whichever store.
TEST_F(PreferencesSharedFileTest, StoredReadsLeaveOutThisCopysUnsavedChanges) {
  SqlitePreferences file(File());
  MemoryPreferences memory;
  for (IPreferences* prefs : {static_cast<IPreferences*>(&file), static_cast<IPreferences*>(&memory)}) {
    prefs->SetInt("save_generation", 4);
    prefs->SetString("save_xml", "four");
    prefs->Flush();
    prefs->SetInt("save_generation", 5);
    prefs->SetString("save_xml", "five");
    EXPECT_EQ(prefs->GetInt("save_generation"), 5);
    EXPECT_EQ(prefs->GetStoredInt("save_generation"), 4);
    EXPECT_EQ(prefs->GetStoredString("save_xml"), "four");
    prefs->Flush();
    EXPECT_EQ(prefs->GetStoredInt("save_generation"), 5);
  }
}

// A document merged over one stored version is committed only over that version: once another
// copy stored a newer one, a flush commits every other change and keeps the document pending
// (still what this copy reads) until its writer makes it again over the newer version.
TEST_F(PreferencesSharedFileTest, ChangesHeldToAStoredVersionAreKeptBackOnceItMovedOn) {
  SqlitePreferences file(File());
  SqlitePreferences otherCopy(File());
  MemoryPreferences memory;
  struct Store {
    const char* name;
    IPreferences* prefs;
    IPreferences* writer;  // how another copy's save reaches what prefs reads
  };
  for (const Store& store : {Store{"file", &file, &otherCopy}, Store{"memory", &memory, &memory}}) {
    SCOPED_TRACE(store.name);
    IPreferences& prefs = *store.prefs;
    prefs.SetInt("save_generation", 4);
    prefs.SetString("save_xml", "four");
    prefs.Flush();
    store.writer->SetInt("save_generation", 5);
    store.writer->SetString("save_xml", "theirs");
    store.writer->Flush();

    prefs.SetString("save_xml", "mine");
    prefs.SetInt("save_generation", 5);
    prefs.SetInt("gdrp_consent", 2);
    prefs.CommitOnlyOver("save_generation", 4, {"save_xml"});
    prefs.Flush();
    EXPECT_FALSE(prefs.SaveFailing());
    EXPECT_EQ(prefs.GetStoredString("save_xml"), "theirs") << "the newer save stays";
    EXPECT_EQ(prefs.GetStoredInt("gdrp_consent"), 2) << "the other changes are committed";
    EXPECT_TRUE(prefs.HasUnsavedChange("save_xml"));
    EXPECT_TRUE(prefs.HasUnsavedChange("save_generation"));
    EXPECT_FALSE(prefs.HasUnsavedChange("gdrp_consent"));
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetString("save_xml"), "mine");
    prefs.Flush();
    EXPECT_EQ(prefs.GetStoredString("save_xml"), "theirs") << "nor at any later flush";

    prefs.SetString("save_xml", "theirs and mine");
    prefs.SetInt("save_generation", 6);
    prefs.CommitOnlyOver("save_generation", 5, {"save_xml"});
    prefs.Flush();
    EXPECT_EQ(prefs.GetStoredString("save_xml"), "theirs and mine");
    EXPECT_EQ(prefs.GetStoredInt("save_generation"), 6);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
}

}  // namespace
