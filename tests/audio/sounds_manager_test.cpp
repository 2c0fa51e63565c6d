// The sound-effect player: waiting for the application root, the pool of sources (first
// idle source, reuse, dropping, delay, loop, stop), the cache, and the profile's switch.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "AudioFixture.h"
#include "audio/SoundsManager.h"
#include "shared/CommonFunctions.h"

namespace {

// Runs the sound-effect player on silent clips of known length, so a test can work out from the
// elapsed frame time which sources must be busy. The fixtures write the clips first, then build
// the engine over that folder, publish the application root and attach the player, which needs one
// frame to take its sources. Tests then request sounds by bare name, advance time and read the
// sources' state, the clip cache and the engine's log. Settings are put on the player before it is
// attached. A second fixture reaches the same player through game code instead of calling it
// directly.
class SoundsManagerTest : public ::testing::Test {
 protected:
  SoundsManagerTest() {
    folder.Write("sounds/short.wav", SilentWav(0.5f));
    folder.Write("sounds/long.wav", SilentWav(1.0f));
    audio = std::make_unique<AudioFixture>(folder);
  }

  // A player with `poolSize` sources, initialised (the root is published first).
  SoundsManager& Ready(int poolSize) {
    // The root goes first so that the single frame below is enough to initialise the player. The
    // user belongs to the fixture's application object; this pointer only borrows it.
    user = &audio->PublishRoot();
    auto made = std::make_unique<SoundsManager>();
    made->m_audioSourcesCount = poolSize;
    SoundsManager& sounds = audio->Attach(std::move(made));
    audio->Test().Frames(1, 0.25f);
    return sounds;
  }
  // Steps of 0.25 s are exact in binary, so a 0.5 s clip ends after exactly two frames with no
  // rounding drift.
  void Run(float seconds) { audio->Test().RunFor(seconds, 0.25f); }
  // Counts over the whole log since the engine was made, so a test that expects one new line
  // compares the count before and after.
  int LogLinesWith(const std::string& fragment) const {
    int n = 0;
    for (const auto& entry : audio->Test().LogLines().entries)
      n += entry.line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }

