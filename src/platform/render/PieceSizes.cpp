/*
 * Counts how many calls in a row each piece has kept its size; EndFrame drops the pieces not noted
 * since the last one.
 */
#include "platform/render/PieceSizes.h"

namespace engine {

bool PieceSizes::Held(ObjectId object, int part, int width, int height) {
  // This call counts as well, so using both methods on one key in a frame advances it twice; a new
  // piece passes on its ninth equal call.
  AtRest(object, part, width, height);
  return m_pieces[PieceKey{object, part}].heldFrames >= kSettleFrames;
}

bool PieceSizes::AtRest(ObjectId object, int part, int width, int height) {
  const auto [it, first] = m_pieces.try_emplace(PieceKey{object, part});
  Piece& piece = it->second;
  if (first) {
    piece.width = width;
    piece.height = height;
  } else if (piece.width != width || piece.height != height) {
    piece.width = width;
    piece.height = height;
    piece.heldFrames = 0;
    piece.resized = true;
  } else if (piece.heldFrames < kSettleFrames) {
    ++piece.heldFrames;
  }
  piece.lastFrame = m_frame;
  return !piece.resized || piece.heldFrames >= kSettleFrames;
}

void PieceSizes::EndFrame() {
  // Must run before the increment, or every piece would look stale.
  std::erase_if(m_pieces, [this](const auto& entry) { return entry.second.lastFrame < m_frame; });
  ++m_frame;
}

}  // namespace engine
