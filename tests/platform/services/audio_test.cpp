// Audio without and with a device: clip lengths from file headers, the silent output's
// timing under a fixed frame time, delayed plays, and the game-facing AudioSource.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "AudioTestFiles.h"
#include "ServiceTestFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipFileLength.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/sdl/MixerAudioOutput.h"
#include "platform/services/FileResources.h"

using namespace engine;

namespace {

// Feeds built headers to the length reader and compares seconds, then checks that a file that
// cannot be opened gives 0.
TEST(ClipFileLengthTest, ReadsLengthsFromHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    float seconds;
  };
  // Worked lengths: 4000 frames / 8000 Hz = 0.5 s; the 3-byte extra chunk is padded to 4, so
  // "data" is found only if the padding is skipped; the 0xFFFFFFFF size has to give way to the
  // bytes present, 2000 / 8000 = 0.25 s; Vorbis divides the last granule, 88200 / 44100 = 2 s;
  // Opus takes off the pre-skip first, (48312 - 312) / 48000 = 1 s. The chunkless WAV passes its
  // length of 16 because its text holds zero bytes.
  const Case cases[] = {
      {"mono WAV", WavBytes(8000, 1, 4000), 0.5f},
      {"stereo WAV with an odd extra chunk", WavBytes(44100, 2, 22050, "abc"), 0.5f},
      {"streamed WAV with an unset size", WavBytes(8000, 1, 2000, "", 0xFFFFFFFFu), 0.25f},
      {"Ogg Vorbis", VorbisBytes(44100, 88200), 2.0f},
      {"Ogg Opus less its pre-skip", OpusBytes(312, 48000 + 312), 1.0f},
      {"unknown bytes are estimated from their size", std::string(32000, 'x'), 32000 / kEstimatedBytesPerSecond},
      {"a WAV without its format chunk is estimated", std::string("RIFF\x08\0\0\0WAVEdata", 16),
       16 / kEstimatedBytesPerSecond},
      {"nothing", "", 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ClipLengthFromBytes(c.bytes), c.seconds, 1e-5f) << c.what;
  EXPECT_EQ(ReadClipFileLength("/no/such/file.wav"), 0.0f);
}

TEST(ClipFileLengthTest, CutOffFilesNeverReadPastTheirEnd) {
  for (const std::string& whole : {WavBytes(8000, 1, 40, "odd"), VorbisBytes(44100, 88200), OpusBytes(312, 960)}) {
    // Tries each prefix, from empty to the whole file, so the cut falls inside every header field
    // once.
    for (std::size_t size = 0; size <= whole.size(); ++size) {
      const float seconds = ClipLengthFromBytes(std::string_view(whole).substr(0, size));
      // NaN fails the first comparison and infinity the second, so a length computed from half a
      // header is caught too.
      ASSERT_TRUE(seconds >= 0 && seconds < 1e6f) << size;
    }
  }
}

// Runs the silent output on three small files. Time moves only through Frames, so the tests count
// frames and do not wait for real playback.
class AudioOutputTest : public TempFolderTest {
 protected:
  void SetUp() override {
    // The base must run first: it sets the folder that WriteFile and FileResources use.
    TempFolderTest::SetUp();
    WriteFile("sounds/tap.wav", WavBytes(8000, 1, 4000));       // 0.5 s
    WriteFile("music/theme_1.ogg", VorbisBytes(44100, 88200));  // 2 s
    WriteFile("music/theme_1.wav", WavBytes(8000, 1, 800));     // shadowed by the .ogg
    resources = std::make_unique<FileResources>(folder.string());
    audio = std::make_unique<SilentAudioOutput>(*resources);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) audio->Advance(kDt);
  }
  static constexpr float kDt = 0.1f;
  std::unique_ptr<FileResources> resources;  // the folder is known only in SetUp
  // Declared after resources and so destroyed before it, because the output is built on a
  // reference to it.
  std::unique_ptr<SilentAudioOutput> audio;
};

TEST_F(AudioOutputTest, ClipsAreFoundOggFirstAndLoadedOnce) {
  const auto tap = audio->LoadClip("sounds/tap");
  const auto theme = audio->LoadClip("music/theme_1");
  EXPECT_EQ(audio->LoadClip("sounds/tap"), tap);
  EXPECT_NEAR(audio->ClipLength(tap), 0.5f, 1e-6f);
  // The .wav of the same name lasts 800 / 8000 = 0.1 s, so the length tells which file was picked.
  EXPECT_NEAR(audio->ClipLength(theme), 2.0f, 1e-6f) << "the .ogg wins over the .wav";
  EXPECT_EQ(audio->LoadClip("sounds/missing"), -1);
  // The id of a failed load can be passed on: it has length 0.
  EXPECT_EQ(audio->ClipLength(-1), 0.0f);
  EXPECT_TRUE(log.lines.Contains("sounds/missing"));
}

