#pragma once
// Every dictionary word that a board of linked letter cells can spell: a depth-first walk over
// paths of distinct cells, cut off as soon as no dictionary word begins with the path's text.
// The board describes its cells as LetterNodes (a cell's letter and the indices of the cells
// linked to it, in link order), so the walk visits paths in the board's own order.
#include <cstddef>
#include <string>
#include <vector>

struct LetterNode {
  std::string m_char;             // one letter (UTF-8)
  std::vector<int> m_neighbours;  // indices into the board's node list, in link order
};

class WordEnumerator {
 public:
  WordEnumerator() = delete;

  // Paths over repeated letters grow exponentially with the board: a board of more cells
  // than this is not walked (logged, no words), so no caller can freeze a frame with it.
  static constexpr std::size_t kMaxCells = 16;

  // One node per letter of the text, each linked to every other node in ring order
  // (skipping itself): the links a board of one ring makes for these letters.
  static std::vector<LetterNode> LinkAllLetters(const std::string& letters);

  // The words a ring of these letters spells: the links and the walk above. The letters are
  // counted before they are linked (the links grow with the square of the count), so a text
  // of more than kMaxCells letters costs nothing beyond the log line and gives no words.
  static std::vector<std::string> WordsOfLetters(const std::string& letters);

  // The dictionary words found walking from each cell in order, then through the neighbour
  // lists in their order; each word once, at its first discovery. One-cell paths count.
  // Nothing for a board of more than kMaxCells cells.
  static std::vector<std::string> BuildAllPossibleWords(const std::vector<LetterNode>& cells);

  // From the longest word (in letters) to the shortest; equal lengths keep their order.
  static void SortWordsByLength(std::vector<std::string>& words);
};
