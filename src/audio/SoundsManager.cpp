/*
 * Plays short effects on a pool of audio sources that this object owns. Loading reads the pool
 * size and the volumes, waking creates the sources, and the first update with a profile source
 * present publishes the object through m_instance and GameAudio::gSounds and fills m_audioSourses.
 * Until that update the list is empty, so PlaySound finds no idle source and returns nullptr.
 */
#include "audio/SoundsManager.h"

#include <algorithm>
#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/StoredAttributes.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/GameAudio.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

SoundsManager* SoundsManager::m_instance = nullptr;

SoundsManager::~SoundsManager() {
  if (m_instance == this) m_instance = nullptr;
  if (GameAudio::gSounds == this) GameAudio::gSounds = nullptr;
}

void SoundsManager::LoadStored(const pugi::xml_node& node) {
  engine::ReadInt(node, "audio_sources", m_audioSourcesCount);
  const bool sane = m_audioSourcesCount >= 0 && m_audioSourcesCount <= kMaxAudioSources;
  CommonFunctions::myassert(sane, "SoundsManager: audio_sources out of range, clamped");
  // Runs whatever the check above found: a stored 40 becomes 32, and -1 becomes 0, which leaves an
  // empty pool.
  m_audioSourcesCount = std::clamp(m_audioSourcesCount, 0, kMaxAudioSources);
  for (const pugi::xml_node sound : node.children("sound")) {
    std::string name;
    float volume = 1;
    engine::ReadString(sound, "name", name);
    engine::ReadFloat(sound, "volume", volume);
    // The volume test is also false for NaN.
    if (CommonFunctions::myassert(!name.empty() && volume >= 0 && volume <= 1,
                                  "SoundsManager: a sound volume without a name or outside 0..1 is skipped"))
      m_soundVolumes[name] = volume;
  }
}

float SoundsManager::SoundVolume(const std::string& soundName) const {
  const auto found = m_soundVolumes.find(soundName);
  return found == m_soundVolumes.end() ? 1.0f : found->second;
}

void SoundsManager::Awake() {
  engine::IAudioOutput& output = engine::Engine::Get().Audio();
  const int count = std::clamp(m_audioSourcesCount, 0, kMaxAudioSources);
  // Counting from the current size means a second wake adds only missing sources, not another full
  // set.
  for (int i = static_cast<int>(m_ownSources.size()); i < count; ++i)
    m_ownSources.push_back(std::make_unique<engine::AudioSource>(output));
}

void SoundsManager::Update() {
  // m_inited keeps later frames from appending the same pointers to m_audioSourses again.
  if (!Root<IProfileSource>() || m_inited) return;
  m_instance = this;
  GameAudio::gSounds = this;
  for (const auto& source : m_ownSources) m_audioSourses.push_back(source.get());
  m_inited = true;
}

void SoundsManager::OnDestroy() {
  for (engine::AudioSource* source : m_audioSourses) source->Stop();
  // Cleared only while they still point here, so another instance that has taken over stays
  // registered.
  if (m_instance == this) m_instance = nullptr;
  if (GameAudio::gSounds == this) GameAudio::gSounds = nullptr;
}

engine::AudioSource* SoundsManager::PlaySound(const std::string& soundName, float delay, bool needLoop, float pitch) {
  const std::string path = "sounds/" + soundName;
  auto cached = m_loadedAudioClips.find(soundName);
  // insert_or_assign replaces a remembered failure; a plain insert would keep the old negative id.
  if (cached == m_loadedAudioClips.end() || cached->second < 0)
    cached = m_loadedAudioClips.insert_or_assign(soundName, engine::Engine::Get().Audio().LoadClip(path)).first;
  if (cached->second < 0) {
    engine::LogWarning(soundName + " sound not found");
    return nullptr;
  }

  // A playing source is never taken over: with 8 sources all playing, a ninth sound is dropped.
  const auto idle = std::find_if(m_audioSourses.begin(), m_audioSourses.end(),
                                 [](const engine::AudioSource* source) { return !source->IsPlaying(); });
  if (!CommonFunctions::myassert(idle != m_audioSourses.end(),
                                 "PlaySound: every audio source is busy, " + soundName + " is not played"))
    return nullptr;

  engine::AudioSource* source = *idle;
  const User* user = RootProfile();
  source->SetClip(path, pitch);
  source->SetLoop(needLoop);
  // Set on every play because sources are reused with the last sound's volume. The switch is read
  // only here, so changing it does not touch a sound already playing.
  source->SetVolume(user && user->m_soundDisabled ? 0.0f : SoundVolume(soundName));
  if (delay > 0)
    source->PlayDelayed(delay);
  else
    source->Play();
  return source;
}

// Overrides the per-sound levels of the whole pool until PlaySound sets a source's volume again.
void SoundsManager::SetVolume(float volumeValue) {
  for (engine::AudioSource* source : m_audioSourses) source->SetVolume(volumeValue);
}

void SoundsManager::StopAllLoopedSounds() {
  for (engine::AudioSource* source : m_audioSourses) {
    if (source->IsPlaying() && source->Loop()) {
      CommonFunctions::myassert(false, "StopAllLoopedSounds: a looped sound was still playing");
      source->Stop();
    }
  }
}
