#pragma once
// Background music: every track "music/theme_1", "music/theme_2", ... in a shuffled order,
// reshuffled when used up and never the same track twice in a row, with five seconds of
// silence before the first track and between tracks. The volume is the product of a switch
// multiplier (follows the player's music setting, about one second to change) and a slower
// fade multiplier, over the music's level set in the scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "shared/GameAudio.h"

class MusicManager : public engine::Behaviour, public IMusicSwitch {
 public:
  // Silence before the first track and after each one.
  static constexpr float kPauseBetweenTracks = 5.0f;
  // Track numbers tried when looking for the themes.
  static constexpr int kMaxThemes = 99;

  MusicManager() = default;
  ~MusicManager() override;

  // The initialised player; nullptr before its first frame after gGameApp is set.
  static MusicManager* Instance() { return m_instance; }

  std::string m_playedMusicFileName;
  std::vector<std::string> m_allMusicFileNames;
  // The rest of the current shuffled pass, next first.
  std::vector<std::string> m_usedMusicFileNames;
  // Time left of the current track; negative during the pause after it.
  float m_audioClipTime = 0;
  float m_needMusicVolumeMult2 = 1;  // switch target: 0 with music off
  float m_musicVolumeMult2 = 1;
  float m_needMusicVolumeMult = 1;  // fade target
  float m_musicVolumeMult = 1;
  float m_musicVolumeChangeVolumeTime = 5;  // seconds for a full change of the fade multiplier
  // The music's level under the sound effects (stored as "volume", 0 to 1): the switch and
  // fade multipliers scale this, so effects stand well above the music.
  float m_musicVolume = 1;
  engine::AudioSource* m_audioSourse = nullptr;
  bool m_inited = false;

  void LoadStored(const pugi::xml_node& node) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "MusicManager"; }

  // The switch target from the profile: 0 when music is switched off, else 1.
  void ApplayUserDisabledMusic() override;
  void UpdateMusicVolume();
  void StartMusic();
  void StopMusic();

 private:
  void FindMusicFiles();
  void PlayNextMusic();

  static MusicManager* m_instance;
  std::unique_ptr<engine::AudioSource> m_ownSource;
};
