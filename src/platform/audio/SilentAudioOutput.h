#pragma once
// An audio output without a device: nothing is heard, but clips have their real lengths
// (read from the files) and sources play, wait and end on the engine's frame time, so a
// headless run or a test sees the same IsPlaying as a player would.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipCatalog.h"
#include "platform/audio/ScheduledPlay.h"
#include "platform/services/Services.h"

namespace engine {

class SilentAudioOutput final : public IAudioOutput {
 public:
  // resources must outlive the output (both belong to the engine).
  explicit SilentAudioOutput(IResources& resources) : m_resources(resources) {}

  ClipId LoadClip(const std::string& resourcePath) override;
  ClipId LoadPitchedClip(const std::string& resourcePath, float pitch) override;
  float ClipLength(ClipId clip) override;
  SourceId CreateSource() override;
  void Play(SourceId source, ClipId clip, float volume, bool loop, float delay) override;
  void Stop(SourceId source) override;
  void SetVolume(SourceId source, float volume) override;
  void SetLoop(SourceId source, bool loop) override;
  bool IsPlaying(SourceId source) override;
  void Advance(float dt) override;
  bool HeldBack() override { return m_heldBack; }
  // Holds the sound back as a browser page does before its first touch: sources keep their place.
  void HoldBack(bool held) { m_heldBack = held; }

  // What a source is playing now (-1: nothing); its volume; the pitch a clip was made at. For tests.
  ClipId PlayingClip(SourceId source) const;
  float Volume(SourceId source) const;
  float ClipPitch(ClipId clip) const;

 private:
  struct Source {
    ScheduledPlay next;
    bool sounding = false;
    float position = 0;  // seconds into the clip
  };
  Source* Find(SourceId source);
  const Source* Find(SourceId source) const;

  // A clip as the silent output knows it: its length in seconds and the pitch it was made at.
  struct Clip {
    float length = 0;
    float pitch = 1;
  };
  std::optional<Clip> Read(const std::string& resourcePath) const;

  IResources& m_resources;
  ClipCatalog<Clip> m_clips;
  std::vector<Source> m_sources;
  bool m_heldBack = false;
};

}  // namespace engine
