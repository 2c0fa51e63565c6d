// The music player: finding the themes, waiting for the application root, the five-second
// pauses, the shuffled passes without repeats, and the two volume multipliers.
#include <gtest/gtest.h>

#include "boards/StartScreenScene.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <vector>

#include "AudioFixture.h"
#include "audio/MusicManager.h"
#include "platform/audio/SilentAudioOutput.h"

namespace {

// Four frames make a second, so the five-second pause is 20 frames, and a one-second theme with
// its pause is 24.
constexpr float kDt = 0.25f;  // a binary fraction: frame times add up exactly

// Themes must run before Attach or Frames, as `audio` is null until then. `folder` is declared
// first and so destroyed last, which keeps the clips on disk for as long as the engine exists.
class MusicManagerTest : public ::testing::Test {
 protected:
  // Writes one-second themes with these numbers, then makes the engine.
  void Themes(std::initializer_list<int> numbers, float seconds = 1.0f) {
    for (int n : numbers) folder.Write("music/theme_" + std::to_string(n) + ".wav", SilentWav(seconds));
    audio = std::make_unique<AudioFixture>(folder);
  }
  MusicManager& Attach() { return audio->Attach(std::make_unique<MusicManager>()); }
  void Frames(int n) { audio->Test().Frames(n, kDt); }

  TempDir folder;
  std::unique_ptr<AudioFixture> audio;
};

TEST_F(MusicManagerTest, FindsThemesUpToTheFirstMissingNumber) {
  // The count stops at the first gap: with 1, 2, 3, 4 and 7 the search ends at the missing 5 and
  // finds four, and without a theme 1 it finds none.
  const struct {
    std::vector<int> files;
    std::size_t found;
  } cases[] = {{{1, 2, 3, 4, 7}, 4}, {{1}, 1}, {{2, 3}, 0}, {{}, 0}};
  for (const auto& c : cases) {
    TempDir dir;
    for (int n : c.files) dir.Write("music/theme_" + std::to_string(n) + ".wav", SilentWav(1.0f));
    AudioFixture fixture(dir);
    MusicManager& music = fixture.Attach(std::make_unique<MusicManager>());
    fixture.PublishRoot();
    // One frame after the root is published is enough for the player to build its list. The names
    // in it carry no file extension.
    fixture.Test().Frames(1);
    EXPECT_EQ(music.m_allMusicFileNames.size(), c.found) << c.files.size() << " files";
    for (std::size_t i = 0; i < music.m_allMusicFileNames.size(); ++i)
      EXPECT_EQ(music.m_allMusicFileNames[i], "music/theme_" + std::to_string(i + 1));
  }
}

TEST_F(MusicManagerTest, SilentUntilTheRootIsSetThenTheFirstTrackStartsAtOnce) {
  Themes({1, 2});
  MusicManager& music = Attach();
  Frames(40);
  EXPECT_EQ(MusicManager::Instance(), nullptr);
  EXPECT_FALSE(music.m_inited);
  EXPECT_TRUE(music.m_allMusicFileNames.empty());

  audio->PublishRoot();
  Frames(1);  // the start screen comes up: so does the music
  EXPECT_EQ(MusicManager::Instance(), &music);
  ASSERT_NE(music.m_audioSourse, nullptr);
  EXPECT_TRUE(music.m_audioSourse->IsPlaying());
  EXPECT_NE(music.m_playedMusicFileName, "");
  EXPECT_FLOAT_EQ(music.m_audioClipTime, 1.0f);
}

TEST_F(MusicManagerTest, ShuffledPassesPlayEveryThemeOnceAndNeverRepeatOne) {
  Themes({1, 2, 3, 4});
  MusicManager& music = Attach();
  audio->PublishRoot();

  std::vector<std::string> played;
  std::vector<int> startFrames;
  float lastTime = music.m_audioClipTime;
  // Room for 48 starts: the first comes at frame 19 and the last at 19 + 47 * 24 = 1147, below the
  // limit of 1152.
  for (int frame = 0; frame < 24 * 4 * 12; ++frame) {  // twelve passes of four 6 s slots
    Frames(1);
    // The time left only falls while a track runs or the pause lasts, so a rise marks a new start.
    if (music.m_audioClipTime > lastTime) {  // a track has just started
      played.push_back(music.m_playedMusicFileName);
      startFrames.push_back(frame);
      EXPECT_TRUE(music.m_audioSourse->IsPlaying());
    }
    lastTime = music.m_audioClipTime;
  }
  // At least eleven full passes are needed for the checks below to mean much.
  ASSERT_GE(played.size(), 44u);

  // The next track starts 5 s after the last one ended: 1 s + 5 s = 24 frames apart.
  for (std::size_t i = 1; i < startFrames.size(); ++i) EXPECT_EQ(startFrames[i] - startFrames[i - 1], 24);

  std::set<std::vector<std::string>> orders;
  // Steps through whole blocks of four; an incomplete block at the end is left out.
  for (std::size_t pass = 0; pass + 4 <= played.size(); pass += 4) {
    std::vector<std::string> order(played.begin() + static_cast<long>(pass),
                                   played.begin() + static_cast<long>(pass) + 4);
    // Stored before sorting, because the set compares the orders as played. The sorted copy then
    // has to equal the list of themes, which proves that each was played exactly once. Sorting by
    // text matches the list only while the numbers have one digit, as "theme_10" would come before
    // "theme_2".
    orders.insert(order);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, music.m_allMusicFileNames) << "pass " << pass / 4;
  }
  // Within a pass the check above already rules out repeats; this one adds the seam, where the
  // last theme of a pass could open the next.
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "track " << i;
  EXPECT_GT(orders.size(), 1u);  // the passes are shuffled, not one fixed order
}

