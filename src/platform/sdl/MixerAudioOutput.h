#pragma once
// Sound through SDL_mixer: each source owns one mixer channel (the pool grows with the
// sources), clips are decoded whole into memory. A play after a delay waits in the output
// and starts in the Advance() of the frame at which the delay ends.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipCatalog.h"
#include "platform/audio/ScheduledPlay.h"
#include "platform/services/Services.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioOutput final : public IAudioOutput {
 public:
  // Opens the audio device; nothing when there is none (the caller then goes silent).
  // resources must outlive the output.
  static std::unique_ptr<MixerAudioOutput> Open(IResources& resources);
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  ClipId LoadClip(const std::string& resourcePath) override;
  // Resamples the decoded clip with SDL's audio stream: its samples, read as if recorded at
  // pitch times the device rate, played back at the device rate.
  ClipId LoadPitchedClip(const std::string& resourcePath, float pitch) override;
  float ClipLength(ClipId clip) override;
  SourceId CreateSource() override;
  void Play(SourceId source, ClipId clip, float volume, bool loop, float delay) override;
  void Stop(SourceId source) override;
  void SetVolume(SourceId source, float volume) override;
  void SetLoop(SourceId source, bool loop) override;
  bool IsPlaying(SourceId source) override;
  void Advance(float dt) override;
  bool HeldBack() override { return heldBack && heldBack(); }
  // Whether the platform holds the sound back (a browser page's audio before its first touch);
  // none: never.
  std::function<bool()> heldBack;

  // What each source plays, for the page's tests: the clip's resource path ("" before any
  // play), whether it plays (or waits out its delay), its volume, and how many seconds of it
  // the device has taken since it started (what was mixed, not what the game's clock says).
  struct SourceState {
    std::string clip;
    bool playing = false;
    float volume = 0;
    float played = 0;
  };
  std::vector<SourceState> Sources();

 private:
  MixerAudioOutput(IResources& resources, bool startedAudio) : m_resources(resources), m_startedAudio(startedAudio) {}
  bool ValidSource(SourceId source) const { return source >= 0 && source < static_cast<SourceId>(m_sources.size()); }
  Mix_Chunk* Chunk(ClipId clip) const;
  Mix_Chunk* Resampled(const Mix_Chunk& chunk, float pitch) const;
  std::optional<Mix_Chunk*> Decode(const std::string& resourcePath) const;
  void Start(SourceId source);

  IResources& m_resources;
  bool m_startedAudio;
  int m_frequency = 0, m_channels = 0, m_bytesPerFrame = 0;
  unsigned short m_format = 0;
  ClipCatalog<Mix_Chunk*> m_clips;
  std::vector<ScheduledPlay> m_sources;  // index = mixer channel
  // Bytes of each channel's clip mixed since it started; counted where the device takes them
  // (its own thread on a desktop). A deque: the counters keep their addresses as sources come.
  std::deque<std::atomic<std::uint64_t>> m_mixedBytes;
};

// The mixer when a device opens, else the silent output (with a log line saying so).
std::unique_ptr<IAudioOutput> OpenAudioOutput(IResources& resources, bool wantDevice = true);

}  // namespace engine
