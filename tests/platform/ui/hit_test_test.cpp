// Which object the pointer hits: drawing order, sorting layers, masks, shapes, and the
// canvas groups that switch hits and clicks off for a subtree.
#include <gtest/gtest.h>

#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Builds small scenes in a real test engine and asks its event system which object lies under a
// point. Siblings are drawn in creation order, so the order of the Rect calls decides who is in
// front until a canvas changes it. The draw list is read in some tests to check that drawing and
// hitting agree. Rectangles are centred on their position unless the pivot is moved, so a 100-unit
// square at the origin reaches 50 units each way.
class HitTest : public ::testing::Test {
 protected:
  // Must be declared before the engine: members are built in this order, and the engine's
  // initializer already reads the folder's path.
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};

  SceneObject* Hit(Vec3 p) { return test.Get().Events().HitTest(test.Get(), p); }
};

TEST_F(HitTest, TheLastDrawnTargetWinsAndNonTargetsAreSkipped) {
  SceneObject* back = test.Rect("back", {0, 0}, {400, 400});
  back->AddComponent<Image>();
  SceneObject* front = test.Rect("front", {0, 0}, {100, 100});
  front->AddComponent<Image>();
  EXPECT_EQ(Hit({0, 0}), front);
  // 150 is past the front's half-width of 50 but within the back's 200; 300 misses both.
  EXPECT_EQ(Hit({150, 0}), back);
  EXPECT_EQ(Hit({300, 0}), nullptr);

  // Each switch is put back before the next one is tried, so every miss has a single cause.
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(Hit({0, 0}), back);
  front->GetComponent<Image>()->raycastTarget = true;
  front->GetComponent<Image>()->enabled = false;
  EXPECT_EQ(Hit({0, 0}), back) << "a switched-off image is not hit";
  front->GetComponent<Image>()->enabled = true;
  front->SetActive(false);
  EXPECT_EQ(Hit({0, 0}), back);
  front->SetActive(true);

  SceneObject* label = test.Rect("label", {0, 0}, {100, 100});
  Text& text = label->AddComponent<Text>();
  EXPECT_EQ(Hit({0, 0}), front) << "text is not a target unless asked";
  text.raycastTarget = true;
  EXPECT_EQ(Hit({0, 0}), label);
}

TEST_F(HitTest, ACanvasWithOverrideSortingIsHitInItsLayersTurn) {
  // A layer's rank is its place in this list, not its name: BackLayer comes after Default and so
  // lies over it.
  Canvas::SortingLayers() = {"Default", "BackLayer", "Front"};
  SceneObject* chest = test.Rect("chest", {0, 0}, {100, 100});
  chest->AddComponent<Image>();
  SceneObject* cover = test.Rect("cover", {0, 0}, {100, 100});
  cover->AddComponent<Image>();
  EXPECT_EQ(Hit({0, 0}), cover);

  Canvas& canvas = chest->AddComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingLayerName = "BackLayer";
  EXPECT_EQ(Hit({0, 0}), chest) << "a later layer is drawn, and hit, over the default one";
  const auto order = CollectDrawList(test.Scene().Root());
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order.back().object, chest);

  Canvas& coverCanvas = cover->AddComponent<Canvas>();
  coverCanvas.overrideSorting = true;
  coverCanvas.sortingLayerName = "BackLayer";
  // Both canvases now share a layer, so only this order separates them.
  coverCanvas.sortingOrder = 1;
  EXPECT_EQ(Hit({0, 0}), cover) << "within a layer, the higher order is in front";
}

TEST_F(HitTest, AMaskClipsTheHitsOfItsChildren) {
  SceneObject* window = test.Rect("window", {0, 0}, {100, 100});
  window->AddComponent<Mask>();
  SceneObject* content = test.Rect("content", {0, 0}, {300, 300}, window);
  content->AddComponent<Image>();
  EXPECT_EQ(Hit({40, 40}), content);
  // The content reaches 150, so 120 is inside it and only the window's edge at 50 rules the hit
  // out.
  EXPECT_EQ(Hit({120, 0}), nullptr) << "outside the mask the child cannot be hit";
}