TEST_F(AudioOutputTest, PlayingFollowsTheClipLengthFrameByFrame) {
  const auto source = audio->CreateSource();
  audio->Play(source, audio->LoadClip("sounds/tap"), 0.8f, false, 0);
  EXPECT_TRUE(audio->IsPlaying(source));
  Frames(4);
  EXPECT_TRUE(audio->IsPlaying(source)) << "0.4 s of 0.5 s";
  // The fifth frame brings the total to 0.5 s, the clip's full length.
  Frames(1);
  EXPECT_FALSE(audio->IsPlaying(source));

  // Playing again starts over; a missing clip plays nothing.
  audio->Play(source, audio->LoadClip("sounds/tap"), 1, false, 0);
  Frames(3);
  // Without a restart the 3 + 4 frames would make 0.7 s and the clip would be over; counted from
  // here it has played 0.4 s.
  audio->Play(source, audio->LoadClip("sounds/tap"), 1, false, 0);
  Frames(4);
  EXPECT_TRUE(audio->IsPlaying(source));
  // Playing the missing clip also ends the one that was still sounding.
  audio->Play(source, -1, 1, false, 0);
  EXPECT_FALSE(audio->IsPlaying(source));
}

TEST_F(AudioOutputTest, DelayedPlayWaitsThenPlaysItsFullLength) {
  const auto source = audio->CreateSource();
  const auto tap = audio->LoadClip("sounds/tap");
  // 0.3 s of waiting and 0.5 s of sound end on the eighth frame: silent for two, sounding from the
  // third, over five frames later.
  audio->Play(source, tap, 1, false, 0.3f);
  EXPECT_TRUE(audio->IsPlaying(source)) << "waiting counts as playing";
  Frames(2);
  EXPECT_EQ(audio->PlayingClip(source), -1) << "not sounding before its delay";
  Frames(1);
  EXPECT_EQ(audio->PlayingClip(source), tap);
  Frames(4);
  EXPECT_TRUE(audio->IsPlaying(source)) << "0.4 s into the clip";
  Frames(1);
  EXPECT_FALSE(audio->IsPlaying(source));

  audio->Play(source, tap, 1, false, 5.0f);
  audio->Stop(source);
  // 60 frames are 6 s, past the 5 s delay, so a wait that survived Stop would have started by now.
  Frames(60);
  EXPECT_FALSE(audio->IsPlaying(source)) << "a stopped wait never starts";
}

TEST_F(AudioOutputTest, LoopingPlaysUntilStoppedAndSourcesAreIndependent) {
  const auto music = audio->CreateSource();
  const auto effect = audio->CreateSource();
  audio->Play(music, audio->LoadClip("music/theme_1"), 1, true, 0);
  audio->Play(effect, audio->LoadClip("sounds/tap"), 1, false, 0);
  // 10 s is five passes of the 2 s theme, while the 0.5 s effect ends long before.
  Frames(100);
  EXPECT_TRUE(audio->IsPlaying(music));
  EXPECT_FALSE(audio->IsPlaying(effect));
  audio->SetLoop(music, false);  // ends at the end of the current pass
  // 20 frames are 2 s, one full pass, enough to reach the end from wherever the theme stood.
  Frames(20);
  EXPECT_FALSE(audio->IsPlaying(music));
  // Volumes are held to the range 0 to 1: 3 becomes 1 here, and -2 becomes 0 in the AudioSource
  // test.
  audio->SetVolume(effect, 3);
  EXPECT_EQ(audio->Volume(effect), 1.0f);
  EXPECT_FALSE(audio->IsPlaying(42)) << "an unknown source is silent";
}

TEST_F(AudioOutputTest, AudioSourceDrivesItsOwnVoice) {
  AudioSource first(*audio), second(*audio);
  first.SetClip("sounds/tap");
  EXPECT_TRUE(first.HasClip());
  EXPECT_NEAR(first.ClipLength(), 0.5f, 1e-6f);
  first.SetVolume(-2);
  EXPECT_EQ(first.Volume(), 0.0f);
  first.PlayDelayed(0.2f);
  second.Play();  // no clip: nothing
  EXPECT_TRUE(first.IsPlaying());
  EXPECT_FALSE(second.IsPlaying());
  // The delay of 0.2 s and the 0.5 s clip add up to 0.7 s: still playing after six frames, done
  // after seven.
  Frames(6);
  EXPECT_TRUE(first.IsPlaying());
  Frames(1);
  EXPECT_FALSE(first.IsPlaying());
  first.SetLoop(true);
  first.Play();
  // 3 s is six times the clip's length, so only the loop can keep it playing.
  Frames(30);
  EXPECT_TRUE(first.IsPlaying());
  first.Stop();
  EXPECT_FALSE(first.IsPlaying());
  // An empty name takes the clip away again.
  first.SetClip("");
  EXPECT_FALSE(first.HasClip());
}

