/*
 * Plays clips as bookkeeping: a clip is reduced to a length and a pitch, a source to a schedule, a
 * sounding flag and a position. Play arms a source's schedule; Advance, given each frame's time,
 * turns waiting into sounding, moves the position and ends or wraps it at the clip's length.
 * Source and clip ids are indices into vectors that only grow, so an id stays valid as long as the
 * output.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFileLength.h"
#include "platform/core/Log.h"

namespace engine {

IAudioOutput::ClipId SilentAudioOutput::LoadClip(const std::string& resourcePath) {
  return m_clips.Load(resourcePath, [this](const std::string& path) { return Read(path); });
}

IAudioOutput::ClipId SilentAudioOutput::LoadPitchedClip(const std::string& resourcePath, float pitch) {
  return m_clips.LoadPitched(
      resourcePath, pitch, [this](const std::string& path) { return Read(path); },
      [](const Clip& base, float p) {
        // Playing p times as fast divides the length: a 3 s clip at pitch 1.5 lasts 2 s.
        return std::optional<Clip>(Clip{base.length / p, p});
      });
}

std::optional<SilentAudioOutput::Clip> SilentAudioOutput::Read(const std::string& resourcePath) const {
  if (auto file = m_resources.ResolveFile(resourcePath, {".ogg", ".wav"})) return Clip{ReadClipFileLength(*file), 1};
  LogWarning("audio: no clip at '" + resourcePath + "'");
  return std::nullopt;
}

float SilentAudioOutput::ClipPitch(ClipId clip) const {
  const Clip* found = m_clips.Find(clip);
  return found ? found->pitch : 0;
}

float SilentAudioOutput::ClipLength(ClipId clip) {
  const Clip* found = m_clips.Find(clip);
  return found ? found->length : 0;
}

IAudioOutput::SourceId SilentAudioOutput::CreateSource() {
  m_sources.emplace_back();
  return static_cast<SourceId>(m_sources.size() - 1);
}

SilentAudioOutput::Source* SilentAudioOutput::Find(SourceId source) {
  if (source < 0 || source >= static_cast<SourceId>(m_sources.size())) return nullptr;
  return &m_sources[static_cast<std::size_t>(source)];
}

const SilentAudioOutput::Source* SilentAudioOutput::Find(SourceId source) const {
  return const_cast<SilentAudioOutput*>(this)->Find(source);
}

void SilentAudioOutput::Play(SourceId source, ClipId clip, float volume, bool loop, float delay) {
  Source* s = Find(source);
  if (!s) return;
  s->sounding = false;
  s->position = 0;
  // An unknown clip has length 0 too, so this test leaves the source idle for both, and Advance
  // never wraps a position by a zero length.
  if (ClipLength(clip) <= 0) {
    s->next.Cancel();
    return;
  }
  s->next.Schedule(clip, std::clamp(volume, 0.0f, 1.0f), loop, delay);
  // Without a delay the wait ends here, so PlayingClip answers before the next Advance.
  if (delay <= 0) s->sounding = s->next.Advance(0, nullptr);
}

void SilentAudioOutput::Stop(SourceId source) {
  if (Source* s = Find(source)) {
    s->next.Cancel();
    s->sounding = false;
  }
}

void SilentAudioOutput::SetVolume(SourceId source, float volume) {
  if (Source* s = Find(source)) s->next.volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioOutput::SetLoop(SourceId source, bool loop) {
  if (Source* s = Find(source)) s->next.loop = loop;
}

bool SilentAudioOutput::IsPlaying(SourceId source) {
  const Source* s = Find(source);
  return s && (s->sounding || s->next.waiting);
}

void SilentAudioOutput::Advance(float dt) {
  if (m_heldBack) return;
  for (Source& s : m_sources) {
    float late = 0;
    // The overshoot becomes the position: with 0.05 s left and a frame of 0.08 s, the clip starts
    // 0.03 s in.
    if (s.next.Advance(dt, &late)) {
      s.sounding = true;
      s.position = late;
    } else if (s.sounding) {
      s.position += dt;
    } else {
      continue;
    }
    const float length = ClipLength(s.next.clip);
    if (s.position < length - kTimeTolerance) continue;
    // The loop flag is read only at the end, so SetLoop works mid-clip. fmod keeps the excess: 2.5
    // s into a 2 s loop becomes 0.5 s.
    if (s.next.loop)
      s.position = std::max(0.0f, std::fmod(s.position, length));
    else
      s.sounding = false;
  }
}

IAudioOutput::ClipId SilentAudioOutput::PlayingClip(SourceId source) const {
  const Source* s = Find(source);
  return s && s->sounding ? s->next.clip : -1;
}

float SilentAudioOutput::Volume(SourceId source) const {
  const Source* s = Find(source);
  return s ? s->next.volume : 0;
}

}  // namespace engine
