#include "words/WordEnumerator.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"

namespace {

class PathWalk {
 public:
  explicit PathWalk(const std::vector<LetterNode>& cells) : m_cells(cells), m_onPath(cells.size(), false) {}

  std::vector<std::string> Run() {
    for (std::size_t i = 0; i < m_cells.size(); ++i) Step(static_cast<int>(i));
    return std::move(m_words);
  }

 private:
  // Extends the current path by one cell; its text is tested, then every free neighbour tried.
  void Step(int cell) {
    const LetterNode& node = m_cells[static_cast<std::size_t>(cell)];
    const std::size_t textLength = m_text.size();
    m_text += node.m_char;
    m_onPath[static_cast<std::size_t>(cell)] = true;

    if (CommonFunctions::IsWord(m_text) && m_found.insert(m_text).second) m_words.push_back(m_text);
    if (!m_text.empty() && CommonFunctions::IsCanBeStartOfWord(m_text)) {
      for (int next : node.m_neighbours) {
        const bool known = next >= 0 && static_cast<std::size_t>(next) < m_cells.size();
        CommonFunctions::myassert(known, "a letter cell is linked to a cell the board does not have");
        if (known && !m_onPath[static_cast<std::size_t>(next)]) Step(next);
      }
    }

    m_onPath[static_cast<std::size_t>(cell)] = false;
    m_text.resize(textLength);
  }

  const std::vector<LetterNode>& m_cells;
  std::vector<bool> m_onPath;
  std::string m_text;
  std::vector<std::string> m_words;
  std::unordered_set<std::string> m_found;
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

std::vector<std::string> WordEnumerator::BuildAllPossibleWords(const std::vector<LetterNode>& cells) {
  if (cells.size() > kMaxCells) {
    CommonFunctions::myassert(false, "a board of " + std::to_string(cells.size()) +
                                         " letters is not searched for words (at most " + std::to_string(kMaxCells) +
                                         ")");
    return {};
  }
  return PathWalk(cells).Run();
}

void WordEnumerator::SortWordsByLength(std::vector<std::string>& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const std::string& a, const std::string& b) { return utf8::Length(a) > utf8::Length(b); });
}