TEST_F(HitTest, ShapesFollowScaleRotationAndPivot) {
  SceneObject* cell = test.Scene().CreateObject("cell");
  cell->localPosition = {100, 0, 0};
  cell->localScale = {2, 2, 1};
  // The scale of 2 makes the reach 60 around x = 100: 155 is inside the edge at 160, 165 is not.
  cell->AddComponent<PointerTarget>().radius = 30;
  EXPECT_EQ(Hit({155, 0}), cell) << "the radius grows with the scale";
  EXPECT_EQ(Hit({165, 0}), nullptr);

  SceneObject* bar = test.Rect("bar", {-200, 0}, {200, 20});
  // Upright, the bar covers x from -210 to -190 and y from -100 to 100. Unrotated it would miss
  // the first point below and take the second.
  bar->localRotationZ = 90;
  bar->AddComponent<Image>();
  EXPECT_EQ(Hit({-200, 90}), bar) << "a rotated rectangle is tested as it lies";
  EXPECT_EQ(Hit({-260, 0}), nullptr);

  SceneObject* corner = test.Rect("corner", {300, 300}, {50, 50});
  // The square now spans 300 to 350. With a centred pivot it would span 275 to 325, and both
  // answers below would be reversed.
  corner->pivot = {0, 0};
  corner->AddComponent<Image>();
  EXPECT_EQ(Hit({340, 340}), corner);
  EXPECT_EQ(Hit({290, 290}), nullptr);

  corner->localScale = {0, 0, 1};
  EXPECT_EQ(Hit({300, 300}), nullptr) << "an object scaled to nothing has no area";
}

struct GroupCase {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  bool childIgnoresParent;
  // The last two fields are the expected results; when this one is false, the backdrop must be hit
  // instead.
  bool buttonHit;
  bool clicked;
};

class CanvasGroupHits : public HitTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupHits, SwitchHitsAndClicksForTheSubtree) {
  const GroupCase& c = GetParam();
  SceneObject* backdrop = test.Rect("backdrop", {0, 0}, {600, 600});
  backdrop->AddComponent<Image>();
  // Neither the layer nor the panel has an image, so a hit that the button does not take falls
  // through to the backdrop.
  SceneObject* layer = test.Rect("layer", {0, 0}, {500, 500});
  CanvasGroup& group = layer->AddComponent<CanvasGroup>();
  group.blocksRaycasts = c.blocksRaycasts;
  group.interactable = c.interactable;
  SceneObject* panel = test.Rect("panel", {0, 0}, {300, 300}, layer);
  // This group sits between the layer and the button and cuts off the layer's switches for
  // everything below it.
  if (c.childIgnoresParent) panel->AddComponent<CanvasGroup>().ignoreParentGroups = true;
  SceneObject* buttonObject = test.Rect("button", {0, 0}, {100, 100}, panel);
  buttonObject->AddComponent<Image>();
  Button& button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });

  EXPECT_EQ(Hit({0, 0}), c.buttonHit ? buttonObject : backdrop);
  test.TapAt({0, 0});
  EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  test.MoveTo({0, 0});
  // Disabled is expected only where the pointer reaches the button but the tap does nothing, which
  // is the notInteractable case.
  EXPECT_EQ(button.State() == SelectionState::Disabled, c.buttonHit && !c.clicked);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupHits,
                         ::testing::Values(GroupCase{"open", true, true, false, true, true},
                                           GroupCase{"noRaycasts", false, true, false, false, false},
                                           GroupCase{"notInteractable", true, false, false, true, false},
                                           GroupCase{"childIgnoresBlockedParent", false, false, true, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HitTest, ChildrenInheritTheProductOfGroupAlphas) {
  SceneObject* outer = test.Rect("outer", {0, 0}, {10, 10});
  outer->AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject* inner = test.Rect("inner", {0, 0}, {10, 10}, outer);
  inner->AddComponent<CanvasGroup>().alpha = 0.4f;
  // Objects without an image are listed too, parents first, so the leaf is item 2 with 0.5 x 0.4 =
  // 0.2.
  test.Rect("leaf", {0, 0}, {10, 10}, inner);
  const auto items = CollectDrawList(test.Scene().Root());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(items[2].alpha, 0.2f);
  outer->GetComponent<CanvasGroup>()->alpha = 0;
  inner->AddComponent<Image>();
  EXPECT_EQ(Hit({0, 0}), inner) << "a transparent group still takes hits";
}

}  // namespace
