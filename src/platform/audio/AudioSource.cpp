/*
 * Keeps a voice's clip, loop flag and volume and passes all three to the output on each play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace engine {

// Does not touch what is already playing: the new clip is heard from the next Play or PlayDelayed.
void AudioSource::SetClip(const std::string& resourcePath, float pitch) {
  m_clipPath = resourcePath;
  m_pitch = pitch;
  if (resourcePath.empty())
    m_clip = -1;
  else
    m_clip = pitch == 1 ? m_output->LoadClip(resourcePath) : m_output->LoadPitchedClip(resourcePath, pitch);
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  m_output->SetLoop(m_source, loop);
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  m_output->SetVolume(m_source, m_volume);
}

void AudioSource::PlayDelayed(float seconds) { m_output->Play(m_source, m_clip, m_volume, m_loop, seconds); }

}  // namespace engine
