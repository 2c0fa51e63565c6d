#pragma once
// The drawing order of the scene, shared by the renderer (back to front) and by hit-testing
// (front to back): depth-first, parents before children, children in order; the subtree of
// a canvas with overrideSorting is drawn in the turn of its sorting layer and order.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Camera;
class SceneObject;

struct RectF {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Contains(Vec3 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  RectF Intersect(const RectF& o) const;
};

struct DrawItem {
  SceneObject* object = nullptr;
  float alpha = 1;       // product of the canvas groups above (and on) the object
  bool clipped = false;  // a mask above the object clips it to `clip` (world units)
  RectF clip;
  bool hitsBlocked = false;  // a canvas group above switched hit-testing off
  bool interactable = true;  // no canvas group above made its subtree non-interactable
  bool still = false;        // the object or one above it has a StillPicture
  bool changing = false;     // the object or one above it has a ChangingPicture
  int sortingLayer = 0;
  int sortingOrder = 0;
};

// Every object active in the hierarchy under root (root itself excluded), back to front.
// With a stage (world units), every object is clipped to it except the subtrees that fill the
// window (FillsWindow).
std::vector<DrawItem> CollectDrawList(SceneObject& root, const RectF* stage = nullptr);
// The stage of a camera that has one, in world units.
bool StageRect(const Camera& camera, RectF& out);

// The axis-aligned world bounds of an object's rectangle (rotation and scale applied).
RectF WorldRect(const SceneObject& object);
// Corners of the rectangle in world space: bottom left, top left, top right, bottom right.
void WorldCorners(const SceneObject& object, Vec3 out[4]);

}  // namespace engine
