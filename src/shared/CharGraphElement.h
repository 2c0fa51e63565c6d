#pragma once
// The dictionary's prefix graph: a trie over letters (Unicode code points) without a root node.
// Each level is a CharGraphMap, a small map from letter to node kept as a vector sorted by
// letter: lookups halve the range, and a node's children sit next to each other in memory.
#include <cstddef>
#include <vector>

class CharGraphElement;

class CharGraphMap {
 public:
  // The node of that letter, or nullptr.
  CharGraphElement* Find(char32_t letter);
  const CharGraphElement* Find(char32_t letter) const;
  // The node of that letter, created (not a word end) when absent. The reference stays
  // valid until the next node is added to this same map.
  CharGraphElement& FindOrAdd(char32_t letter);

  std::size_t size() const;
  bool empty() const;
  void clear();
  // Nodes in letter order.
  std::vector<CharGraphElement>::const_iterator begin() const;
  std::vector<CharGraphElement>::const_iterator end() const;

 private:
  std::vector<CharGraphElement> m_elements;
};

class CharGraphElement {
 public:
  CharGraphElement(char32_t c, bool word) : m_char(c), m_word(word) {}

  char32_t m_char;
  // Set where an added word of two letters or more ends; whole-word tests use gDictionary.
  bool m_word;
  CharGraphMap m_childs;
};
