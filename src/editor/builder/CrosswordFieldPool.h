#pragma once
// The builder's own fields, recycled so that a long build keeps only as many fields as its
// deepest search step holds at once.
#include <memory>
#include <vector>

class CrosswordField;

class CrosswordFieldPool {
 public:
  // A field of side fieldSize, now at the end of the used pool: the last free field when there
  // is one (reset when it starts a new crossword; a field that will receive a copy is left as
  // it is), else a new one.
  std::shared_ptr<CrosswordField> ObtainCrosswordField(int fieldSize, bool forNewCrossword);
  // Hands a field back: it leaves the used pool and goes to the end of the free pool. A field
  // that is not in the used pool is left alone.
  void ReleaseCrosswordField(const std::shared_ptr<CrosswordField>& field);

  // Fields handed out; every newly created field registers itself here.
  std::vector<std::shared_ptr<CrosswordField>> m_crosswordFiledsUsedPool;
  // Fields free for reuse; taken from the end.
  std::vector<std::shared_ptr<CrosswordField>> m_crosswordFiledsFreePool;
};
