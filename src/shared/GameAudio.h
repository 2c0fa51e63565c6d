#pragma once
// Sound effects and music as the code below the audio folder reaches them (the button press
// animation, the profile's coin counter and music switch). The players register themselves
// here while they are initialised; before that, and without them, nothing plays.
#include <string>

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  virtual void PlaySoundEffect(const std::string& soundName, float delay, bool needLoop) = 0;
};

class IMusicSwitch {
 public:
  virtual ~IMusicSwitch() = default;
  // Follows the player's music switch (plays or silences the music).
  virtual void ApplayUserDisabledMusic() = 0;
};

class GameAudio {
 public:
  GameAudio() = delete;

  static ISoundEffects* gSounds;
  static IMusicSwitch* gMusic;

  static void PlaySound(const std::string& soundName) {
    if (gSounds) gSounds->PlaySoundEffect(soundName, 0, false);
  }
  static void ApplayUserDisabledMusic() {
    if (gMusic) gMusic->ApplayUserDisabledMusic();
  }
};
