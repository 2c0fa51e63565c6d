#pragma once
// Audio playback: clips loaded by resource path ("sounds/coin", "music/theme_1") and
// sources that play them. A source maps onto one mixer channel.
#include <string>

namespace engine {

class IAudioOutput {
 public:
  using ClipId = int;    // -1: no clip
  using SourceId = int;  // -1: no source
  static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;
  virtual ~IAudioOutput() = default;

  // Loads (once) the clip behind a resource path, trying ".ogg" then ".wav"; -1 when missing.
  virtual ClipId LoadClip(const std::string& resourcePath) = 0;
  // The clip behind a resource path played `pitch` times as fast: higher by 12 * log2(pitch)
  // semitones, and as much shorter. Made once per path and pitch from the clip's own samples,
  // so one sound file gives every step of a rising click. Pitch 1 is LoadClip; a pitch outside
  // kMinPitch..kMaxPitch is logged and clamped; -1 when the clip is missing.
  virtual ClipId LoadPitchedClip(const std::string& resourcePath, float pitch) = 0;
  virtual float ClipLength(ClipId clip) = 0;  // seconds; 0 for -1
  virtual SourceId CreateSource() = 0;
  // Plays clip on source after delay seconds (0: now), replacing what the source played.
  virtual void Play(SourceId source, ClipId clip, float volume, bool loop, float delay) = 0;
  virtual void Stop(SourceId source) = 0;
  virtual void SetVolume(SourceId source, float volume) = 0;  // 0 to 1
  virtual void SetLoop(SourceId source, bool loop) = 0;
  // Playing, or waiting out its delay.
  virtual bool IsPlaying(SourceId source) = 0;
  // The engine's frame time; outputs that keep their own time (the silent one) use it.
  virtual void Advance(float /*dt*/) {}
  // The platform holds the sound back for now (a browser page before its first touch, by the
  // browsers' autoplay rule): nothing is heard and what plays keeps its place until it is let go.
  virtual bool HeldBack() { return false; }
};

// The pitch a clip is made at: within kMinPitch..kMaxPitch, 1 for a value that is not a number
// (either is logged); and the key under which an output keeps that clip.
float UsablePitch(float pitch);
std::string PitchedClipKey(const std::string& resourcePath, float pitch);

}  // namespace engine
