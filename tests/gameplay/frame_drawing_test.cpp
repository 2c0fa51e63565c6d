// Drawing the level screen frame after frame: frames composed from the layer of unchanged
// commands give the same pixels as frames drawn whole, and a screen on which nothing moves
// is not drawn again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "LevelScreenFixture.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"

namespace {

TestEngineOptions SmallScreen() {
  TestEngineOptions options = fixture::Options();
  options.screenWidth = 540;
  options.screenHeight = 960;
  return options;
}

// The first row at which the two images differ, or -1.
int FirstDifferentRow(engine::OffscreenRender& a, engine::OffscreenRender& b) {
  SDL_Surface* sa = a.Surface();
  SDL_Surface* sb = b.Surface();
  if (sa->w != sb->w || sa->h != sb->h) return 0;
  for (int y = 0; y < sa->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(sa->pixels) + y * sa->pitch,
                    static_cast<const Uint8*>(sb->pixels) + y * sb->pitch, static_cast<std::size_t>(sa->w) * 4) != 0)
      return y;
  return -1;
}

// Two pictures of the same screen: one composed over the layer as the game draws it, one drawn
// whole with every picture through SDL (the composed frames blend tinted pictures into memory
// with our own code).
struct ComposedAndWhole {
  explicit ComposedAndWhole(engine::Engine& game)
      : composed(game.GetScreen().Width(), game.GetScreen().Height(), game.Resources(), engine::FindFonts()),
        whole(game.GetScreen().Width(), game.GetScreen().Height(), game.Resources(), engine::FindFonts()) {
    whole.GetRenderer()->composeLayer = false;
    whole.GetRenderer()->memoryTarget = nullptr;
  }
  engine::OffscreenRender composed;
  engine::OffscreenRender whole;
};

TEST(FrameDrawingTest, FramesComposedOverTheLayerMatchFramesDrawnWhole) {
  LevelScreen level(2, 0.2f, SmallScreen());  // the cells and the grid are still flying in
  engine::Engine& game = level.test.Get();
  ComposedAndWhole pictures(game);
  engine::OffscreenRender& composed = pictures.composed;
  engine::OffscreenRender& whole = pictures.whole;
  const auto compare = [&](const char* when) {
    composed.Draw(game);
    whole.Draw(game);
    ASSERT_EQ(FirstDifferentRow(composed, whole), -1) << when << " at " << level.time << " s";
  };
  for (int i = 0; i < 150; ++i) {
    level.Frame();
    compare("entering the level");
  }
  const std::vector<Cell*> cells = level.CellsOf("ток");
  ASSERT_EQ(cells.size(), 3u);
  level.Press(cells[0]);
  compare("pressing a letter");
  for (std::size_t i = 1; i < cells.size(); ++i) {
    level.MoveTo(cells[i]);
    compare("tracing");
  }
  level.Release();
  for (int i = 0; i < 120; ++i) {
    level.Frame();
    compare("the word flying and opening");
  }
  EXPECT_GT(composed.GetRenderer()->FramesOverLayer(), 200) << "the layer was hardly used";
  EXPECT_GT(composed.GetRenderer()->CommandsAddedToLayer(), 0) << "nothing that settled joined the layer";
  EXPECT_GT(composed.GetRenderer()->LayersRepaired(), 0) << "the layer was never drawn again where it changed";
  EXPECT_EQ(whole.GetRenderer()->FramesOverLayer(), 0);
}

TEST(FrameDrawingTest, AtFullSizeTheLayerIsMendedWhileWordsOpenAndFramesStayTheSame) {
  // 1080 x 1920, where the background's destination is a fraction of a pixel wider than its
  // raster: SDL still copies it 1:1, so mending the layer must not treat it as scaled.
  LevelScreen level(2, 3.0f);
  engine::Engine& game = level.test.Get();
  ComposedAndWhole pictures(game);
  engine::OffscreenRender& composed = pictures.composed;
  engine::OffscreenRender& whole = pictures.whole;
  for (const int word : {0, 2}) {
    level.Trace(level.Word(word).m_word);
    for (int i = 0; i < 50; ++i) {
      level.Frame();
      composed.Draw(game);
      whole.Draw(game);
      ASSERT_EQ(FirstDifferentRow(composed, whole), -1) << "word " << word << " frame " << i;
    }
  }
  EXPECT_GT(composed.GetRenderer()->LayersRepaired(), 0) << "the layer was composed anew every time";
}

TEST(FrameDrawingTest, ASettledLevelIsNotDrawnAgainUntilSomethingMoves) {
  // Level 1 rests for two seconds before its tutorial hand appears.
  LevelScreen level(1, 3.0f, SmallScreen());
  engine::Engine& game = level.test.Get();
  engine::OffscreenRender image(game.GetScreen().Width(), game.GetScreen().Height(), game.Resources(),
                                engine::FindFonts());
  engine::Renderer& renderer = *image.GetRenderer();
  EXPECT_TRUE(renderer.RenderIfChanged(game)) << "the first frame is drawn";
  // Sprites first drawn at a size are rasterised again once that size has held.
  for (int i = 0; i < 3; ++i) {
    level.Frame();
    renderer.RenderIfChanged(game);
  }
  for (int i = 0; i < 150; ++i) {
    level.Frame();
    ASSERT_FALSE(renderer.RenderIfChanged(game)) << "idle frame " << i << " was drawn";
  }
  renderer.Invalidate();
  EXPECT_TRUE(renderer.RenderIfChanged(game)) << "a lost picture is drawn again";

  const std::vector<Cell*> cells = level.CellsOf("кот");
  ASSERT_EQ(cells.size(), 3u);
  level.Press(cells[0]);
  EXPECT_TRUE(renderer.RenderIfChanged(game)) << "the pressed letter lights up";
  level.MoveTo(cells[1]);
  level.MoveTo(cells[2]);
  level.Release();
  int drawn = 0;
  for (int i = 0; i < 30; ++i) {
    level.Frame();
    drawn += renderer.RenderIfChanged(game) ? 1 : 0;
  }
  EXPECT_EQ(drawn, 30) << "every frame of the flying word is drawn";
}

}  // namespace
