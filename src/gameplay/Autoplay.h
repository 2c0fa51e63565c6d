#pragma once
// A bot that plays the level screen through the real pointer path: it presses on the cell of
// the first letter of the first closed crossword word, moves over the cells of the following
// letters, releases, and so on until the level is won; a tap hurries the win sequence. When
// the win dialog is due it enters the next level directly, until it has won its quota or
// there is no next level, and then asks the program to end.
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/core/Math.h"

namespace engine {
class HeadlessBackend;
}

class GameBoard;

class Autoplay {
 public:
  // levelsToWin: levels to win before quitting; 0 plays on to the last level.
  explicit Autoplay(int levelsToWin);

  // The headless loop calls this before each frame's input is fed.
  void BeforeFrame(engine::HeadlessBackend& backend, int frame);

  int m_levelsWon = 0;

 private:
  // Screen positions of the cells that spell the first closed word, or nothing.
  std::vector<engine::Vec2> PlanStroke(const GameBoard& board) const;
  void Finish(int frame);

  int m_levelsToWin;
  int m_busyUntilFrame = -1;  // frames of a queued stroke or tap
  int m_nextLevel = 0;        // set when a level was won
  int m_tappedLevel = 0;      // the level whose win sequence was hurried
  bool m_listening = false;
  bool m_finished = false;
};
