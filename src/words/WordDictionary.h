#pragma once
// The dictionary in one object: a prefix tree of letters (Unicode code points) in one flat
// array of nodes, the word ends marked on the nodes themselves, plus the editor's lists of
// five- and six-letter words. Nodes are only ever appended; the children of a node form a
// list linked in letter order. The word files are sorted, so a parse mostly appends the
// rest of each word behind the path the word before it shares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CharGraphMap;

class WordDictionary {
 public:
  using NodeId = std::uint32_t;
  // The root stands for the empty prefix. It is nobody's child, so 0 also means "no node".
  static constexpr NodeId kRoot = 0;
  static constexpr NodeId kNoNode = 0;

  WordDictionary();

  // Adds every line of the text (each CR and each LF ends a line; empty lines are skipped)
  // as a word exactly as written. With collectLengthLists, five- and six-letter lines are
  // also appended to m_5LettersWords / m_6LettersWords (repeats kept).
  void AddLines(std::string_view text, bool collectLengthLists);
  // Adds one word: its path in the tree, marked as a word (and, from two letters on, as a
  // graph word end).
  void AddWord(std::string_view word);
  // Adds only the path of the word's letters to the prefix tree; the word does not become
  // a member. Where a path of two letters or more ends, the node is marked as a graph word end.
  void AddGraphPath(std::string_view word);

  // Exact membership (letter by letter, case-sensitive). Text that is not valid UTF-8 is
  // never a member.
  bool Contains(std::string_view word) const;
  // Whether the text is a member or the beginning of one (or a path added on its own).
  bool IsPrefix(std::string_view text) const;

  // Walking the tree one letter at a time.
  NodeId Child(NodeId node, char32_t letter) const;
  // The node reached from `node` through the letters of UTF-8 text, kNoNode when the path
  // leaves the tree or the text is not valid UTF-8. Empty text stays at `node`.
  NodeId Walk(NodeId node, std::string_view text) const;
  NodeId FirstChild(NodeId node) const { return m_nodes[node].m_firstChild; }
  NodeId NextSibling(NodeId node) const { return m_nodes[node].m_nextSibling; }
  char32_t Letter(NodeId node) const { return m_nodes[node].m_bits & kLetterMask; }
  // A dictionary word ends here.
  bool IsWordEnd(NodeId node) const { return (m_nodes[node].m_bits & kWordFlag) != 0; }
  // A path of two letters or more that was added ends here (the prefix graph's word mark).
  bool IsGraphWordEnd(NodeId node) const { return (m_nodes[node].m_bits & kGraphWordEndFlag) != 0; }

  // The first level of the prefix graph (words/CharGraphElement.h).
  CharGraphMap Graph() const;

  // Number of distinct words.
  std::size_t size() const { return m_wordCount; }
  bool empty() const { return m_wordCount == 0; }
  // Every word, in letter order.
  std::vector<std::string> Words() const;
  // Forgets everything: words, paths and the length lists.
  void clear();
  // Forgets the words, keeping the prefix tree and the length lists.
  void ClearWords();

  std::size_t NodeCount() const { return m_nodes.size(); }
  // Heap bytes held: the node array and the length lists.
  std::size_t MemoryBytes() const;

  // Five- and six-letter words in resource order, repeats kept (editor parses only).
  std::vector<std::string> m_5LettersWords;
  std::vector<std::string> m_6LettersWords;

 private:
  static constexpr std::uint32_t kLetterMask = 0x1FFFFF;  // every code point fits in 21 bits
  static constexpr std::uint32_t kWordFlag = 1u << 29;
  static constexpr std::uint32_t kGraphWordEndFlag = 1u << 30;

  struct Node {
    std::uint32_t m_bits;  // letter and flags
    NodeId m_firstChild;
    NodeId m_nextSibling;
  };

  // Adds the path of the letters of UTF-8 text (an invalid byte stands for U+FFFD) and
  // returns its last node (kRoot for none); m_lastPath then holds its nodes. With
  // textStays the text outlives the next call, which may compare with it uncopied.
  NodeId AddPath(std::string_view text, bool textStays);
  // The child of `parent` with that letter, linked in where it belongs when absent. The scan
  // starts after `after`, a child of `parent` with a smaller letter (kNoNode: from the first).
  NodeId FindOrAddChild(NodeId parent, NodeId after, char32_t letter);
  // Marks a word of that many letters ending on the node.
  void MarkWord(NodeId node, std::size_t letterCount);

  std::vector<Node> m_nodes;
  std::size_t m_wordCount = 0;
  // The last added path: its text, its nodes and the byte offset of each letter (and of its
  // end). A sorted list's next word shares a beginning with it, found by comparing bytes,
  // and only decodes and adds its own rest.
  std::string m_lastText;
  // While a text's lines are added, the last one is read where it lies instead of m_lastText.
  bool m_lastInText = false;
  std::string_view m_lastLine;
  std::vector<NodeId> m_lastPath;
  std::vector<std::uint32_t> m_lastStarts;
  bool m_lastHasReplacement = false;  // some letter of the last path is U+FFFD
};
