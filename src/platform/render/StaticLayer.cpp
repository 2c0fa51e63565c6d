/*
 * Splits a frame's draw commands between a composed layer that is reused and the commands drawn
 * over it; it plans with indices and bounds and draws nothing itself. Commands are matched between
 * lists by object and part, then compared whole. One rule runs through the planning: a command may
 * lie in the layer only while it overlaps no earlier command that stays over the layer, because
 * the layer is drawn first and would put it underneath. The indices from CommandsOverLayer suit
 * OverLayerHistory::Note, whose counts PlanLayerAdditions reads position by position against the
 * same list.
 */
#include "platform/render/StaticLayer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// SDL rounds destination rectangles to whole pixels and a turned copy is rasterised onto a
// slightly larger surface; two pixels all round cover both.
constexpr float kMargin = 2;

using PieceIndex = std::unordered_map<PieceKey, std::size_t, PieceKeyHash>;

// When a piece occurs twice in the list, emplace keeps the first index, so lookups find the first
// copy.
PieceIndex IndexPieces(const std::vector<DrawCommand>& commands) {
  PieceIndex index;
  index.reserve(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) index.emplace(PieceKey{commands[i].object, commands[i].part}, i);
  return index;
}

bool OverlapsAny(const PixelBounds& bounds, const std::vector<PixelBounds>& others) {
  return std::any_of(others.begin(), others.end(), [&](const PixelBounds& o) { return bounds.Overlaps(o); });
}

}  // namespace

PixelBounds BoundsOf(const DrawCommand& c) {
  PixelBounds b{c.x, c.y, c.x + c.w, c.y + c.h};
  if (c.angle != 0) {
    const float cx = c.x + c.w * 0.5f, cy = c.y + c.h * 0.5f;
    // Half the diagonal reaches the corners at any angle: a turned 30 x 40 picture has half = 25
    // and gets a 50 x 50 box about its centre, before the margin.
    const float half = 0.5f * std::sqrt(c.w * c.w + c.h * c.h);
    b = {cx - half, cy - half, cx + half, cy + half};
  }
  b = {b.x0 - kMargin, b.y0 - kMargin, b.x1 + kMargin, b.y1 + kMargin};
  // The clip is applied after the margin, so the margin cannot carry the bounds past the clip
  // rectangle.
  if (c.clipped) {
    b.x0 = std::max(b.x0, static_cast<float>(c.clipX));
    b.y0 = std::max(b.y0, static_cast<float>(c.clipY));
    b.x1 = std::min(b.x1, static_cast<float>(c.clipX + c.clipW));
    b.y1 = std::min(b.y1, static_cast<float>(c.clipY + c.clipH));
  }
  return b;
}

std::vector<std::size_t> PlanStaticLayer(const std::vector<DrawCommand>& frame,
                                         const std::vector<DrawCommand>& previous) {
  const PieceIndex before = IndexPieces(previous);
  std::vector<std::size_t> layer;
  std::vector<PixelBounds> drawnAfter;  // the commands left out so far
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const DrawCommand& c = frame[i];
    const auto it = before.find({c.object, c.part});
    const bool unchanged = !c.changing && it != before.end() && previous[it->second] == c;
    const PixelBounds bounds = BoundsOf(c);
    // A command left out blocks the later ones it overlaps, even unchanged ones: in A, B, C where
    // only B changed and C overlaps B, C stays out too, and its bounds then count against whatever
    // follows.
    if (unchanged && !OverlapsAny(bounds, drawnAfter))
      layer.push_back(i);
    else
      drawnAfter.push_back(bounds);
  }
  return layer;
}

