/*
 * Looks up and inserts trie nodes by binary search in a vector sorted by letter. Both lookups and
 * FindOrAdd depend on that order, and FindOrAdd, the only method here that inserts, preserves it.
 */
#include "shared/CharGraphElement.h"

#include <algorithm>

namespace {
bool LetterBefore(const CharGraphElement& element, char32_t letter) { return element.m_char < letter; }
}  // namespace

CharGraphElement* CharGraphMap::Find(char32_t letter) {
  auto it = std::lower_bound(m_elements.begin(), m_elements.end(), letter, LetterBefore);
  // lower_bound finds the first letter not below the wanted one: with a and c stored, b lands on
  // c, hence the equality test.
  return it != m_elements.end() && it->m_char == letter ? &*it : nullptr;
}

const CharGraphElement* CharGraphMap::Find(char32_t letter) const {
  auto it = std::lower_bound(m_elements.begin(), m_elements.end(), letter, LetterBefore);
  return it != m_elements.end() && it->m_char == letter ? &*it : nullptr;
}

CharGraphElement& CharGraphMap::FindOrAdd(char32_t letter) {
  auto it = std::lower_bound(m_elements.begin(), m_elements.end(), letter, LetterBefore);
  if (it != m_elements.end() && it->m_char == letter) return *it;
  // Inserting at the found position keeps the vector sorted.
  return *m_elements.insert(it, CharGraphElement(letter, false));
}

std::size_t CharGraphMap::size() const { return m_elements.size(); }
bool CharGraphMap::empty() const { return m_elements.empty(); }
void CharGraphMap::clear() { m_elements.clear(); }
std::vector<CharGraphElement>::const_iterator CharGraphMap::begin() const { return m_elements.begin(); }
std::vector<CharGraphElement>::const_iterator CharGraphMap::end() const { return m_elements.end(); }
