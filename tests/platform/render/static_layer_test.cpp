// Which drawing commands may be composed once into a layer and drawn under the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/StaticLayer.h"

namespace {

using engine::CommandsOverLayer;
using engine::DrawCommand;
using engine::PlanStaticLayer;

DrawCommand Quad(std::uint32_t object, float x, float y, float size = 10) {
  DrawCommand c;
  c.object = {object, 1};
  c.fill = true;
  c.x = x;
  c.y = y;
  c.w = c.h = size;
  return c;
}

std::vector<DrawCommand> Pick(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& indices) {
  std::vector<DrawCommand> out;
  for (std::size_t i : indices) out.push_back(frame[i]);
  return out;
}

TEST(StaticLayerTest, UnchangedCommandsGoIntoTheLayerUnlessAnEarlierMovingOneOverlapsThem) {
  const std::vector<DrawCommand> previous{Quad(1, 0, 0, 100), Quad(2, 10, 10), Quad(3, 50, 50), Quad(4, 12, 12),
                                          Quad(5, 80, 80)};
  std::vector<DrawCommand> frame = previous;
  frame[1].x = 11;  // moves: everything over it stays out of the layer
  const std::vector<std::size_t> layer = PlanStaticLayer(frame, previous);
  // The background and the far quads; not the moving one, nor the one drawn over it.
  EXPECT_EQ(layer, (std::vector<std::size_t>{0, 2, 4}));
  const auto over = CommandsOverLayer(frame, Pick(frame, layer));
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ(*over, (std::vector<std::size_t>{1, 3}));
}

TEST(StaticLayerTest, TheLayerNoLongerFitsWhenOneOfItsCommandsChangesMovesOrGoes) {
  const std::vector<DrawCommand> frame{Quad(1, 0, 0, 100), Quad(2, 10, 10), Quad(3, 50, 50), Quad(4, 80, 80)};
  const std::vector<DrawCommand> layer{frame[0], frame[2], frame[3]};
  ASSERT_TRUE(CommandsOverLayer(frame, layer).has_value());

  std::vector<DrawCommand> changed = frame;
  changed[2].a = 128;
  EXPECT_FALSE(CommandsOverLayer(changed, layer).has_value());

  std::vector<DrawCommand> reordered{frame[0], frame[1], frame[3], frame[2]};
  EXPECT_FALSE(CommandsOverLayer(reordered, layer).has_value());

  std::vector<DrawCommand> gone{frame[0], frame[1], frame[2]};
  EXPECT_FALSE(CommandsOverLayer(gone, layer).has_value());

  // A command outside the layer that moved onto a layer command drawn after it.
  std::vector<DrawCommand> overlapping = frame;
  overlapping[1].x = 48;
  overlapping[1].y = 48;
  EXPECT_FALSE(CommandsOverLayer(overlapping, layer).has_value());

  // New commands are simply drawn over the layer.
  std::vector<DrawCommand> added = frame;
  added.push_back(Quad(9, 5, 5));
  const auto over = CommandsOverLayer(added, layer);
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ(*over, (std::vector<std::size_t>{1, 4}));
}

TEST(StaticLayerTest, TurnedAndClippedCommandsAreBoundedByWhatTheyCanTouch) {
  DrawCommand turned = Quad(1, 0, 0, 40);
  turned.angle = 45;  // reaches past its rectangle's corners' box
  EXPECT_LT(engine::BoundsOf(turned).x0, -8.0f);
  DrawCommand clipped = Quad(2, 0, 0, 40);
  clipped.clipped = true;
  clipped.clipX = 10;
  clipped.clipY = 10;
  clipped.clipW = clipped.clipH = 5;
  const engine::PixelBounds b = engine::BoundsOf(clipped);
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.x1, 15);
  EXPECT_FALSE(b.Overlaps(engine::BoundsOf(Quad(3, 20, 20))));
}

TEST(StaticLayerTest, SettledCommandsOverTheLayerJoinItWhenNothingDrawnOverThemIsLeftUnder) {
  // 0, 2 and 5 are in the layer; 1, 3, 4 and 6 are drawn over it.
  std::vector<DrawCommand> frame{Quad(1, 0, 0, 100), Quad(2, 10, 10),   Quad(3, 15, 15),  Quad(4, 200, 200),
                                 Quad(5, 12, 12),    Quad(6, 300, 300), Quad(7, 305, 305)};
  const std::vector<std::size_t> over{1, 3, 4, 6};
  engine::OverLayerHistory history;
  std::vector<int> same;
  for (int i = 0; i < 3; ++i) same = history.Note(frame, over);
  EXPECT_EQ(same, (std::vector<int>{3, 3, 3, 3}));
  std::vector<DrawCommand> moved = frame;
  moved[4].x = 13;
  EXPECT_EQ(history.Note(moved, over), (std::vector<int>{4, 4, 1, 4})) << "a change starts the count again";

  // 1 lies under the layer's 2, drawn after it: it stays over the layer, and so does 4, drawn
  // over 1; 3 joins; 6 has not settled yet.
  EXPECT_EQ(engine::PlanLayerAdditions(frame, over, {5, 5, 5, 2}, 5), (std::vector<std::size_t>{3}));
  EXPECT_TRUE(engine::PlanLayerAdditions(frame, over, {1, 1, 1, 1}, 5).empty());
  // With 2 moved away, 1 and then 4 join; 6 stays over 5, which has not settled.
  frame[2].x = frame[2].y = 50;
  EXPECT_EQ(engine::PlanLayerAdditions(frame, {1, 3, 4, 5, 6}, {5, 5, 5, 1, 5}, 5),
            (std::vector<std::size_t>{1, 3, 4}));
}