TEST_F(MusicManagerTest, FewerThanTwoThemesNeitherFailNorStop) {
  const struct {
    std::vector<int> files;
    bool plays;
  } cases[] = {{{1}, true}, {{}, false}};
  for (const auto& c : cases) {
    TempDir dir;
    for (int n : c.files) dir.Write("music/theme_" + std::to_string(n) + ".wav", SilentWav(1.0f));
    AudioFixture fixture(dir);
    MusicManager& music = fixture.Attach(std::make_unique<MusicManager>());
    fixture.PublishRoot();
    int starts = 0;
    bool wasPlaying = false;
    // 120 frames hold five starts of a lone theme, at frames 19, 43, 67, 91 and 115. With a single
    // theme the rule against repeats has to give way, or the music would stop after the first.
    for (int frame = 0; frame < 24 * 5; ++frame) {
      fixture.Test().Frames(1, kDt);
      // The source is tested for null first, as the player may not have made one.
      const bool playing = music.m_audioSourse && music.m_audioSourse->IsPlaying();
      // Adds 1 only on the change from silent to playing. The pause between tracks makes each
      // start visible even when the same theme returns.
      starts += playing && !wasPlaying;
      wasPlaying = playing;
    }
    EXPECT_EQ(starts, c.plays ? 5 : 0) << c.files.size() << " themes";
    EXPECT_EQ(music.m_playedMusicFileName, c.plays ? "music/theme_1" : "");
  }
}

TEST_F(MusicManagerTest, MusicSwitchFadesInOneSecondWhileTheTrackRuns) {
  // Clips of 30 s, so that no track ends while the volume is being measured.
  Themes({1, 2}, 30.0f);
  MusicManager& music = Attach();
  User& user = audio->PublishRoot();
  Frames(20);
  ASSERT_TRUE(music.m_audioSourse->IsPlaying());
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 1.0f);
  const float trackTime = music.m_audioClipTime;

  user.DisableMusic();
  // The switch moves the target at once, while the volume follows by 0.25 a frame: 0.5 after two
  // frames and 0 after four.
  EXPECT_FLOAT_EQ(music.m_needMusicVolumeMult2, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 0.0f);
  EXPECT_TRUE(music.m_audioSourse->IsPlaying());  // it keeps playing, unheard

  user.EnableMusic();
  Frames(4);
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 1.0f);
  // 2 + 2 + 4 frames have passed since trackTime was read, so 2 s are gone from the track: its
  // clock ran on while it was unheard.
  EXPECT_FLOAT_EQ(music.m_audioClipTime, trackTime - 8 * kDt);
}

