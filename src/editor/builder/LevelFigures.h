#pragma once
// Figures of a language's levels for tools/levels/README.md: how many crossword words lie
// outside the common band (and, in Russian, outside the frequency list itself), how many
// repeat a word of the previous levels, how many levels leave a very common word of the board
// out for a rarer one and how many crossword words are the most common of their length that
// the board allows, the most repeated word, how often boards come back, the boards each
// length offers, and per hundred levels the curve: letters, words, letters a word, the share
// of three-letter words, bonus words on offer and distinct boards, also drawn as a chart.
#include <cstddef>
#include <string>
#include <vector>

class LevelWordPolicy;

// The curve over one run of levels.
struct LevelCurveRow {
  std::size_t m_first = 0, m_last = 0;  // level numbers, both included
  double m_letters = 0;                 // mean letters on the board
  double m_words = 0;                   // mean crossword words
  double m_wordLength = 0;              // mean letters of a crossword word
  double m_shortShare = 0;              // share of three-letter crossword words, 0 to 1
  double m_bonus = 0;                   // mean bonus words on offer
  std::size_t m_boards = 0;             // distinct boards
};

std::vector<LevelCurveRow> MeasureLevelCurve(const std::vector<std::vector<std::string>>& levels,
                                             const LevelWordPolicy& policy, std::size_t levelsPerRow);

// The curve as an SVG chart: letters, words and letters a word against the left axis, the
// three-letter share against the right.
std::string DrawLevelCurveSvg(const std::vector<LevelCurveRow>& rows, const std::string& title);

// `levels`: entry k holds the crossword words of level k + 1. A Markdown text.
std::string DescribeLevelFigures(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                                 int repeatWindow);