  // Declared before the engine so that it is destroyed after it: the clips' folder outlives its
  // reader.
  TempDir folder;
  std::unique_ptr<AudioFixture> audio;
  User* user = nullptr;
};

TEST_F(SoundsManagerTest, WaitsForTheApplicationRootThenTakesItsSources) {
  // Built by hand because Ready() publishes the root first, and here the player has to run without
  // one.
  auto made = std::make_unique<SoundsManager>();
  made->m_audioSourcesCount = 3;
  SoundsManager& sounds = audio->Attach(std::move(made));
  audio->Test().Frames(5);
  EXPECT_EQ(SoundsManager::Instance(), nullptr);
  EXPECT_FALSE(sounds.m_inited);
  EXPECT_TRUE(sounds.m_audioSourses.empty());

  audio->PublishRoot();
  audio->Test().Frames(1);
  EXPECT_EQ(SoundsManager::Instance(), &sounds);
  EXPECT_TRUE(sounds.m_inited);
  EXPECT_EQ(sounds.m_audioSourses.size(), 3u);

  audio->Test().Scene().Destroy(sounds.Owner());
  audio->Test().Frames(1);
  EXPECT_EQ(SoundsManager::Instance(), nullptr);
}

TEST_F(SoundsManagerTest, PlaysOnTheFirstIdleSourceAndDropsWhenAllAreBusy) {
  SoundsManager& sounds = Ready(2);
  engine::AudioSource* first = sounds.PlaySound("short", 0, false);
  engine::AudioSource* second = sounds.PlaySound("long", 0, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first, sounds.m_audioSourses[0]);
  EXPECT_EQ(second, sounds.m_audioSourses[1]);
  EXPECT_EQ(first->ClipPath(), "sounds/short");
  EXPECT_FALSE(first->Loop());
  EXPECT_FLOAT_EQ(first->Volume(), 1.0f);

  const char* const kAllBusy = "PlaySound: every audio source is busy, short is not played";
  const int busyBefore = LogLinesWith(kAllBusy);
  EXPECT_EQ(sounds.PlaySound("short", 0, false), nullptr);
  EXPECT_EQ(LogLinesWith(kAllBusy), busyBefore + 1);

  // The short sound has ended: its source is the first idle one again.
  Run(0.5f);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  // The long clip still has 0.5 s to run on the second source, so only the first can be chosen.
  EXPECT_EQ(sounds.PlaySound("long", 0, false), first);
  EXPECT_EQ(first->ClipPath(), "sounds/long");
  // Three sounds were played under two names; the repeated "long" added no entry.
  EXPECT_EQ(sounds.m_loadedAudioClips.size(), 2u);  // each name loaded once
}

TEST_F(SoundsManagerTest, DelayedSoundHoldsItsSourceUntilItHasPlayed) {
  SoundsManager& sounds = Ready(1);
  engine::AudioSource* source = sounds.PlaySound("short", 0.75f, false);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(sounds.PlaySound("short", 0, false), nullptr);  // waiting counts as busy
  // 0.75 s of delay plus 0.25 s of the 0.5 s clip; one more 0.25 s step reaches its end at 1.25 s.
  Run(1.0f);
  EXPECT_TRUE(source->IsPlaying());  // 0.25 s into the clip
  Run(0.25f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundsManagerTest, LoopedSoundsPlayUntilStopped) {
  SoundsManager& sounds = Ready(2);
  engine::AudioSource* looped = sounds.PlaySound("short", 0, true);
  engine::AudioSource* once = sounds.PlaySound("long", 0, false);
  ASSERT_NE(looped, nullptr);
  ASSERT_NE(once, nullptr);
  EXPECT_TRUE(looped->Loop());
  // Exactly the looped clip's length: without looping it would have stopped here, while the 1 s
  // clip is only halfway.
  Run(0.5f);  // several lengths of the looped clip would pass the same way
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_TRUE(once->IsPlaying());

  const char* const kStillLooping = "StopAllLoopedSounds: a looped sound was still playing";
  const int loopingBefore = LogLinesWith(kStillLooping);
  sounds.StopAllLoopedSounds();
  EXPECT_FALSE(looped->IsPlaying());
  // Stopping is selective: a sound started without looping plays on.
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_EQ(LogLinesWith(kStillLooping), loopingBefore + 1);
  Run(3.0f);
  EXPECT_FALSE(looped->IsPlaying());
}

TEST_F(SoundsManagerTest, MissingSoundIsLoggedAndTriedAgain) {
  SoundsManager& sounds = Ready(2);
  // The number of warnings must equal the number of attempts, so a remembered failure may not
  // silence the second request.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_EQ(sounds.PlaySound("no_such_sound", 0, false), nullptr);
    int found = 0;
    for (const auto& entry : audio->Test().LogLines().entries) {
      if (entry.line != "no_such_sound sound not found") continue;
      ++found;
      EXPECT_EQ(entry.level, engine::LogLevel::Warning) << "a missing sound is bad data met with silence";
    }
    EXPECT_EQ(found, attempt);
  }
  // Checked before the lookup below, because operator[] would insert a zero entry for a name that
  // is absent.
  ASSERT_EQ(sounds.m_loadedAudioClips.count("no_such_sound"), 1u);
  // A failed load is kept in the cache as a negative value.
  EXPECT_LT(sounds.m_loadedAudioClips["no_such_sound"], 0);
  for (engine::AudioSource* source : sounds.m_audioSourses) EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundsManagerTest, SwitchedOffSoundsStillTakeTheirTimeAtVolumeZero) {
  SoundsManager& sounds = Ready(1);
  user->DisableSound();
  engine::AudioSource* muted = sounds.PlaySound("short", 0, false);
  ASSERT_NE(muted, nullptr);
  EXPECT_FLOAT_EQ(muted->Volume(), 0.0f);
  // The pool has one source, so a null result shows that the muted sound occupies it for its full
  // 0.5 s.
  EXPECT_EQ(sounds.PlaySound("short", 0, false), nullptr);
  Run(0.5f);

  user->EnableSound();
  engine::AudioSource* heard = sounds.PlaySound("short", 0, false);
  ASSERT_EQ(heard, muted);
  // The same source was left at volume 0, so each play has to set the volume afresh.
  EXPECT_FLOAT_EQ(heard->Volume(), 1.0f);

  // Reaches a sound that is already playing, not just later ones.
  sounds.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(heard->Volume(), 0.25f);
}

TEST(SoundsManagerStoredTest, PoolSizeFromTheSceneStaysInRange) {
  const struct {
    const char* stored;
    // Negative sizes become 0, large ones stop at the maximum, and text that is no number leaves
    // 8.
    int expected;
  } cases[] = {{"4", 4}, {"0", 0}, {"-3", 0}, {"1000", SoundsManager::kMaxAudioSources}, {"many", 8}};
  for (const auto& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("behaviour");
    node.append_attribute("audio_sources") = c.stored;
    SoundsManager sounds;
    sounds.LoadStored(node);
    EXPECT_EQ(sounds.m_audioSourcesCount, c.expected) << c.stored;
  }
}

// The mix: a sound with a stored volume plays at it while sounds are on, others at full
// volume; a volume without a name or outside 0..1 is logged and left out.
TEST_F(SoundsManagerTest, StoredVolumesSetTheMix) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<behaviour audio_sources="2">
      <sound name="short" volume="0.6"/><sound name="long" volume="1.5"/><sound volume="0.5"/>
      <sound name="long" volume="-0.1"/></behaviour>)"));
  user = &audio->PublishRoot();
  auto made = std::make_unique<SoundsManager>();
  made->LoadStored(doc.child("behaviour"));
  // The three rejected entries are 1.5, the one without a name, and -0.1; only "short" keeps a
  // stored volume.
  EXPECT_EQ(LogLinesWith("SoundsManager: a sound volume"), 3);
  SoundsManager& sounds = audio->Attach(std::move(made));
  audio->Test().Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(sounds.SoundVolume("short"), 0.6f);
  EXPECT_FLOAT_EQ(sounds.SoundVolume("long"), 1.0f);

  engine::AudioSource* quieter = sounds.PlaySound("short", 0, false);
  ASSERT_NE(quieter, nullptr);
  EXPECT_FLOAT_EQ(quieter->Volume(), 0.6f);
  engine::AudioSource* full = sounds.PlaySound("long", 0, false);
  ASSERT_NE(full, nullptr);
  EXPECT_FLOAT_EQ(full->Volume(), 1.0f);
  // Lets both clips end, since the next call's result is used without a null check and needs an
  // idle source.
  Run(1.0f);
  user->DisableSound();
  EXPECT_FLOAT_EQ(sounds.PlaySound("short", 0, false)->Volume(), 0.0f) << "switched off is silent";
}

