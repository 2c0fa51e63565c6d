// How fast the window runs its frames, and when it draws with SDL's software renderer instead
// of OpenGL.
#include <gtest/gtest.h>

#include "platform/backend/FramePacing.h"

namespace {

TEST(FramePacingTest, FramesFollowTheDisplayWhenSynchronisedAndAreCappedOtherwise) {
  struct Case {
    int wished, display;
    bool vsync;
    int expected;
  };
  const Case cases[] = {
      {100, 60, true, 60},    // the game asks for 100: the display shows 60
      {100, 144, true, 100},  // a faster display: what the game asks for
      {30, 60, true, 30},     //
      {0, 75, true, 75},      // nothing asked: the display's rate
      {100, 0, true, 60},     // the refresh rate is unknown (a virtual display)
      {100, 144, false, 60},  // presents do not wait: capped, whatever the display
      {0, 0, false, 60},      //
      {24, 0, false, 24},     //
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::PacedFrameRate(c.wished, c.display, c.vsync), c.expected)
        << c.wished << " wished, display " << c.display << (c.vsync ? " synchronised" : "");
}

TEST(FramePacingTest, OpenGlRasterisedOnTheProcessorIsRecognised) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"GDI Generic", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsSoftwareOpenGl(c.name), c.software) << c.name;
}

}  // namespace
