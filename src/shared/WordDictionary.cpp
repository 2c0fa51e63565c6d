#include "shared/WordDictionary.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstring>

#include "platform/text/Utf8.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

void DecodeInto(std::string_view text, std::u32string& letters) {
  letters.clear();
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const std::int32_t codePoint = utf8::DecodeAt(text, pos, length);
    letters.push_back(codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint));
  }
}

// The nodes a sorted list adds to an empty tree: each line's letters after the beginning it
// shares with the line before. For another order it is only a guess, which is all a
// reservation needs.
std::size_t NewNodesOfSortedLines(std::string_view text) {
  std::size_t nodes = 0;
  std::string_view previous;
  std::size_t start = 0;
  while (start < text.size()) {
    // The line ends at the first LF or CR. One memchr for each (find_first_of with a set of
    // two bytes would run memchr over the set for every byte of the text).
    const char* const from = text.data() + start;
    const std::size_t rest = text.size() - start;
    const void* const lf = std::memchr(from, '\n', rest);
    std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    if (const void* const cr = std::memchr(from, '\r', stop - start))
      stop = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    const std::string_view line = text.substr(start, stop - start);
    if (!line.empty()) {
      std::size_t shared = 0;
      while (shared < line.size() && shared < previous.size() && line[shared] == previous[shared]) ++shared;
      // Back to the first byte of a letter the shared bytes end inside.
      while (shared > 0 && shared < line.size() && (static_cast<unsigned char>(line[shared]) & 0xC0) == 0x80) --shared;
      for (std::size_t i = shared; i < line.size(); ++i) nodes += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
      previous = line;
    }
    start = stop + 1;
  }
  return nodes;
}

void AppendUtf8(std::string& out, char32_t letter) {
  utf8proc_uint8_t buffer[4];
  const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(letter), buffer);
  if (length > 0) out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

WordDictionary::WordDictionary() { clear(); }

void WordDictionary::clear() {
  m_nodes.assign(1, Node{0, kNoNode, kNoNode});
  m_nodes.shrink_to_fit();
  m_wordCount = 0;
  m_lastLetters.clear();
  m_lastPath.clear();
  m_5LettersWords.clear();
  m_6LettersWords.clear();
}

void WordDictionary::ClearWords() {
  for (Node& node : m_nodes) node.m_bits &= ~kWordFlag;
  m_wordCount = 0;
}

void WordDictionary::AddLines(std::string_view text, bool collectLengthLists) {
  m_nodes.reserve(m_nodes.size() + NewNodesOfSortedLines(text));
  // One pass over the text: letters gather into the buffer until a line ends.
  const auto endWord = [&](std::size_t start, std::size_t stop) {
    if (m_lettersBuffer.empty()) return;
    const std::string_view word = text.substr(start, stop - start);
    MarkWord(AddPath(m_lettersBuffer), m_lettersBuffer.size());
    if (collectLengthLists && m_lettersBuffer.size() == 6) m_6LettersWords.emplace_back(word);
    if (collectLengthLists && m_lettersBuffer.size() == 5) m_5LettersWords.emplace_back(word);
    m_lettersBuffer.clear();
  };
  m_lettersBuffer.clear();
  std::size_t start = 0;
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const std::int32_t codePoint = utf8::DecodeAt(text, pos, length);
    if (codePoint == '\n' || codePoint == '\r') {
      endWord(start, pos);
      start = pos + 1;
      continue;
    }
    m_lettersBuffer.push_back(codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint));
  }
  endWord(start, text.size());
  if (m_nodes.capacity() > m_nodes.size() + m_nodes.size() / 8) m_nodes.shrink_to_fit();
}

void WordDictionary::AddWord(std::string_view word) {
  if (word.empty()) return;
  DecodeInto(word, m_lettersBuffer);
  MarkWord(AddPath(m_lettersBuffer), m_lettersBuffer.size());
}

void WordDictionary::AddGraphPath(std::string_view word) {
  if (word.empty()) return;
  DecodeInto(word, m_lettersBuffer);
  const NodeId last = AddPath(m_lettersBuffer);
  if (m_lettersBuffer.size() >= 2) m_nodes[last].m_bits |= kGraphWordEndFlag;
}

void WordDictionary::MarkWord(NodeId node, std::size_t letterCount) {
  if (node == kRoot) return;
  if (letterCount >= 2) m_nodes[node].m_bits |= kGraphWordEndFlag;
  if (IsWordEnd(node)) return;
  m_nodes[node].m_bits |= kWordFlag;
  ++m_wordCount;
}

