#pragma once
// The click of each letter of the word being spelled climbs a major scale: the first letter
// at the sound's own pitch, each further one a step higher, and a letter taken off again one
// step down. A new word starts at the bottom again. The scale stops climbing at
// kHighestStep, so long words do not squeak.
#include <algorithm>
#include <cmath>

namespace LetterTapPitch {

constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11};  // semitones of the major scale
constexpr int kHighestStep = 9;                   // the tenth letter: an octave and a third up

// Semitones above the sound for the click of a word that now has `letters` letters.
constexpr int Semitones(int letters) {
  const int step = std::clamp(letters - 1, 0, kHighestStep);
  return 12 * (step / 7) + kScale[step % 7];
}

// The playback speed that gives those semitones.
inline float Pitch(int letters) { return std::exp2(static_cast<float>(Semitones(letters)) / 12.0f); }

}  // namespace LetterTapPitch
