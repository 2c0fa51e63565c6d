#pragma once
// The scene side of a crossword word, as the model sees it: the grid's cells react when
// letters open. The crossword folder owns this interface; the board that draws the grid
// implements it (boards/CrosswordWordVisuals).
class CrosswordWord;

class CrosswordWordView {
 public:
  virtual ~CrosswordWordView() = default;
  // Letter idx opens; needEffect animates it after delay; ignoreWasOpened reveals it again
  // even when its square (shared with a crossing word) already shows it.
  virtual void LetterOpened(CrosswordWord& word, int idx, bool needEffect, float delay, bool ignoreWasOpened) = 0;
  // The whole word opens with its effect (before its letters).
  virtual void WordOpened(CrosswordWord& word, float addDelay) = 0;
};
