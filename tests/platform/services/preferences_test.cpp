// The SQLite preferences store: persistence, what Flush makes durable, recovery from a
// damaged file, and keys that look like SQL.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ServiceTestFiles.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/services/SqlitePreferences.h"

using namespace engine;

namespace {

// What another connection (another process, or the next run) finds in the file.
std::optional<std::string> CommittedText(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> found;
  // Read-only mode cannot create a file, so a missing or unopenable store gives nullopt instead of
  // leaving an empty database behind for the test to find.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT text_value FROM preferences WHERE key = ?1", -1, &select, nullptr);
    // The key goes in as bytes with an explicit length, so quotes or a NUL inside it are data. If
    // preparing failed, select is still null: the bind then returns an error code, and the check
    // below skips the step.
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (select && sqlite3_step(select) == SQLITE_ROW)
      found = std::string(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    // A connection with an open statement refuses to close, so the statement goes first.
    // Finalizing a null statement does nothing.
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return found;
}

class PreferencesTest : public TempFolderTest {
 protected:
  std::string File() const { return PathOf("preferences.sqlite"); }
};

TEST_F(PreferencesTest, ValuesSurviveReopeningTheFile) {
  {
    // The inner scope destroys this store before the next one opens, so the values checked below
    // can only have come from the file.
    SqlitePreferences prefs(File());
    ASSERT_TRUE(prefs.IsBackedByFile());
    prefs.SetString("save_xml", "<root coins=\"250\"/>");
    prefs.SetInt("gdrp_consent", 2);
    prefs.SetInt("negative", -7);
    prefs.SetString("gone", "x");
    // Set and deleted before the same flush: the later change must win, or the key would come back
    // on reopening.
    prefs.DeleteKey("gone");
    prefs.Flush();
  }
  SqlitePreferences prefs(File());
  EXPECT_EQ(prefs.GetString("save_xml"), "<root coins=\"250\"/>");
  EXPECT_EQ(prefs.GetInt("gdrp_consent"), 2);
  EXPECT_EQ(prefs.GetInt("negative"), -7);
  EXPECT_FALSE(prefs.HasKey("gone"));
  EXPECT_EQ(prefs.GetString("gone", "fallback"), "fallback");
  // A key holds one kind; asking for the other kind gives the fallback.
  EXPECT_EQ(prefs.GetInt("save_xml", 99), 99);
  EXPECT_EQ(prefs.GetString("gdrp_consent", "none"), "none");
  // Storing text over an int replaces the kind as well: the 2 is no longer readable as an int, and
  // the fallback -1 comes back.
  prefs.SetString("gdrp_consent", "now text");
  EXPECT_EQ(prefs.GetInt("gdrp_consent", -1), -1);
  EXPECT_EQ(prefs.GetString("gdrp_consent"), "now text");
}

// prefs stays open throughout, while CommittedText looks through a separate connection, so the two
// can differ until Flush.
TEST_F(PreferencesTest, OnlyFlushCommitsToTheFile) {
  SqlitePreferences prefs(File());
  prefs.SetString("save_xml", "first");
  prefs.Flush();
  prefs.SetString("save_xml", "second");
  prefs.SetString("fresh", "new key");

  // This process reads its own change at once; the file still holds the committed state.
  EXPECT_EQ(prefs.GetString("save_xml"), "second");
  EXPECT_EQ(CommittedText(File(), "save_xml"), "first");
  EXPECT_EQ(CommittedText(File(), "fresh"), std::nullopt);

  prefs.Flush();
  EXPECT_EQ(CommittedText(File(), "save_xml"), "second");
  EXPECT_EQ(CommittedText(File(), "fresh"), "new key");
  prefs.Flush();  // nothing pending: harmless
  EXPECT_EQ(prefs.GetString("fresh"), "new key");
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string garbage(8192, 'z');
  WriteFile("preferences.sqlite", garbage);
  {
    SqlitePreferences prefs(File());
    EXPECT_TRUE(prefs.IsBackedByFile());
    EXPECT_FALSE(prefs.HasKey("save_xml"));
    prefs.SetInt("max_level", 12);
    prefs.Flush();
  }
  EXPECT_EQ(ReadFile("preferences.sqlite.broken-1"), garbage) << "the damaged file is kept as it was";
  EXPECT_TRUE(log.lines.Contains("broken-1"));
  EXPECT_EQ(SqlitePreferences(File()).GetInt("max_level"), 12);

  // A second damage picks the next free name.
  std::filesystem::remove(File());
  // Fifteen characters, one short of the 16-byte header string that ends in a NUL. broken-1 still
  // exists from the first half, so this file must become broken-2 and not overwrite it.
  WriteFile("preferences.sqlite", "SQLite format 3");  // a torn header
  SqlitePreferences again(File());
  EXPECT_TRUE(again.IsBackedByFile());
  EXPECT_EQ(ReadFile("preferences.sqlite.broken-2"), "SQLite format 3");
}

TEST_F(PreferencesTest, UnusablePathFallsBackToMemory) {
  std::filesystem::create_directories(folder / "preferences.sqlite");  // a folder in the file's place
  SqlitePreferences prefs(File());
  EXPECT_FALSE(prefs.IsBackedByFile());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "preferences.sqlite")) << "a folder is never moved";
  EXPECT_TRUE(log.lines.Contains("in memory"));
  prefs.SetString("save_xml", "kept for this run");
  // There is no file to write to here; the call must still return and leave the value readable.
  prefs.Flush();
  EXPECT_EQ(prefs.GetString("save_xml"), "kept for this run");
}