TEST_F(AudioOutputTest, MixerOnTheDummyDriverSchedulesAndStops) {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = MixerAudioOutput::Open(*resources);
  if (!mixer) GTEST_SKIP() << "no audio driver";
  const auto tap = mixer->LoadClip("sounds/tap");
  ASSERT_GE(tap, 0);
  EXPECT_NEAR(mixer->ClipLength(tap), 0.5f, 0.01f);
  EXPECT_EQ(mixer->LoadClip("sounds/missing"), -1);
  const auto a = mixer->CreateSource();
  const auto b = mixer->CreateSource();
  EXPECT_NE(a, b);
  // The 0.25 s delay falls between the two Advance calls, at 0.2 s and 0.3 s. Looping keeps the
  // later check from depending on how long the clip lasts.
  mixer->Play(a, tap, 0.5f, true, 0.25f);
  EXPECT_TRUE(mixer->IsPlaying(a));
  mixer->Advance(0.2f);
  mixer->Advance(0.1f);
  EXPECT_TRUE(mixer->IsPlaying(a)) << "a started loop keeps playing";
  EXPECT_FALSE(mixer->IsPlaying(b));
  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsPlaying(a));
}

// A pitched clip is made once per pitch from the clip's samples: higher and as much shorter.
TEST_F(AudioOutputTest, PitchedClipsAreShorterByTheirPitchAndMadeOnce) {
  const auto tap = audio->LoadClip("sounds/tap");
  // Pitch 1 gives back the plain clip's id, not a second copy.
  EXPECT_EQ(audio->LoadPitchedClip("sounds/tap", 1), tap);
  const auto up = audio->LoadPitchedClip("sounds/tap", 2);
  ASSERT_GE(up, 0);
  EXPECT_NE(up, tap);
  EXPECT_EQ(audio->LoadPitchedClip("sounds/tap", 2), up);
  EXPECT_NEAR(audio->ClipLength(up), 0.25f, 1e-6f);
  EXPECT_EQ(audio->ClipPitch(up), 2.0f);
  EXPECT_EQ(audio->LoadPitchedClip("sounds/missing", 2), -1);
  // Nonsense pitches are logged and kept playable.
  EXPECT_EQ(audio->ClipPitch(audio->LoadPitchedClip("sounds/tap", 1000)), IAudioOutput::kMaxPitch);
  // NaN cannot be clamped to a range, so it falls back to the unpitched clip.
  EXPECT_EQ(audio->LoadPitchedClip("sounds/tap", std::nanf("")), tap);
  EXPECT_TRUE(log.lines.Contains("clamped"));

  AudioSource source(*audio);
  source.SetClip("sounds/tap", 2);
  source.Play();
  // The pitched clip lasts 0.5 / 2 = 0.25 s: two frames reach 0.2 s, the third passes the end.
  Frames(2);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying()) << "a quarter of a second at twice the speed";
}

TEST_F(AudioOutputTest, MixerResamplesAPitchedClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = MixerAudioOutput::Open(*resources);
  if (!mixer) GTEST_SKIP() << "no audio driver";
  const auto tap = mixer->LoadClip("sounds/tap");
  const auto up = mixer->LoadPitchedClip("sounds/tap", 1.5f);
  ASSERT_GE(up, 0);
  EXPECT_NE(up, tap);
  EXPECT_EQ(mixer->LoadPitchedClip("sounds/tap", 1.5f), up);
  // 0.5 s at pitch 1.5 is about 0.333 s; the 1 ms tolerance would show a lost tail.
  EXPECT_NEAR(mixer->ClipLength(up), mixer->ClipLength(tap) / 1.5f, 0.001f) << "the whole clip, its end included";
  const auto source = mixer->CreateSource();
  mixer->Play(source, up, 1, false, 0);
  EXPECT_TRUE(mixer->IsPlaying(source));
  mixer->Stop(source);
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameGoesSilent) {
  auto output = OpenAudioOutput(*resources, false);
  // The cast gives null for another output type, so this checks which class was made and not just
  // that there is one.
  ASSERT_NE(dynamic_cast<SilentAudioOutput*>(output.get()), nullptr);
}

}  // namespace
