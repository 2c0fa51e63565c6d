#pragma once
// The dictionary's prefix graph seen node by node: a trie over letters (Unicode code points)
// without a root node, whose first level is WordsGlobals::gDictionary.Graph(). The nodes live in
// the dictionary's flat array; CharGraphElement and CharGraphMap are small views of them.
#include <cstddef>
#include <iterator>
#include <optional>

#include "words/WordDictionary.h"

class CharGraphElement;

// The letters that may follow one prefix, in letter order.
class CharGraphMap {
 public:
  CharGraphMap(const WordDictionary& dictionary, WordDictionary::NodeId parent)
      : m_dictionary(&dictionary), m_parent(parent) {}

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CharGraphElement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = CharGraphElement;

    Iterator(const WordDictionary* dictionary, WordDictionary::NodeId node) : m_dictionary(dictionary), m_node(node) {}
    CharGraphElement operator*() const;
    Iterator& operator++() {
      m_node = m_dictionary->NextSibling(m_node);
      return *this;
    }
    bool operator==(const Iterator& other) const { return m_node == other.m_node; }

   private:
    const WordDictionary* m_dictionary;
    WordDictionary::NodeId m_node;
  };

  // The node of that letter, if any.
  std::optional<CharGraphElement> Find(char32_t letter) const;
  std::size_t size() const;
  bool empty() const { return m_dictionary->FirstChild(m_parent) == WordDictionary::kNoNode; }
  Iterator begin() const { return {m_dictionary, m_dictionary->FirstChild(m_parent)}; }
  Iterator end() const { return {m_dictionary, WordDictionary::kNoNode}; }

 private:
  const WordDictionary* m_dictionary;
  WordDictionary::NodeId m_parent;
};

class CharGraphElement {
 public:
  CharGraphElement(const WordDictionary& dictionary, WordDictionary::NodeId node)
      : m_char(dictionary.Letter(node)),
        m_word(dictionary.IsGraphWordEnd(node)),
        m_childs(dictionary, node),
        m_node(node) {}

  char32_t m_char;
  // Set where an added word of two letters or more ends; whole-word tests use the word marks.
  bool m_word;
  CharGraphMap m_childs;
  WordDictionary::NodeId m_node;
};

inline CharGraphElement CharGraphMap::Iterator::operator*() const { return CharGraphElement(*m_dictionary, m_node); }
