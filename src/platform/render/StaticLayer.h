#pragma once
// Which commands of a frame can be drawn once into a composed layer and reused: a command
// that did not change since the previous frame (and is no changing picture) goes into the layer when it touches none of
// the pixels of the commands drawn after the layer that come before it in the frame, so
// drawing the layer first and the rest in order gives the same pixels as the whole frame.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/DrawCommand.h"
#include "platform/render/PieceKey.h"

namespace engine {

// The commands of frame (indices, in order) to compose into a new layer, given the frame
// drawn before it.
std::vector<std::size_t> PlanStaticLayer(const std::vector<DrawCommand>& frame,
                                         const std::vector<DrawCommand>& previous);

// With a layer composed of `layer` (in frame order), the commands of frame to draw over it, in
// order; nullopt when the layer does not fit this frame (one of its commands changed, went
// away or moved, or a command before it now overlaps it).
std::optional<std::vector<std::size_t>> CommandsOverLayer(const std::vector<DrawCommand>& frame,
                                                          const std::vector<DrawCommand>& layer);

// A layer that no longer fits the frame (CommandsOverLayer gave nullopt) mended in place: the
// commands it keeps (frame indices, in order: unchanged, in the layer's order, touching no
// command drawn over the layer before them) and the places where the layer's commands that
// changed or went away touched its pixels, which must be drawn again from the kept commands.
// Over the rest of the layer the kept commands are what it was composed of, so its pixels are
// those a layer composed of them afresh would have.
struct LayerRepair {
  std::vector<std::size_t> kept;
  std::vector<PixelBounds> dirty;  // one for each command it no longer holds
};
LayerRepair PlanLayerRepair(const std::vector<DrawCommand>& frame, const std::vector<DrawCommand>& layer);

// How many drawn frames in a row each command drawn over the layer has stayed the same, so
// those that have settled (a crossword that appeared, a word that landed) can join the layer
// instead of being drawn again in every frame until the layer is next composed.
class OverLayerHistory {
 public:
  // Notes the commands of frame drawn over the layer (indices, in order); for each, the frames
  // it has looked the same, this one included (1: new or changed).
  std::vector<int> Note(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& over);
  void Clear() { m_seen.clear(); }

 private:
  std::unordered_map<PieceKey, std::pair<DrawCommand, int>, PieceKeyHash> m_seen;
};

// Of the commands drawn over the layer (`over`, frame indices in order, with the frames each has
// stayed the same), those to draw into the layer now, in order: settled for minFrames frames
// (or still pictures, settled at once; changing pictures never),
// touching no command still drawn over the layer before them, and no layer command after them
// (the layer's pixels lie under everything drawn over it).
std::vector<std::size_t> PlanLayerAdditions(const std::vector<DrawCommand>& frame, const std::vector<std::size_t>& over,
                                            const std::vector<int>& sameFrames, int minFrames);

}  // namespace engine
