#include "words/CharGraphElement.h"

std::optional<CharGraphElement> CharGraphMap::Find(char32_t letter) const {
  const WordDictionary::NodeId child = m_dictionary->Child(m_parent, letter);
  if (child == WordDictionary::kNoNode) return std::nullopt;
  return CharGraphElement(*m_dictionary, child);
}

std::size_t CharGraphMap::size() const {
  std::size_t count = 0;
  for (auto it = begin(); it != end(); ++it) ++count;
  return count;
}

CharGraphMap WordDictionary::Graph() const { return CharGraphMap(*this, kRoot); }
