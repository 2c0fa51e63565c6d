/*
 * Picks the window loop's frame rate and recognises OpenGL renderers that draw on the processor,
 * in two functions that share no state.
 */
#include "platform/backend/FramePacing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

int PacedFrameRate(int wishedFrameRate, int displayRefreshRate, bool vsync) {
  const int ceiling = vsync && displayRefreshRate > 0 ? displayRefreshRate : kUnsyncedFrameRate;
  // A wish can only lower the rate: on a synced 144 Hz display, 30 gives 30 and 240 gives 144.
  return wishedFrameRate > 0 ? std::min(wishedFrameRate, ceiling) : ceiling;
}

bool IsSoftwareOpenGl(std::string_view glRenderer) {
  std::string name(glRenderer);
  // The words below are lower case and may match anywhere in the name.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                                "gdi generic"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view word) { return name.find(word) != std::string::npos; });
}

}  // namespace engine
