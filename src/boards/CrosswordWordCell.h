#pragma once
// The visual cell of one crossword square: the square object, its shadow and the coin that
// may lie on it. One cell exists per occupied square and is shared by every word crossing it.
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class CrosswordWordCell {
 public:
  CrosswordWordCell(engine::SceneObject* object, engine::SceneObject* shadowObject);

  // The square shows its letter (shared by the crossing words).
  bool m_opened = false;
  // The square: an image with a mask, children "text", "back_opened", "back_closed", "blink_image".
  engine::ObjectRef m_object;
  engine::ObjectRef m_shadowObject;
  // The coin lying on the square; empty when there is none.
  engine::ObjectRef m_coin;
  // The coins it stands for: one for each coin word through the square (two where coin words
  // cross), all paid by the first word that opens the square.
  int m_coinCount = 0;
};
