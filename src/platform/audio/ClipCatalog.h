#pragma once
// The clips an audio output has loaded, one per resource path and pitch. Each output keeps its
// own kind of clip (decoded samples, or only a length); what they share is the bookkeeping: a
// path is loaded once, a path that fails is remembered as -1 so it is reported once, and a
// pitched clip is made from its path's clip at most once per pitch.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace engine {

template <typename Clip>
class ClipCatalog {
 public:
  using ClipId = IAudioOutput::ClipId;

  // The clip of resourcePath: load(resourcePath) gives it (or nothing, logged by load) the
  // first time; later calls give the same id.
  template <typename LoadFn>
  ClipId Load(const std::string& resourcePath, LoadFn&& load) {
    return Remember(resourcePath, [&] { return load(resourcePath); });
  }

  // The clip of resourcePath played at pitch (UsablePitch of it): the path's own clip at 1,
  // else made once from it by makePitched(base clip, pitch).
  template <typename LoadFn, typename MakePitchedFn>
  ClipId LoadPitched(const std::string& resourcePath, float pitch, LoadFn&& load, MakePitchedFn&& makePitched) {
    pitch = UsablePitch(pitch);
    const ClipId base = Load(resourcePath, load);
    if (base < 0 || pitch == 1) return base;
    return Remember(PitchedClipKey(resourcePath, pitch), [&] { return makePitched(m_clips[Index(base)], pitch); });
  }

  // The clip of an id this catalogue gave; nullptr for -1 and unknown ids.
  const Clip* Find(ClipId id) const {
    return id >= 0 && id < static_cast<ClipId>(m_clips.size()) ? &m_clips[Index(id)] : nullptr;
  }
  const std::vector<Clip>& Clips() const { return m_clips; }
  // The resource path (or pitched key) an id was loaded under; "" for -1 and unknown ids.
  std::string KeyOf(ClipId id) const {
    for (const auto& [key, known] : m_ids)
      if (known == id && id >= 0) return key;
    return "";
  }

 private:
  static std::size_t Index(ClipId id) { return static_cast<std::size_t>(id); }

  template <typename MakeFn>
  ClipId Remember(const std::string& key, MakeFn&& make) {
    if (auto known = m_ids.find(key); known != m_ids.end()) return known->second;
    ClipId id = -1;
    if (std::optional<Clip> clip = make()) {
      id = static_cast<ClipId>(m_clips.size());
      m_clips.push_back(std::move(*clip));
    }
    m_ids[key] = id;
    return id;
  }

  std::map<std::string, ClipId> m_ids;
  std::vector<Clip> m_clips;
};

}  // namespace engine
