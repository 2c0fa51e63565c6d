/*
 * Plays nothing but keeps the time of playback: a clip is reduced to its length and pitch, a
 * source to a schedule and a position. Play arms the schedule, and Advance, called with the frame
 * time, starts the clip when the wait ends, moves its position and wraps or ends it at the clip's
 * length. Clip ids index two parallel vectors that must grow together; plain and pitched clips
 * share these ids and one map of keys.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFileLength.h"
#include "platform/core/Log.h"

namespace engine {

IAudioOutput::ClipId SilentAudioOutput::LoadClip(const std::string& resourcePath) {
  if (auto known = m_clipIds.find(resourcePath); known != m_clipIds.end()) return known->second;
  ClipId id = -1;
  if (auto file = m_resources.ResolveFile(resourcePath, {".ogg", ".wav"})) {
    id = static_cast<ClipId>(m_clipLengths.size());
    m_clipLengths.push_back(ReadClipFileLength(*file));
    m_clipPitches.push_back(1);
  } else {
    LogWarning("audio: no clip at '" + resourcePath + "'");
  }
  m_clipIds[resourcePath] = id;  // a missing clip is reported once
  return id;
}

IAudioOutput::ClipId SilentAudioOutput::LoadPitchedClip(const std::string& resourcePath, float pitch) {
  pitch = UsablePitch(pitch);
  const ClipId base = LoadClip(resourcePath);
  // Pitch 1 shares the plain clip's id, and a missing clip returns before a pitched key is stored
  // for it.
  if (base < 0 || pitch == 1) return base;
  const std::string key = PitchedClipKey(resourcePath, pitch);
  if (auto known = m_clipIds.find(key); known != m_clipIds.end()) return known->second;
  const auto id = static_cast<ClipId>(m_clipLengths.size());
  // Faster means shorter: a 3 s clip at pitch 1.5 lasts 2 s.
  m_clipLengths.push_back(ClipLength(base) / pitch);
  m_clipPitches.push_back(pitch);
  m_clipIds[key] = id;
  return id;
}

float SilentAudioOutput::ClipPitch(ClipId clip) const {
  if (clip < 0 || clip >= static_cast<ClipId>(m_clipPitches.size())) return 0;
  return m_clipPitches[static_cast<std::size_t>(clip)];
}

float SilentAudioOutput::ClipLength(ClipId clip) {
  if (clip < 0 || clip >= static_cast<ClipId>(m_clipLengths.size())) return 0;
  return m_clipLengths[static_cast<std::size_t>(clip)];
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
  // A missing or zero-length clip still silences the source and drops its pending start. It also
  // keeps a zero length out of the fmod in Advance.
  if (ClipLength(clip) <= 0) {
    s->next.Cancel();
    return;
  }
  s->next.Schedule(clip, std::clamp(volume, 0.0f, 1.0f), loop, delay);
  // Ends the wait at once, so PlayingClip reports the clip before the next frame.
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
  for (Source& s : m_sources) {
    float late = 0;
    if (s.next.Advance(dt, &late)) {
      s.sounding = true;
      // With a 0.25 s delay and 0.1 s frames, the third frame starts the clip 0.05 s in, so late
      // starts don't add up.
      s.position = late;
    } else if (s.sounding) {
      s.position += dt;
    } else {
      continue;
    }
    const float length = ClipLength(s.next.clip);
    if (s.position < length - kTimeTolerance) continue;
    // A 1 s loop that reaches 1.05 goes on from 0.05; fmod also drops several whole passes after
    // one long frame.
    if (s.next.loop)
      s.position = std::max(0.0f, std::fmod(s.position, length));
    else
      s.sounding = false;
  }
}

IAudioOutput::ClipId SilentAudioOutput::PlayingClip(SourceId source) const {
  const Source* s = Find(source);
  // A source still waiting out its delay gives -1 here, though IsPlaying is already true for it.
  return s && s->sounding ? s->next.clip : -1;
}

float SilentAudioOutput::Volume(SourceId source) const {
  const Source* s = Find(source);
  return s ? s->next.volume : 0;
}

}  // namespace engine
