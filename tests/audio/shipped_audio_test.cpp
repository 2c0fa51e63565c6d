// The sounds and music that ship with the game: every name the game plays exists, is short,
// and the players find them in the real game scene.
#include <gtest/gtest.h>

#include "app/GameBehaviours.h"
#include "audio/MusicManager.h"
#include "audio/SoundsManager.h"
#include "platform/audio/ClipFileLength.h"
#include "platform/templates/TemplateLibrary.h"
#include "support/TestEngine.h"

namespace {

// Both the file check and the scene check walk this list, so a new name needs a sound file under
// sounds/ and must be playable in the game scene.
const char* const kSoundNames[] = {
    "button_click", "dialog_show_hide", "win_dialog",  "letters_tap", "wrong_word", "already_collected_word",
    "word_opened",  "word_to_chest",    "objects_fly", "start_board", "shuffle",    "chest_open",
    "add_coins",
};

TEST(ShippedAudioTest, EverySoundOfTheGameIsAShortFile) {
  TestEngine test;
  for (const char* name : kSoundNames) {
    // The name is resolved without an extension, so an .ogg or a .wav satisfies it.
    const auto file = test.Get().Resources().ResolveFile(std::string("sounds/") + name, {".ogg", ".wav"});
    // This must stop the test, because an empty optional must not be dereferenced below.
    ASSERT_TRUE(file.has_value()) << name;
    const float length = engine::ReadClipFileLength(*file);
    EXPECT_GT(length, 0.05f) << name;
    EXPECT_LT(length, 1.5f) << name;
  }
}

TEST(ShippedAudioTest, ThemesAreHalfAMinuteToAMinuteLong) {
  TestEngine test;
  for (int n = 1; n <= 3; ++n) {
    const auto file = test.Get().Resources().ResolveFile("music/theme_" + std::to_string(n), {".ogg", ".wav"});
    ASSERT_TRUE(file.has_value()) << n;
    const float length = engine::ReadClipFileLength(*file);
    EXPECT_GE(length, 30.0f) << n;
    EXPECT_LE(length, 60.0f) << n;
  }
}

TEST(ShippedAudioTest, TheGameSceneCarriesBothPlayers) {
  TestEngine test;
  RegisterGameBehaviours();
  ASSERT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
  // The sound player sets its instance during a frame, once the application root is there, so
  // frames must run before Instance() is read.
  test.Frames(2);
  SoundsManager* sounds = SoundsManager::Instance();
  MusicManager* music = MusicManager::Instance();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(sounds->m_audioSourses.size(), 10u);
  EXPECT_GE(music->m_allMusicFileNames.size(), 3u);
  // Thirteen names share ten sources and no frame runs inside the loop, so without the stop the
  // eleventh PlaySound would find no idle source and return null.
  for (const char* name : kSoundNames) {
    engine::AudioSource* source = sounds->PlaySound(name, 0, false);
    ASSERT_NE(source, nullptr) << name;
    source->Stop();  // free the source for the next name
  }
}

}  // namespace
