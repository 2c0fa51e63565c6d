#pragma once
// How fast the window loop runs its frames and which renderer draws them. Frames follow the
// display: when presenting waits for the display's refresh (vsync), at its rate; otherwise at
// most kUnsyncedFrameRate. A game asking for more frames than that gets no more, which only
// spends the processor on pictures the display never shows.
#include <string_view>

namespace engine {

inline constexpr int kUnsyncedFrameRate = 60;

// Frames a second for the game's wished rate (0 or less: none asked), the display's refresh
// rate (0 or less: unknown) and whether presenting waits for the refresh.
int PacedFrameRate(int wishedFrameRate, int displayRefreshRate, bool vsync);

// Whether an OpenGL renderer name (GL_RENDERER) is a rasteriser running on the processor
// (Mesa's llvmpipe, softpipe, swrast; Microsoft's GDI generic), on which SDL's own software
// renderer draws the same pictures at a fraction of the cost.
bool IsSoftwareOpenGl(std::string_view glRenderer);

}  // namespace engine
