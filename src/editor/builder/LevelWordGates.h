#pragma once
// The word rules of the level check, beyond the editor's own: no offensive word in a grid or
// among the bonus words, crossword words from the common band, no level with an earlier
// level's word set, at most one word with its inflection per level, a fitting number of
// bonus words, no word (of any length) again within the last levels, and no very common word
// of the board left out as a bonus word while a rarer word of its length is in the grid. Each finding is one
// log line naming the level: offensive words and repeated word sets are errors, the rest
// warnings.
#include <string>
#include <vector>

class LevelWordPolicy;

// `levels`: entry k holds the crossword words of level k + 1. Returns the number of findings.
int CheckLevelWordGates(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                        int repeatWindow);