TEST(StaticLayerTest, StillPicturesJoinTheLayerAtOnceAndChangingOnesNever) {
  // 0 is in the layer; 1 (a still picture just drawn), 2 (a changing line resting for long)
  // and 3 (a plain new quad) are drawn over it.
  std::vector<DrawCommand> frame{Quad(1, 0, 0, 100), Quad(2, 200, 200), Quad(3, 300, 300), Quad(4, 400, 400)};
  frame[1].still = true;
  frame[2].changing = true;
  const std::vector<std::size_t> over{1, 2, 3};
  EXPECT_EQ(engine::PlanLayerAdditions(frame, over, {1, 9, 1}, 3), (std::vector<std::size_t>{1}));
  EXPECT_EQ(engine::PlanLayerAdditions(frame, over, {1, 9, 3}, 3), (std::vector<std::size_t>{1, 3}));
  // A still picture does not join while what lies under it stays over the layer.
  frame[1].still = false;
  frame[3].still = true;
  frame[3].x = frame[3].y = 305;
  EXPECT_TRUE(engine::PlanLayerAdditions(frame, over, {1, 9, 1}, 3).empty());

  // Composing a layer leaves a changing picture out even when it did not change, and what is
  // drawn over it with it.
  const std::vector<DrawCommand> previous = frame;
  EXPECT_EQ(PlanStaticLayer(frame, previous), (std::vector<std::size_t>{0, 1}));
  frame[3].x = frame[3].y = 400;
  const std::vector<DrawCommand> before = frame;
  EXPECT_EQ(PlanStaticLayer(frame, before), (std::vector<std::size_t>{0, 1, 3}));
}

TEST(StaticLayerTest, AMendedLayerKeepsItsUnchangedCommandsAndMarksWhereTheOthersLay) {
  // The layer holds a background, three quads and a corner quad; each case changes the frame.
  const std::vector<DrawCommand> layer{Quad(1, 0, 0, 100), Quad(2, 10, 10), Quad(3, 50, 50), Quad(4, 80, 80),
                                       Quad(5, 150, 150)};
  struct Case {
    const char* what;
    std::vector<DrawCommand> frame;
    std::vector<std::size_t> kept;
    std::vector<std::uint32_t> dirtyObjects;  // the layer commands no longer held
  };
  std::vector<Case> cases;
  cases.push_back({"one went away", {layer[0], layer[1], layer[3], layer[4]}, {0, 1, 2, 3}, {3}});
  std::vector<DrawCommand> recoloured = layer;
  recoloured[2].a = 128;
  cases.push_back({"one changed: drawn over the layer", recoloured, {0, 1, 3, 4}, {3}});
  cases.push_back({"a quad moved before two others: those two leave",
                   {layer[0], layer[3], layer[1], layer[2], layer[4]},
                   {0, 1, 4},
                   {2, 3}});
  // A new quad under the layer's quad 3 (before it in the frame) takes 3 out of the layer, but
  // not quad 4 beside it.
  std::vector<DrawCommand> under = layer;
  under.insert(under.begin() + 2, Quad(9, 48, 48));
  cases.push_back({"a new quad under a layer quad", under, {0, 1, 4, 5}, {3}});
  for (const Case& c : cases) {
    const engine::LayerRepair repair = engine::PlanLayerRepair(c.frame, layer);
    EXPECT_EQ(repair.kept, c.kept) << c.what;
    ASSERT_EQ(repair.dirty.size(), c.dirtyObjects.size()) << c.what;
    for (std::size_t k = 0; k < repair.dirty.size(); ++k) {
      const auto it = std::find_if(layer.begin(), layer.end(),
                                   [&](const DrawCommand& d) { return d.object.index == c.dirtyObjects[k]; });
      const engine::PixelBounds expected = engine::BoundsOf(*it);
      EXPECT_EQ(repair.dirty[k].x0, expected.x0) << c.what;
      EXPECT_EQ(repair.dirty[k].y1, expected.y1) << c.what;
    }
    // What is kept fits the frame as a layer, with everything else drawn over it.
    EXPECT_TRUE(CommandsOverLayer(c.frame, Pick(c.frame, repair.kept)).has_value()) << c.what;
  }
}

}  // namespace
