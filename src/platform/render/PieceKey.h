#pragma once
// A drawn piece's identity from frame to frame: the object and which of its pieces (its image,
// a line of its text, one of its particles).
#include <cstddef>

#include "platform/core/Ref.h"

namespace engine {

struct PieceKey {
  ObjectId object;
  int part = 0;
  bool operator==(const PieceKey&) const = default;
};

struct PieceKeyHash {
  std::size_t operator()(const PieceKey& k) const {
    return (std::size_t{k.object.index} * 0x9E3779B1u) ^ (std::size_t{k.object.generation} << 20) ^
           static_cast<std::size_t>(k.part);
  }
};

}  // namespace engine