TEST_F(PreferencesTest, KeysAndValuesAreDataNeverSql) {
  // Pasted into a quoted SQL literal, this key would close it and drop the table; the check of
  // "plain" after reopening shows that the table survived.
  const std::string nastyKey = "x'); DROP TABLE preferences; --";
  const std::string quotedValue = "it's \"quoted\"; DELETE FROM preferences;";
  // The explicit length keeps all three bytes; built from the literal alone, the string would stop
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  {
    SqlitePreferences prefs(File());
    prefs.SetString("plain", "survives");
    prefs.SetString(nastyKey, quotedValue);
    prefs.SetInt("%", 5);
    prefs.SetString(withNul, withNul);
    prefs.Flush();
    EXPECT_FALSE(prefs.HasKey("a")) << "a key is not cut at a NUL byte";
  }
  SqlitePreferences prefs(File());
  EXPECT_EQ(prefs.GetString("plain"), "survives");
  EXPECT_EQ(prefs.GetString(nastyKey), quotedValue);
  EXPECT_EQ(prefs.GetInt("%"), 5);
  // As a LIKE pattern, "_" matches any single character, and the stored key "%" is one character
  // long, so a pattern lookup would wrongly find it.
  EXPECT_FALSE(prefs.HasKey("_")) << "LIKE wildcards mean nothing";
  EXPECT_EQ(prefs.GetString(withNul), withNul);
  EXPECT_EQ(CommittedText(File(), nastyKey), quotedValue);
}

TEST(MemoryPreferencesTest, KeepsValuesAndCountsFlushes) {
  MemoryPreferences prefs;
  prefs.SetString("save_xml", "<x/>");
  prefs.SetInt("gdrp_consent", 3);
  EXPECT_EQ(prefs.GetString("save_xml"), "<x/>");
  EXPECT_EQ(prefs.GetInt("gdrp_consent"), 3);
  EXPECT_EQ(prefs.GetInt("save_xml", -1), -1);
  prefs.DeleteKey("save_xml");
  EXPECT_FALSE(prefs.HasKey("save_xml"));
  prefs.Flush();
  EXPECT_EQ(prefs.FlushCount(), 1);
}

TEST_F(PreferencesTest, OpenPreferencesInCreatesTheDataFolder) {
  // Neither nested nor data has been made by this test, so both levels must be created before the
  // store opens: SQLite creates files but not folders.
  const std::string dataDir = PathOf("nested/data");
  {
    auto prefs = OpenPreferencesIn(dataDir);
    prefs->SetInt("max_level", 3);
    prefs->Flush();
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "nested/data/preferences.sqlite"));
  EXPECT_EQ(OpenPreferencesIn(dataDir)->GetInt("max_level"), 3);
}

}  // namespace
