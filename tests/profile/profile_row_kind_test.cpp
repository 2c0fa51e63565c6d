// A stored profile row of another kind than text (its kind flipped to integer): the game
// starts a fresh profile, but keeps what the row holds aside and says so, as it does with a
// document it cannot read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/MemoryPreferences.h"
#include "platform/services/SqlitePreferences.h"
#include "profile/User.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

const std::string kProfile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root coins=\"900\"><flags><flag name=\"max_level\" "
    "value=\"6\"/></flags></root>";

TEST(ProfileRowKindTest, ARowOfAnotherKindIsKeptAsideAndLogged) {
  const fs::path folder = fs::temp_directory_path() / "lumbrix-profile-row-kind";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string file = (folder / "preferences.sqlite").string();
  {
    engine::SqlitePreferences prefs(file);
    prefs.SetString(User::kSaveKey, kProfile);
    prefs.Flush();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE preferences SET kind = 1 WHERE key = 'save_xml'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto memory = std::make_shared<engine::MemoryPreferences>();
  memory->SetInt(User::kSaveKey, 6);

  struct Case {
    const char* store;
    std::shared_ptr<engine::IPreferences> prefs;
    std::string kept;  // what the row held
  };
  const Case cases[] = {
      {"the text of a row whose kind was flipped", std::make_shared<engine::SqlitePreferences>(file), kProfile},
      {"an integer where the document belongs", memory, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    TestEngineOptions options;
    options.preferences = c.prefs;
    TestEngine engine(options);
    User user;
    user.Load();
    EXPECT_EQ(user.m_coins, 150) << "a fresh profile";
    EXPECT_EQ(c.prefs->GetString(User::kUnreadableSaveKey), c.kept);
    EXPECT_EQ(engine.LogLines().CountContaining("not stored as text"), 1);
    user.AddCoins(1);
    user.Save(false);
    EXPECT_EQ(c.prefs->GetString(User::kUnreadableSaveKey), c.kept) << "still there after a save";
  }
  fs::remove_all(folder);
}

}  // namespace
