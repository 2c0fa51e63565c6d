#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetClip(const std::string& resourcePath) {
  m_clipPath = resourcePath;
  m_clip = resourcePath.empty() ? -1 : m_output->LoadClip(resourcePath);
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
