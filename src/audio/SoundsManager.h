#pragma once
// Short sound effects by name ("button_click", "word_opened", ...), loaded on first use
// from "sounds/" + name and played on the first idle source of a fixed pool. With the
// player's sound switch off a sound still plays, at volume 0, so timing never changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "shared/GameAudio.h"

class SoundsManager : public engine::Behaviour, public ISoundEffects {
 public:
  // The pool is never larger than this, whatever the scene stores.
  static constexpr int kMaxAudioSources = 32;

  SoundsManager() = default;
  ~SoundsManager() override;

  // The initialised player; nullptr before its first frame after gGameApp is set.
  static SoundsManager* Instance() { return m_instance; }

  // Sources of this object (stored as "audio_sources"); made when the object wakes.
  int m_audioSourcesCount = 8;
  // The level of each sound that is not played at full volume (stored as
  // <sound name="letters_tap" volume="0.6"/>, 0 to 1): the mix of effects and music.
  std::map<std::string, float> m_soundVolumes;
  // The pool, filled at initialisation from this object's sources.
  std::vector<engine::AudioSource*> m_audioSourses;
  bool m_inited = false;
  // Clip per sound name; -1 when loading failed (tried again on the next request).
  std::map<std::string, engine::IAudioOutput::ClipId> m_loadedAudioClips;

  void LoadStored(const pugi::xml_node& node) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SoundsManager"; }

  // Plays "sounds/" + soundName on the first idle source, after delay seconds when > 0; with a
  // pitch other than 1, that many times as fast (higher and shorter). Returns the source used,
  // or nullptr when the sound is missing or every source is busy.
  engine::AudioSource* PlaySound(const std::string& soundName, float delay, bool needLoop, float pitch = 1);
  void PlaySoundEffect(const std::string& soundName, float delay, bool needLoop) override {
    PlaySound(soundName, delay, needLoop);
  }
  void SetVolume(float volumeValue);
  // The level a sound plays at when sounds are on: its stored volume, else 1.
  float SoundVolume(const std::string& soundName) const;
  void StopAllLoopedSounds();

 private:
  static SoundsManager* m_instance;
  std::vector<std::unique_ptr<engine::AudioSource>> m_ownSources;
};
