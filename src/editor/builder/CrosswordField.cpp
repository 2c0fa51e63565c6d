#include "editor/builder/CrosswordField.h"

#include <algorithm>

#include "shared/CommonFunctions.h"

namespace {

// Grid coordinates stay below 1000; a larger side is a mistake and is cut down to that.
constexpr int kLargestFieldSize = 1000;

int CheckedSize(int fieldSize) {
  CommonFunctions::myassert(fieldSize >= 0 && fieldSize <= kLargestFieldSize, "CrosswordField: bad field size");
  return std::clamp(fieldSize, 0, kLargestFieldSize);
}

}  // namespace

CrosswordField::CrosswordField(int fieldSize) : m_fieldSize(CheckedSize(fieldSize)) {
  m_field.reserve(static_cast<std::size_t>(m_fieldSize) * static_cast<std::size_t>(m_fieldSize));
  for (int x = 0; x < m_fieldSize; ++x)
    for (int y = 0; y < m_fieldSize; ++y) m_field.emplace_back(x, y);
}

void CrosswordField::Reset() {
  // A copy of a new field of the same side is one block copy; the builder resets a field for
  // every order it searches. (One per thread: the generator builds on several.)
  thread_local std::vector<CrosswordCell> blank;
  if (blank.size() != m_field.size()) blank = CrosswordField(m_fieldSize).m_field;
  std::copy(blank.begin(), blank.end(), m_field.begin());
}

void CrosswordField::CopyField(const CrosswordField& field, int fieldSize) {
  const int size = std::min({fieldSize, m_fieldSize, field.m_fieldSize});
  CommonFunctions::myassert(size == fieldSize, "CopyField: a field is smaller than the copied size");
  if (size == m_fieldSize && size == field.m_fieldSize) {
    m_field = field.m_field;  // same shape: one block copy
    return;
  }
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y) GetCell(x, y)->CopyState(*field.GetCell(x, y));
}