// The game's own callers: a button press and the running coin counter.
class SoundCallersTest : public ::testing::Test {
 protected:
  SoundCallersTest() {
    folder.Write("sounds/button_click.wav", SilentWav(0.1f));
    folder.Write("sounds/add_coins.wav", SilentWav(0.25f));
    audio = std::make_unique<AudioFixture>(folder);
    user = &audio->PublishRoot();
    sounds = &audio->Attach(std::make_unique<SoundsManager>());
    audio->Test().Frames(1);
  }
  int Playing(const std::string& path) const {
    int n = 0;
    // Each comparison adds 0 or 1, so several sources playing the same clip are counted
    // separately.
    for (engine::AudioSource* s : sounds->m_audioSourses) n += s->IsPlaying() && s->ClipPath() == path;
    return n;
  }

  TempDir folder;
  std::unique_ptr<AudioFixture> audio;
  User* user = nullptr;
  SoundsManager* sounds = nullptr;
};

TEST_F(SoundCallersTest, ButtonPressClicks) {
  CommonFunctions::PlayButtonPressAnim(audio->Test().Scene().CreateObject("button"));
  EXPECT_EQ(Playing("sounds/button_click"), 1);
}

TEST_F(SoundCallersTest, RunningCoinCounterChimesAtMostTwiceASecond) {
  user->AddCoins(1000);  // a three-second run
  int starts = 0;
  bool wasPlaying = false;
  // The fifth chime would fall at 2.08 s, just outside these 2 s, and the coin run is still going
  // when the loop ends.
  for (int frame = 0; frame < 100; ++frame) {  // 2 s of 0.02 s frames
    // The counter is advanced before the engine's frame, so a chime it requests is seen in the
    // same pass.
    user->Update(0.02f);
    audio->Test().Frames(1, 0.02f);
    const bool playing = Playing("sounds/add_coins") > 0;
    // Counts only changes from silent to playing. This works because the 0.25 s clip ends well
    // before the next chime, leaving a gap between them.
    starts += playing && !wasPlaying;
    wasPlaying = playing;
  }
  // At once, then each time more than 0.5 s has passed: 0, 0.52, 1.04, 1.56.
  EXPECT_EQ(starts, 4);
}

}  // namespace