std::optional<std::vector<std::size_t>> CommandsOverLayer(const std::vector<DrawCommand>& frame,
                                                          const std::vector<DrawCommand>& layer) {
  const PieceIndex inLayer = IndexPieces(layer);
  std::vector<std::size_t> rest;
  std::vector<PixelBounds> restBounds;
  std::size_t next = 0;  // the layer's commands must come in their order
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const DrawCommand& c = frame[i];
    const auto it = inLayer.find({c.object, c.part});
    if (it == inLayer.end()) {
      rest.push_back(i);
      restBounds.push_back(BoundsOf(c));
      continue;
    }
    // The index is compared first, which keeps layer[next] in range: an index that was found is
    // below layer.size().
    if (it->second != next || !(layer[next] == c) || OverlapsAny(BoundsOf(c), restBounds)) return std::nullopt;
    ++next;
  }
  // A smaller count means the layer still shows a piece that this frame lacks.
  if (next != layer.size()) return std::nullopt;
  return rest;
}

LayerRepair PlanLayerRepair(const std::vector<DrawCommand>& frame, const std::vector<DrawCommand>& layer) {
  const PieceIndex inLayer = IndexPieces(layer);
  LayerRepair repair;
  std::vector<bool> stays(layer.size(), false);
  std::vector<PixelBounds> overBounds;  // the commands of the frame drawn over the layer so far
  std::size_t next = 0;                 // kept commands come in the layer's order
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const DrawCommand& c = frame[i];
    const PixelBounds bounds = BoundsOf(c);
    const auto it = inLayer.find({c.object, c.part});
    // Layer commands may be skipped here, but the order never goes back: with layer A, B, C and
    // frame A, C, B, keeping C moves next to 3, so B at index 1 goes over the layer and its old
    // place becomes dirty.
    if (it != inLayer.end() && it->second >= next && layer[it->second] == c && !OverlapsAny(bounds, overBounds)) {
      stays[it->second] = true;
      next = it->second + 1;
      repair.kept.push_back(i);
    } else {
      overBounds.push_back(bounds);
    }
  }
  // The bounds are taken from the layer's own copy of the command, since those are the pixels it
  // painted there.
  for (std::size_t k = 0; k < layer.size(); ++k)
    if (!stays[k]) repair.dirty.push_back(BoundsOf(layer[k]));
  return repair;
}

std::vector<int> OverLayerHistory::Note(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& over) {
  std::unordered_map<PieceKey, std::pair<DrawCommand, int>, PieceKeyHash> seen;
  seen.reserve(over.size());
  std::vector<int> same;
  same.reserve(over.size());
  for (const std::size_t i : over) {
    const DrawCommand& c = frame[i];
    const PieceKey key{c.object, c.part};
    const auto it = m_seen.find(key);
    const int frames = it != m_seen.end() && it->second.first == c ? it->second.second + 1 : 1;
    same.push_back(frames);
    seen.emplace(key, std::make_pair(c, frames));
  }
  // Replacing the whole map forgets pieces that were not over the layer this time; one that comes
  // back starts again at 1.
  m_seen = std::move(seen);
  return same;
}

std::vector<std::size_t> PlanLayerAdditions(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& over,
                                            const std::vector<int>& sameFrames, int minFrames) {
  std::vector<std::size_t> added;
  // k is a position in over, not in frame; sameFrames needs an entry for each position, as Note
  // returns them.
  const auto settled = [&](std::size_t k) {
    const DrawCommand& c = frame[over[k]];
    return !c.changing && (sameFrames[k] >= minFrames || c.still);
  };
  bool any = false;
  for (std::size_t k = 0; k < over.size() && !any; ++k) any = settled(k);
  if (!any) return added;
  std::vector<bool> isOver(frame.size(), false);
  for (const std::size_t i : over) isOver[i] = true;
  std::vector<PixelBounds> stillOver;  // the commands before this one that stay over the layer
  for (std::size_t k = 0; k < over.size(); ++k) {
    const std::size_t i = over[k];
    const PixelBounds bounds = BoundsOf(frame[i]);
    bool joins = settled(k) && !OverlapsAny(bounds, stillOver);
    // An addition is painted on top of the layer's existing pixels, so it would cover any later
    // layer command it overlaps, which belongs above it.
    for (std::size_t j = i + 1; joins && j < frame.size(); ++j)
      if (!isOver[j] && bounds.Overlaps(BoundsOf(frame[j]))) joins = false;
    if (joins)
      added.push_back(i);
    else
      stillOver.push_back(bounds);
  }
  return added;
}

}  // namespace engine
