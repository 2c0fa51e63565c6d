// The letter clicks climb: each letter added to the word clicks a step higher, a letter taken
// off clicks one step down, and the next word starts at the bottom again.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "audio/SoundsManager.h"
#include "gameplay/LetterTapPitch.h"
#include "gameplay/LevelScreenFixture.h"

namespace {

// The pitches of the letter clicks that start during one frame of the screen.
std::vector<float> TapsDuring(const std::function<void()>& frame) {
  const std::vector<engine::AudioSource*>& pool = SoundsManager::Instance()->m_audioSourses;
  std::map<const engine::AudioSource*, std::pair<bool, float>> before;
  for (const engine::AudioSource* source : pool) before[source] = {source->IsPlaying(), source->ClipPitch()};
  frame();
  std::vector<float> started;
  for (const engine::AudioSource* source : pool) {
    if (!source->IsPlaying() || source->ClipPath() != "sounds/letters_tap") continue;
    const auto& [wasPlaying, pitch] = before[source];
    if (!wasPlaying || pitch != source->ClipPitch()) started.push_back(source->ClipPitch());
  }
  return started;
}

using Taps = std::vector<float>;

TEST(LetterPitch, EachLetterClicksAStepHigherAndTheNextWordStartsLow) {
  LevelScreen screen(2);
  const std::vector<Cell*> c = screen.CellsOf("корт");
  ASSERT_EQ(c.size(), 4u);
  const auto p = LetterTapPitch::Pitch;

  EXPECT_EQ(TapsDuring([&] { screen.Press(c[0]); }), Taps{1.0f});
  EXPECT_EQ(TapsDuring([&] { screen.MoveTo(c[1]); }), Taps{p(2)});
  EXPECT_EQ(TapsDuring([&] { screen.MoveTo(c[2]); }), Taps{p(3)});
  EXPECT_EQ(TapsDuring([&] { screen.MoveTo(c[3]); }), Taps{p(4)});
  EXPECT_LT(p(1), p(2));
  EXPECT_LT(p(3), p(4));
  // Back onto the third letter: one step down; then onto the first: down step by step.
  EXPECT_EQ(TapsDuring([&] { screen.MoveTo(c[2]); }), Taps{p(3)});
  Taps down = TapsDuring([&] { screen.MoveTo(c[0]); });
  std::sort(down.begin(), down.end());
  EXPECT_EQ(down, (Taps{p(1), p(2)}));

  screen.Release();
  screen.RunFor(0.5f);
  EXPECT_EQ(TapsDuring([&] { screen.Press(c[3]); }), Taps{1.0f}) << "a new word starts low";
  EXPECT_EQ(TapsDuring([&] { screen.MoveTo(c[1]); }), Taps{p(2)});
}

TEST(LetterPitch, TheScaleClimbsAndThenStays) {
  // A major scale: whole, whole, half, whole, whole, whole, half steps.
  const int expected[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 16, 16};
  for (int letters = 1; letters <= 12; ++letters)
    EXPECT_EQ(LetterTapPitch::Semitones(letters), expected[letters - 1]) << letters;
  EXPECT_EQ(LetterTapPitch::Semitones(0), 0);
  EXPECT_NEAR(LetterTapPitch::Pitch(8), 2.0f, 1e-6f) << "eight letters: an octave up";
}

}  // namespace
