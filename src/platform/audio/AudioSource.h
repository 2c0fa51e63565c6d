#pragma once
// One playing voice for the game's sound and music players: a clip (by resource path),
// loop and volume, played now or after a delay. Holds one source of an audio output.
#include <string>

#include "platform/audio/AudioOutput.h"

namespace engine {

class AudioSource {
 public:
  // output must outlive the source.
  explicit AudioSource(IAudioOutput& output) : m_output(&output), m_source(output.CreateSource()) {}

  // Loads the clip at once ("sounds/coin"); "" clears it. With a pitch other than 1 the clip
  // plays that many times as fast, higher and shorter (IAudioOutput::LoadPitchedClip).
  void SetClip(const std::string& resourcePath, float pitch = 1);
  const std::string& ClipPath() const { return m_clipPath; }
  float ClipPitch() const { return m_pitch; }
  // Seconds; 0 without a clip.
  float ClipLength() const { return m_output->ClipLength(m_clip); }
  bool HasClip() const { return m_clip >= 0; }

  void SetLoop(bool loop);
  bool Loop() const { return m_loop; }
  // 0 to 1; applies to what is playing too.
  void SetVolume(float volume);
  float Volume() const { return m_volume; }

  void Play() { PlayDelayed(0); }
  // Starts the clip after seconds, replacing what the source played.
  void PlayDelayed(float seconds);
  void Stop() { m_output->Stop(m_source); }
  // Playing, or waiting to start.
  bool IsPlaying() const { return m_output->IsPlaying(m_source); }

 private:
  IAudioOutput* m_output;
  IAudioOutput::SourceId m_source;
  IAudioOutput::ClipId m_clip = -1;
  std::string m_clipPath;
  float m_pitch = 1;
  bool m_loop = false;
  float m_volume = 1;
};

}  // namespace engine