// A browser holds the sound back until the first touch: the track keeps its place (the
// player hears it from its first note) and its time starts running only once it is let go.
TEST_F(MusicManagerTest, SoundHeldBackKeepsTheTracksPlaceUntilItIsLetGo) {
  Themes({1, 2}, 2.0f);
  auto& output = dynamic_cast<engine::SilentAudioOutput&>(audio->Test().Get().Audio());
  output.HoldBack(true);
  MusicManager& music = Attach();
  audio->PublishRoot();
  Frames(1);
  const std::string first = music.m_playedMusicFileName;
  ASSERT_NE(first, "");
  Frames(48);  // 12 s: longer than the track and the pause after it
  EXPECT_EQ(music.m_playedMusicFileName, first) << "no track is skipped unheard";
  EXPECT_FLOAT_EQ(music.m_audioClipTime, 2.0f);
  EXPECT_TRUE(music.m_audioSourse->IsPlaying());

  output.HoldBack(false);  // the first touch
  Frames(4);
  EXPECT_EQ(music.m_playedMusicFileName, first);
  EXPECT_FLOAT_EQ(music.m_audioClipTime, 1.0f);
  Frames(24);  // the rest of the track and the pause: the next one starts
  EXPECT_NE(music.m_playedMusicFileName, first);
}

TEST_F(MusicManagerTest, VolumeIsTheProductOfTheSwitchAndTheSlowFade) {
  Themes({1, 2}, 30.0f);
  MusicManager& music = Attach();
  User& user = audio->PublishRoot();
  Frames(20);

  music.m_needMusicVolumeMult = 0;  // a full fade takes m_musicVolumeChangeVolumeTime = 5 s
  // Each frame moves the slow multiplier by 0.25 / 5 = 0.05, so ten frames take it from 1 to 0.5.
  // That step has no exact binary form, hence EXPECT_NEAR.
  Frames(10);
  EXPECT_NEAR(music.m_musicVolumeMult, 0.5f, 1e-5f);
  EXPECT_NEAR(music.m_audioSourse->Volume(), 0.5f, 1e-5f);
  user.DisableMusic();
  // Both fades now run together: the slow one goes from 0.5 to 0.4 and the switch from 1 to 0.5,
  // which gives a volume of 0.2.
  Frames(2);
  EXPECT_NEAR(music.m_musicVolumeMult, 0.4f, 1e-5f);
  EXPECT_NEAR(music.m_audioSourse->Volume(), 0.5f * 0.4f, 1e-5f);
  Frames(8);
  EXPECT_FLOAT_EQ(music.m_musicVolumeMult, 0.0f);  // MoveFloat lands on the target
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 0.0f);
}

// The music's level from the scene scales both multipliers; nonsense is logged and ignored.
TEST_F(MusicManagerTest, TheStoredLevelScalesTheMusic) {
  Themes({1, 2}, 30.0f);
  // A number above 1, one below 0 and a word: each leaves the level at its default of 1.
  for (const char* stored : {"2", "-1", "loud"}) {
    pugi::xml_document doc;
    doc.append_child("behaviour").append_attribute("volume") = stored;
    MusicManager bad;
    bad.LoadStored(doc.child("behaviour"));
    EXPECT_EQ(bad.m_musicVolume, 1.0f) << stored;
  }
  pugi::xml_document doc;
  doc.append_child("behaviour").append_attribute("volume") = "0.25";
  auto made = std::make_unique<MusicManager>();
  // Loaded before Attach, so the level is already in place when the behaviour wakes.
  made->LoadStored(doc.child("behaviour"));
  MusicManager& music = audio->Attach(std::move(made));
  audio->PublishRoot();
  // 7.5 s, well past the start of the first track at 5 s.
  Frames(30);  // the first track plays
  ASSERT_TRUE(music.m_audioSourse->IsPlaying());
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 0.25f);
  music.m_needMusicVolumeMult = 0;
  Frames(10);
  // Half of the slow fade on top of the stored level: 0.25 * 0.5 = 0.125, with the music switch
  // still at 1.
  EXPECT_NEAR(music.m_audioSourse->Volume(), 0.25f * 0.5f, 1e-5f);
}

TEST_F(MusicManagerTest, MusicSwitchedOffInTheProfileStartsUnheard) {
  Themes({1, 2});
  MusicManager& music = Attach();
  audio->PublishRoot().m_musicDisabled = true;
  Frames(1);
  EXPECT_FLOAT_EQ(music.m_needMusicVolumeMult2, 0.0f);
  ASSERT_TRUE(music.m_audioSourse->IsPlaying());
  EXPECT_FLOAT_EQ(music.m_audioSourse->Volume(), 0.0f);
}

TEST(MusicOnLaunch, TheGamesMusicStartsWithTheStartScreen) {
  StartScreenScene scene;
  scene.RunFor(0.1f);
  MusicManager* music = MusicManager::Instance();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->m_audioSourse, nullptr);
  EXPECT_TRUE(music->m_audioSourse->IsPlaying()) << "silent for the first seconds of the start screen";
}

}  // namespace
