#pragma once
// Figures of a language's levels for tools/levels/README.md: how many crossword words lie
// outside the common band (and, in Russian, outside the frequency list itself), how many
// repeat a word of the previous levels, how many levels leave a very common word of the board
// out for a rarer one and how many crossword words are the most common of their length that
// the board allows, the most repeated word, and per hundred levels the
// bonus words on offer and the letters and words of the boards.
#include <string>
#include <vector>

class LevelWordPolicy;

// `levels`: entry k holds the crossword words of level k + 1. A Markdown text.
std::string DescribeLevelFigures(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                                 int repeatWindow);
