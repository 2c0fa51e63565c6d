#pragma once
// Which commands of a frame can be drawn once into a composed layer and reused: a command
// that did not change since the previous frame goes into the layer when it touches none of
// the pixels of the commands drawn after the layer that come before it in the frame, so
// drawing the layer first and the rest in order gives the same pixels as the whole frame.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/render/DrawCommand.h"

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

}  // namespace engine
