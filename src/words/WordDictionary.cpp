#include "words/WordDictionary.h"

#include <utf8proc.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text/Utf8.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// Where the line from `pos` ends: at the first LF or CR, or at the end of the text. Lines are
// a few bytes long, so eight bytes are tested at a time (a byte equal to the sought one is a
// zero byte after the exclusive or; the lowest flagged byte is exact).
std::size_t LineEnd(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  // (The first byte in memory is the lowest only on a little-endian machine.)
  for (; std::endian::native == std::endian::little && pos + 8 <= text.size(); pos += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + pos, sizeof eight);
    const std::uint64_t lf = eight ^ (kOnes * '\n');
    const std::uint64_t cr = eight ^ (kOnes * '\r');
    const std::uint64_t ends = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighBits;
    if (ends != 0) return pos + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
  }
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  return pos;
}

// How many bytes a and b have in common from their start, compared eight at a time while
// eight are left.
std::size_t SameBeginning(std::string_view a, std::string_view b) {
  const std::size_t most = std::min(a.size(), b.size());
  std::size_t same = 0;
  for (; std::endian::native == std::endian::little && same + 8 <= most; same += 8) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a.data() + same, sizeof x);
    std::memcpy(&y, b.data() + same, sizeof y);
    if (x != y) return same + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
  }
  while (same < most && a[same] == b[same]) ++same;
  return same;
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
  m_lastText.clear();
  m_lastInText = false;
  m_lastPath.clear();
  m_lastHasReplacement = false;
  m_lastStarts.clear();
  m_5LettersWords.clear();
  m_6LettersWords.clear();
}

void WordDictionary::ClearWords() {
  for (Node& node : m_nodes) node.m_bits &= ~kWordFlag;
  m_wordCount = 0;
}

void WordDictionary::AddLines(std::string_view text, bool collectLengthLists) {
  // A sorted word list adds about one node for every four or five bytes (each line's letters
  // after the beginning it shares with the line before): 4.4 for both shipped lists. The
  // array grows past the guess when it must, and gives back what a high guess left unused.
  m_nodes.reserve(m_nodes.size() + text.size() / 4);
  std::size_t start = 0;
  while (start < text.size()) {
    // Each LF and each CR ends a line (neither byte can lie inside a letter).
    const std::size_t stop = LineEnd(text, start);
    const std::string_view word = text.substr(start, stop - start);
    if (!word.empty()) {
      const NodeId last = AddPath(word, true);
      const std::size_t letters = m_lastPath.size();
      MarkWord(last, letters);
      if (collectLengthLists && letters == 6) m_6LettersWords.emplace_back(word);
      if (collectLengthLists && letters == 5) m_5LettersWords.emplace_back(word);
    }
    start = stop + 1;
  }
  // The next text compares with a copy: this one may be gone by then.
  if (m_lastInText) {
    m_lastText.assign(m_lastLine);
    m_lastInText = false;
  }
  if (m_nodes.capacity() > m_nodes.size() + m_nodes.size() / 8) m_nodes.shrink_to_fit();
}

void WordDictionary::AddWord(std::string_view word) {
  if (word.empty()) return;
  const NodeId last = AddPath(word, false);
  MarkWord(last, m_lastPath.size());
}

void WordDictionary::AddGraphPath(std::string_view word) {
  if (word.empty()) return;
  const NodeId last = AddPath(word, false);
  if (m_lastPath.size() >= 2) m_nodes[last].m_bits |= kGraphWordEndFlag;
}

void WordDictionary::MarkWord(NodeId node, std::size_t letterCount) {
  if (node == kRoot) return;
  if (letterCount >= 2) m_nodes[node].m_bits |= kGraphWordEndFlag;
  if (IsWordEnd(node)) return;
  m_nodes[node].m_bits |= kWordFlag;
  ++m_wordCount;
}

WordDictionary::NodeId WordDictionary::AddPath(std::string_view text, bool textStays) {
  // The letters the text repeats byte for byte from the last added path are already in the
  // tree. A letter counts when every byte its decoding read is shared: an invalid byte
  // (decoded as U+FFFD) may have been judged by up to three bytes after it.
  const std::string_view last = m_lastInText ? m_lastLine : std::string_view(m_lastText);
  const std::size_t sameBytes = SameBeginning(text, last);
  const std::size_t lastCount = m_lastPath.size();
  std::size_t shared = 0;
  while (shared < lastCount && m_lastStarts[shared + 1] <= sameBytes) ++shared;
  if (m_lastHasReplacement)
    for (std::size_t i = 0; i < shared; ++i)
      if (Letter(m_lastPath[i]) == kReplacement && m_lastStarts[i] + 4 > sameBytes) shared = i;

  NodeId parent = shared > 0 ? m_lastPath[shared - 1] : kRoot;
  std::size_t pos = shared < m_lastStarts.size() ? m_lastStarts[shared] : 0;
  // In a sorted list the first new letter comes after the last path's letter at its depth,
  // so the scan for it starts there; otherwise it starts from the parent's first child.
  const NodeId lastNext = shared < lastCount ? m_lastPath[shared] : kNoNode;
  m_lastPath.resize(shared);
  m_lastStarts.resize(shared + 1);
  m_lastStarts[shared] = static_cast<std::uint32_t>(pos);
  if (shared == 0) m_lastHasReplacement = false;
  const auto decode = [&](std::size_t& length) {
    const std::int32_t codePoint = utf8::DecodeAt(text, pos, length);
    if (codePoint >= 0) return static_cast<char32_t>(codePoint);
    m_lastHasReplacement = true;
    return kReplacement;
  };
  if (pos < text.size()) {
    std::size_t length = 0;
    const char32_t letter = decode(length);
    const std::size_t nodesBefore = m_nodes.size();
    parent = FindOrAddChild(parent, lastNext != kNoNode && Letter(lastNext) < letter ? lastNext : kNoNode, letter);
    m_lastPath.push_back(parent);
    pos += length;
    m_lastStarts.push_back(static_cast<std::uint32_t>(pos));
    // Below a node this text added, every further letter is a new only child.
    bool fresh = m_nodes.size() != nodesBefore;
    while (pos < text.size()) {
      const char32_t next = decode(length);
      if (fresh) {
        const auto added = static_cast<NodeId>(m_nodes.size());
        m_nodes.push_back(Node{static_cast<std::uint32_t>(next) & kLetterMask, kNoNode, kNoNode});
        m_nodes[parent].m_firstChild = added;
        parent = added;
      } else {
        const std::size_t before = m_nodes.size();
        parent = FindOrAddChild(parent, kNoNode, next);
        fresh = m_nodes.size() != before;
      }
      m_lastPath.push_back(parent);
      pos += length;
      m_lastStarts.push_back(static_cast<std::uint32_t>(pos));
    }
  }
  m_lastInText = textStays;
  if (textStays) {
    m_lastLine = text;
  } else {
    m_lastText.assign(text);
  }
  return m_lastPath.empty() ? kRoot : m_lastPath.back();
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
                      m_lastStarts.capacity() * sizeof(std::uint32_t) + m_lastText.capacity();
  for (const auto* list : {&m_5LettersWords, &m_6LettersWords}) {
    bytes += list->capacity() * sizeof(std::string);
    for (const std::string& word : *list)
      if (word.capacity() > 15) bytes += word.capacity() + 1;  // beyond the short-string buffer
  }
  return bytes;
}
