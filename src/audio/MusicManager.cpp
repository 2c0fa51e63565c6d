#include "audio/MusicManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/StoredAttributes.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/GameAudio.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

MusicManager* MusicManager::m_instance = nullptr;

MusicManager::~MusicManager() {
  if (m_instance == this) m_instance = nullptr;
  if (GameAudio::gMusic == this) GameAudio::gMusic = nullptr;
}

void MusicManager::LoadStored(const pugi::xml_node& node) {
  engine::ReadFloat(node, "volume", m_musicVolume);
  // Also false for NaN.
  if (!CommonFunctions::myassert(m_musicVolume >= 0 && m_musicVolume <= 1,
                                 "MusicManager: volume outside 0..1, using 1"))
    m_musicVolume = 1;
}

void MusicManager::Awake() {
  if (!m_ownSource) m_ownSource = std::make_unique<engine::AudioSource>(engine::Engine::Get().Audio());
}

void MusicManager::OnDestroy() {
  StopMusic();
  if (m_instance == this) m_instance = nullptr;
  if (GameAudio::gMusic == this) GameAudio::gMusic = nullptr;
}

void MusicManager::Update() {
  // Starts once the root is there.
  if (!Root<IProfileSource>()) return;
  const float dt = engine::Engine::Get().DeltaTime();

  if (!m_inited) {
    m_instance = this;
    GameAudio::gMusic = this;
    m_audioSourse = m_ownSource.get();
    ApplayUserDisabledMusic();
    // The player's setting holds from the first note: music switched off starts unheard.
    m_musicVolumeMult2 = m_needMusicVolumeMult2;
    UpdateMusicVolume();
    FindMusicFiles();
    m_inited = true;
    // The first track comes with the start screen; the pause is only between tracks.
    m_audioClipTime = -kPauseBetweenTracks;
  }

  if (m_musicVolumeMult != m_needMusicVolumeMult || m_musicVolumeMult2 != m_needMusicVolumeMult2) {
    // A zero change time would divide by zero: such a fade lands at once.
    const float fadeStep = m_musicVolumeChangeVolumeTime > 0 ? dt / m_musicVolumeChangeVolumeTime : 1.0f;
    m_musicVolumeMult = CommonFunctions::MoveFloat(m_musicVolumeMult, m_needMusicVolumeMult, fadeStep);
    m_musicVolumeMult2 = CommonFunctions::MoveFloat(m_musicVolumeMult2, m_needMusicVolumeMult2, dt);
    UpdateMusicVolume();
  }

  // Sound held back (a browser page before its first touch) is not heard yet: the track's
  // time runs only while it can be, so it is heard from its first note.
  if (!engine::Engine::Get().Audio().HeldBack()) m_audioClipTime -= dt;
  if (m_audioClipTime <= -kPauseBetweenTracks) PlayNextMusic();
}

void MusicManager::ApplayUserDisabledMusic() {
  const User* user = RootProfile();
  m_needMusicVolumeMult2 = user && user->m_musicDisabled ? 0.0f : 1.0f;
}

void MusicManager::UpdateMusicVolume() {
  if (m_audioSourse) m_audioSourse->SetVolume(m_musicVolume * m_musicVolumeMult2 * m_musicVolumeMult);
}

void MusicManager::StartMusic() { PlayNextMusic(); }

void MusicManager::StopMusic() {
  if (m_audioSourse) m_audioSourse->Stop();
}

void MusicManager::FindMusicFiles() {
  engine::Engine& engine = engine::Engine::Get();
  for (int n = 1; n <= kMaxThemes; ++n) {
    const std::string name = "music/theme_" + std::to_string(n);
    // The themes end at the first missing number: look before loading, so the end is not a warning.
    if (!engine.Resources().ResolveFile(name, {".ogg", ".wav"}) || engine.Audio().LoadClip(name) < 0) break;
    m_allMusicFileNames.push_back(name);
  }
}

void MusicManager::PlayNextMusic() {
  if (m_usedMusicFileNames.empty()) m_usedMusicFileNames = CommonFunctions::ShuffleList(m_allMusicFileNames);
  if (m_usedMusicFileNames.empty() || !m_audioSourse) {
    m_audioClipTime = 0;  // no music: look again after the next pause, harmlessly
    return;
  }

  // The first of a fresh pass may be the track just played; then the second goes first and
  // the skipped one stays in the pass.
  auto next = m_usedMusicFileNames.begin();
  if (*next == m_playedMusicFileName && m_usedMusicFileNames.size() > 1) ++next;
  const std::string name = *next;
  m_usedMusicFileNames.erase(next);

  m_audioSourse->SetClip(name);
  m_playedMusicFileName = name;
  m_audioClipTime = m_audioSourse->ClipLength();
  UpdateMusicVolume();
  m_audioSourse->Play();
  m_needMusicVolumeMult = 1;
  m_musicVolumeChangeVolumeTime = 5;
}
