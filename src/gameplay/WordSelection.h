#pragma once
// The rule of the letter selection when the pointer moves onto a cell: a cell already in the
// word cuts the word back so that it ends on that cell; a new cell linked to the last one is
// added; anything else leaves the word as it is. Cells are any comparable handles.
#include <algorithm>
#include <cstddef>
#include <vector>

struct SelectionChange {
  enum Kind { KEEP, SHORTEN, ADD };
  Kind m_kind = KEEP;
  std::size_t m_keepCount = 0;  // for SHORTEN: how many cells stay
};

template <class CellHandle>
SelectionChange PlanSelectionChange(const std::vector<CellHandle>& selected, const CellHandle& over,
                                    const std::vector<CellHandle>& neighboursOfLast) {
  if (selected.empty() || selected.back() == over) return {};
  const auto found = std::find(selected.begin(), selected.end(), over);
  if (found != selected.end())
    return {SelectionChange::SHORTEN, static_cast<std::size_t>(found - selected.begin()) + 1};
  if (std::find(neighboursOfLast.begin(), neighboursOfLast.end(), over) != neighboursOfLast.end())
    return {SelectionChange::ADD, selected.size() + 1};
  return {};
}
