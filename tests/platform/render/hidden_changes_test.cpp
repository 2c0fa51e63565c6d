// A picture that moves under a cover over the whole screen (the dark layer behind the privacy
// question) is not seen: such frames are not drawn again. Anything short of a full, opaque
// cover still shows the movement.
#include <gtest/gtest.h>

#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"

namespace {

constexpr int kWidth = 100, kHeight = 200;

TEST(HiddenChangesTest, MovementUnderAFullOpaqueCoverIsNotDrawnAndAnyGapShowsIt) {
  struct Case {
    const char* name;
    engine::Vec2 coverSize;
    float coverAlpha;
    bool drawn;  // the frames after the movement are drawn
  };
  const Case cases[] = {
      {"opaque over the whole screen", {kWidth + 20, kHeight + 20}, 1, false},
      {"nearly opaque", {kWidth + 20, kHeight + 20}, 0.99f, true},
      {"one column short", {kWidth - 2, kHeight + 20}, 1, true},
  };
  for (const Case& c : cases) {
    TempDir folder;
    TestEngine test{
        {.resourcesDir = folder.Path().string(), .screenWidth = kWidth, .screenHeight = kHeight, .pixelCamera = true}};
    engine::SceneObject* mover = test.Rect("mover", {0, 0}, {10, 10});
    mover->AddComponent<engine::Image>().color = {1, 0, 0, 1};
    test.ColouredRect("cover", {c.coverSize.x > kWidth ? 0.0f : -1.0f, 0}, c.coverSize,
                      {0.1f, 0.05f, 0.04f, c.coverAlpha});
    test.ColouredRect("question", {0, 20}, {60, 40}, {1, 1, 1, 1});
    engine::OffscreenRender image(kWidth, kHeight, test.Get().Resources(), engine::FindFonts());
    engine::Renderer& renderer = *image.GetRenderer();
    test.Frame();
    ASSERT_TRUE(renderer.RenderIfChanged(test.Get())) << c.name << ": the first frame is drawn";
    int drawn = 0;
    for (int i = 1; i <= 10; ++i) {
      mover->localPosition.x = static_cast<float>(i);
      test.Frame();
      drawn += renderer.RenderIfChanged(test.Get()) ? 1 : 0;
    }
    EXPECT_EQ(drawn, c.drawn ? 10 : 0) << c.name;
  }
}

}  // namespace
