#pragma once
// The pixel size each drawn piece (an object's image or one line of its text) had in the
// frames before, so that a picture at rest is told from one whose size is changing (a pulse,
// a pop, a flight). A picture at rest is drawn from a raster of exactly its size; one whose
// size changes from frame to frame is drawn scaled from a raster of a nearby size, so it is
// not rasterised anew on every frame.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/render/PieceKey.h"

namespace engine {

class PieceSizes {
 public:
  // Frames a changed size must hold before the piece counts as at rest again: the slow ends
  // of an eased scale tween repeat a rounded size for two or three frames.
  static constexpr int kSettleFrames = 8;

  // Notes the piece's size in this frame; true when it is at rest: drawn for the first time,
  // never resized, or at this size for kSettleFrames frames.
  bool AtRest(ObjectId object, int part, int width, int height);
  // The same for a piece that must have held still for kSettleFrames frames, its first one
  // included (a picture drawn once, as for a screenshot, never has).
  bool Held(ObjectId object, int part, int width, int height);
  // Ends a frame: forgets the pieces not drawn in it.
  void EndFrame();
  std::size_t Count() const { return m_pieces.size(); }

 private:
  struct Piece {
    int width = 0, height = 0;
    int heldFrames = 0;  // frames at this size since it last changed
    bool resized = false;
    std::int64_t lastFrame = 0;
  };
  std::unordered_map<PieceKey, Piece, PieceKeyHash> m_pieces;
  std::int64_t m_frame = 0;
};

}  // namespace engine