WordDictionary::NodeId WordDictionary::AddPath(std::u32string_view letters) {
  // The beginning shared with the last added path is already in the tree.
  std::size_t shared = 0;
  const std::size_t most = std::min(letters.size(), m_lastLetters.size());
  while (shared < most && letters[shared] == m_lastLetters[shared]) ++shared;

  NodeId parent = shared > 0 ? m_lastPath[shared - 1] : kRoot;
  std::size_t depth = shared;
  if (depth < letters.size()) {
    // In a sorted list the next letter comes after the last path's letter at this depth, so
    // the scan for it starts there; otherwise it starts from the parent's first child.
    const bool after = depth < m_lastLetters.size() && m_lastLetters[depth] < letters[depth];
    parent = FindOrAddChild(parent, after ? m_lastPath[depth] : kNoNode, letters[depth]);
    ++depth;
  }
  m_lastPath.resize(depth);
  if (depth > 0) m_lastPath[depth - 1] = parent;
  for (; depth < letters.size(); ++depth) {
    parent = FindOrAddChild(parent, kNoNode, letters[depth]);
    m_lastPath.push_back(parent);
  }
  m_lastLetters.assign(letters);
  return letters.empty() ? kRoot : m_lastPath.back();
}

WordDictionary::NodeId WordDictionary::FindOrAddChild(NodeId parent, NodeId after, char32_t letter) {
  NodeId previous = after;
  NodeId current = after != kNoNode ? m_nodes[after].m_nextSibling : m_nodes[parent].m_firstChild;
  while (current != kNoNode && Letter(current) < letter) {
    previous = current;
    current = m_nodes[current].m_nextSibling;
  }
  if (current != kNoNode && Letter(current) == letter) return current;

  const auto added = static_cast<NodeId>(m_nodes.size());
  m_nodes.push_back(Node{static_cast<std::uint32_t>(letter) & kLetterMask, kNoNode, current});
  if (previous != kNoNode)
    m_nodes[previous].m_nextSibling = added;
  else
    m_nodes[parent].m_firstChild = added;
  return added;
}

WordDictionary::NodeId WordDictionary::Child(NodeId node, char32_t letter) const {
  for (NodeId child = m_nodes[node].m_firstChild; child != kNoNode; child = m_nodes[child].m_nextSibling) {
    const char32_t here = Letter(child);
    if (here == letter) return child;
    if (here > letter) break;
  }
  return kNoNode;
}

WordDictionary::NodeId WordDictionary::Walk(NodeId node, std::string_view text) const {
  // (The root is also kNoNode, so a failed step returns at once.)
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const std::int32_t codePoint = utf8::DecodeAt(text, pos, length);
    node = codePoint < 0 ? kNoNode : Child(node, static_cast<char32_t>(codePoint));
    if (node == kNoNode) return kNoNode;
  }
  return node;
}

bool WordDictionary::Contains(std::string_view word) const {
  if (word.empty()) return false;
  const NodeId node = Walk(kRoot, word);
  return node != kNoNode && IsWordEnd(node);
}

bool WordDictionary::IsPrefix(std::string_view text) const { return !text.empty() && Walk(kRoot, text) != kNoNode; }

std::vector<std::string> WordDictionary::Words() const {
  std::vector<std::string> words;
  words.reserve(m_wordCount);
  // Depth first with an explicit stack of (node, length of the text before its letter).
  std::vector<std::pair<NodeId, std::size_t>> stack;
  std::string text;
  for (NodeId child = m_nodes[kRoot].m_firstChild; child != kNoNode; child = m_nodes[child].m_nextSibling)
    stack.emplace_back(child, 0);
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    const auto [node, before] = stack.back();
    stack.pop_back();
    text.resize(before);
    AppendUtf8(text, Letter(node));
    if (IsWordEnd(node)) words.push_back(text);
    const std::size_t childrenFrom = stack.size();
    for (NodeId child = m_nodes[node].m_firstChild; child != kNoNode; child = m_nodes[child].m_nextSibling)
      stack.emplace_back(child, text.size());
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(childrenFrom), stack.end());
  }
  return words;
}

std::size_t WordDictionary::MemoryBytes() const {
  std::size_t bytes = m_nodes.capacity() * sizeof(Node) + m_lastPath.capacity() * sizeof(NodeId) +
                      (m_lastLetters.capacity() + m_lettersBuffer.capacity()) * sizeof(char32_t);
  for (const auto* list : {&m_5LettersWords, &m_6LettersWords}) {
    bytes += list->capacity() * sizeof(std::string);
    for (const std::string& word : *list)
      if (word.capacity() > 15) bytes += word.capacity() + 1;  // beyond the short-string buffer
  }
  return bytes;
}
