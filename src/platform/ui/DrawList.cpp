/*
 * Flattens a scene tree into a list of draw items, back to front. CollectDrawList walks the tree
 * depth first, handing each object a copy of the state gathered from its ancestors (alpha, clip,
 * sorting, flags), so siblings cannot affect each other. It then sorts the items by layer and
 * order. Masks and the optional stage supply the clip rectangles.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Components.h"

namespace engine {

RectF RectF::Intersect(const RectF& o) const {
  // Rectangles that do not overlap collapse to zero size instead of turning inside out: x ranges
  // 0..10 and 20..30 give 20..10, which becomes 20..20.
  RectF r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
  if (r.xMax < r.xMin) r.xMax = r.xMin;
  if (r.yMax < r.yMin) r.yMax = r.yMin;
  return r;
}

void WorldCorners(const SceneObject& object, Vec3 out[4]) {
  const float w = object.rectSize.x, h = object.rectSize.y;
  // The local origin is the pivot: width 100 with pivot 0.25 spans x from -25 to 75.
  const float x0 = -object.pivot.x * w, y0 = -object.pivot.y * h;
  out[0] = object.TransformPoint({x0, y0, 0});
  out[1] = object.TransformPoint({x0, y0 + h, 0});
  out[2] = object.TransformPoint({x0 + w, y0 + h, 0});
  out[3] = object.TransformPoint({x0 + w, y0, 0});
}

// The axis-aligned bounds of the four corners, so a rotated object gets a box larger than itself.
RectF WorldRect(const SceneObject& object) {
  Vec3 c[4];
  WorldCorners(object, c);
  RectF r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec3& p : c) {
    r.xMin = std::min(r.xMin, p.x);
    r.yMin = std::min(r.yMin, p.y);
    r.xMax = std::max(r.xMax, p.x);
    r.yMax = std::max(r.yMax, p.y);
  }
  return r;
}

namespace {

struct Walk {
  std::vector<DrawItem>& out;

  void Visit(SceneObject& object, DrawItem inherited) {
    // An inactive object takes its whole subtree out of the list.
    if (!object.ActiveSelf()) return;
    DrawItem item = inherited;
    item.object = &object;
    // Only the masks of its own subtree cut what fills the window: it is not under any.
    if (object.GetComponent<FillsWindow>()) item.clipped = false;
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
      if (group->ignoreParentGroups) {
        item.alpha = group->alpha;
        item.hitsBlocked = !group->blocksRaycasts;
        item.interactable = group->interactable;
      } else {
        // Nested groups multiply, so 0.5 inside 0.5 draws at 0.25; a child group cannot undo a
        // parent's restriction.
        item.alpha *= group->alpha;
        item.hitsBlocked = item.hitsBlocked || !group->blocksRaycasts;
        item.interactable = item.interactable && group->interactable;
      }
    }
    if (object.GetComponent<StillPicture>()) item.still = true;
    if (object.GetComponent<ChangingPicture>()) item.changing = true;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->overrideSorting) {
      item.sortingLayer = Canvas::SortingLayerIndex(canvas->sortingLayerName);
      item.sortingOrder = canvas->sortingOrder;
    }
    // Added before its children and before its own mask applies, so a mask does not clip its own
    // object.
    out.push_back(item);
    DrawItem forChildren = item;
    if (object.GetComponent<Mask>() && object.hasRect) {
      const RectF rect = WorldRect(object);
      // With clipped off, the clip may still hold an ancestor's rectangle, so it is replaced, not
      // intersected.
      forChildren.clip = forChildren.clipped ? forChildren.clip.Intersect(rect) : rect;
      forChildren.clipped = true;
    }
    for (const auto& child : object.Children()) Visit(*child, forChildren);
  }
};

}  // namespace

bool StageRect(const Camera& camera, RectF& out) {
  if (!camera.HasStage()) return false;
  out = {camera.position.x - camera.stageHalfSize.x, camera.position.y - camera.stageHalfSize.y,
         camera.position.x + camera.stageHalfSize.x, camera.position.y + camera.stageHalfSize.y};
  return true;
}

std::vector<DrawItem> CollectDrawList(SceneObject& root, const RectF* stage) {
  std::vector<DrawItem> items;
  Walk walk{items};
  DrawItem base;
  if (stage) {
    base.clipped = true;
    base.clip = *stage;
  }
  for (const auto& child : root.Children()) walk.Visit(*child, base);
  // The sort must be stable: items with equal keys keep tree order, parents before children.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    return a.sortingOrder < b.sortingOrder;
  });
  return items;
}

}  // namespace engine
