#include "editor/builder/CrosswordFieldPool.h"

#include <algorithm>

#include "editor/builder/CrosswordField.h"
#include "shared/Globals.h"

std::shared_ptr<CrosswordField> CrosswordFieldPool::ObtainCrosswordField(int fieldSize, bool forNewCrossword) {
  auto& freePool = m_crosswordFiledsFreePool;
  while (!freePool.empty()) {
    std::shared_ptr<CrosswordField> field = std::move(freePool.back());
    freePool.pop_back();
    // A field of another side (the builder's size changed) is of no further use.
    if (!field || field->m_fieldSize != fieldSize) continue;
    m_crosswordFiledsUsedPool.push_back(field);
    if (forNewCrossword) field->Reset();
    return field;
  }
  auto field = std::make_shared<CrosswordField>(fieldSize);
  m_crosswordFiledsUsedPool.push_back(field);
  return field;
}

void CrosswordFieldPool::ReleaseCrosswordField(const std::shared_ptr<CrosswordField>& field) {
  auto& usedPool = m_crosswordFiledsUsedPool;
  // Fields come back in the reverse order of handing out, so look from the end.
  const auto found = std::find(usedPool.rbegin(), usedPool.rend(), field);
  if (found == usedPool.rend()) return;
  usedPool.erase(std::next(found).base());
  m_crosswordFiledsFreePool.push_back(field);
}
