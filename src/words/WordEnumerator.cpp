#include "words/WordEnumerator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "common/Check.h"
#include "platform/text/Utf8.h"
#include "words/WordsGlobals.h"

namespace {

// A board where every cell is linked to every other one. There, two free cells with the same
// letter lead to the same words, so at each depth only the first of them needs walking.
bool LinksEveryCellToEveryOther(const std::vector<LetterNode>& cells) {
  std::vector<char> linked(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].m_neighbours.size() + 1 != cells.size()) return false;
    std::fill(linked.begin(), linked.end(), 0);
    for (int next : cells[i].m_neighbours) {
      if (next < 0 || static_cast<std::size_t>(next) >= cells.size() || static_cast<std::size_t>(next) == i ||
          linked[static_cast<std::size_t>(next)])
        return false;
      linked[static_cast<std::size_t>(next)] = 1;
    }
  }
  return true;
}

class PathWalk {
 public:
  using NodeId = WordDictionary::NodeId;

  explicit PathWalk(const std::vector<LetterNode>& cells)
      : m_cells(cells), m_dictionary(WordsGlobals::gDictionary), m_onPath(cells.size(), false) {
    // Cells with equal letters share a class: the index of the first such cell.
    m_letterClass.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      m_letterClass[i] = i;
      for (std::size_t j = 0; j < i; ++j) {
        if (cells[j].m_char == cells[i].m_char) {
          m_letterClass[i] = j;
          break;
        }
      }
    }
    m_skipRepeatedLetters = cells.size() <= 64 && LinksEveryCellToEveryOther(cells);
  }

  std::vector<std::string> Run() {
    std::uint64_t tried = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
      if (FirstOfItsLetter(i, tried)) Step(static_cast<int>(i), WordDictionary::kRoot);
    return std::move(m_words);
  }

 private:
  // Whether a cell's letter has not yet been tried at this depth (always, where repeated
  // letters cannot be skipped); marks it tried.
  bool FirstOfItsLetter(std::size_t cell, std::uint64_t& tried) const {
    if (!m_skipRepeatedLetters) return true;
    const std::uint64_t bit = std::uint64_t{1} << m_letterClass[cell];
    if (tried & bit) return false;
    tried |= bit;
    return true;
  }

  // Extends the current path by one cell: `parent` is the tree node of the path's text so far.
  void Step(int cell, NodeId parent) {
    const LetterNode& node = m_cells[static_cast<std::size_t>(cell)];
    // No dictionary word begins with the text (or the text is still empty: the root is kNoNode too).
    const NodeId here = m_dictionary.Walk(parent, node.m_char);
    if (here == WordDictionary::kNoNode) return;
    const std::size_t textLength = m_text.size();
    m_text += node.m_char;
    m_onPath[static_cast<std::size_t>(cell)] = true;

    if (m_dictionary.IsWordEnd(here) && m_found.insert(here).second) m_words.push_back(m_text);
    std::uint64_t tried = 0;
    for (int next : node.m_neighbours) {
      const bool known = myassert(next >= 0 && static_cast<std::size_t>(next) < m_cells.size(),
                                  "a letter cell is linked to a cell the board does not have");
      if (known && !m_onPath[static_cast<std::size_t>(next)] && FirstOfItsLetter(static_cast<std::size_t>(next), tried))
        Step(next, here);
    }

    m_onPath[static_cast<std::size_t>(cell)] = false;
    m_text.resize(textLength);
  }

  const std::vector<LetterNode>& m_cells;
  const WordDictionary& m_dictionary;
  std::vector<bool> m_onPath;
  std::vector<std::size_t> m_letterClass;
  bool m_skipRepeatedLetters = false;
  std::string m_text;
  std::vector<std::string> m_words;
  std::unordered_set<NodeId> m_found;
};

}  // namespace

std::vector<LetterNode> WordEnumerator::LinkAllLetters(const std::string& letters) {
  std::vector<LetterNode> nodes;
  for (std::string& letter : utf8::Letters(letters)) nodes.push_back({std::move(letter), {}});
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (std::size_t j = 0; j < nodes.size(); ++j)
      if (i != j) nodes[i].m_neighbours.push_back(static_cast<int>(j));
  return nodes;
}

namespace {

bool WithinTheCellLimit(std::size_t cells) {
  return myassert(cells <= WordEnumerator::kMaxCells, "a board of " + std::to_string(cells) +
                                                          " letters is not searched for words (at most " +
                                                          std::to_string(WordEnumerator::kMaxCells) + ")");
}

}  // namespace

std::vector<std::string> WordEnumerator::BuildAllPossibleWords(const std::vector<LetterNode>& cells) {
  if (!WithinTheCellLimit(cells.size())) return {};
  return PathWalk(cells).Run();
}

std::vector<std::string> WordEnumerator::WordsOfLetters(const std::string& letters) {
  if (!WithinTheCellLimit(utf8::Length(letters))) return {};
  return BuildAllPossibleWords(LinkAllLetters(letters));
}

void WordEnumerator::SortWordsByLength(std::vector<std::string>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return utf8::Length(a) > utf8::Length(b); });
}
