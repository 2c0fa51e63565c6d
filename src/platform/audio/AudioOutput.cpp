/*
 * Brings a requested pitch into the playable range and builds the text key under which a pitched
 * clip is kept.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace engine {

float UsablePitch(float pitch) {
  if (!std::isfinite(pitch)) {
    LogWarning("audio: a pitch that is not a number, playing at 1");
    return 1;
  }
  const float usable = std::clamp(pitch, IAudioOutput::kMinPitch, IAudioOutput::kMaxPitch);
  if (usable != pitch) LogWarning("audio: pitch " + std::to_string(pitch) + " clamped to " + std::to_string(usable));
  return usable;
}

std::string PitchedClipKey(const std::string& resourcePath, float pitch) {
  char key[32];
  std::snprintf(key, sizeof key, "@%.5f", static_cast<double>(pitch));
  return resourcePath + key;
}

}  // namespace engine
