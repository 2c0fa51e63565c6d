#pragma once
// The builder's square working grid. x counts columns to the right, y rows downwards, both
// from 0 and below m_fieldSize. Squares are stored column by column (x outer, y inner), the
// order in which they are created.
#include <memory>
#include <vector>

#include "editor/builder/CrosswordCell.h"

class CrosswordField {
 public:
  // A field of fieldSize x fieldSize free squares (the side kept within 0 to 1000). The builder
  // gets its fields from its CrosswordFieldPool.
  explicit CrosswordField(int fieldSize);

  // Every square back to free with all flags true.
  void Reset();
  // Makes this field a copy of `field` on the squares with x and y below fieldSize.
  void CopyField(const CrosswordField& field, int fieldSize);

  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_fieldSize && y < m_fieldSize; }
  // The square at (x, y), or nullptr outside the grid.
  CrosswordCell* GetCell(int x, int y) { return IsInside(x, y) ? &m_field[Index(x, y)] : nullptr; }
  const CrosswordCell* GetCell(int x, int y) const { return IsInside(x, y) ? &m_field[Index(x, y)] : nullptr; }

  int m_fieldSize;
  std::vector<CrosswordCell> m_field;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_fieldSize) + static_cast<std::size_t>(y);
  }
};
