#pragma once
// The level screen as the start screen and the win dialog reach it: the board that loads
// and plays a level. The level screen (GameBoard) implements it.
class BaseBoard;

class ILevelScreen {
 public:
  virtual ~ILevelScreen() = default;
  virtual BaseBoard& Board() = 0;
  // Loads the level; false when it cannot be played (no file, no usable record, more letters
  // than the ring holds): the screen then holds no level, and the caller takes the player
  // back (MapBoard::ReturnFromUnplayableLevel).
  virtual bool StartLoadCrossword(int levelId) = 0;
  // The chest's coin shower while the win dialog counts the reward.
  virtual void StartChestDropCoinsAnim() = 0;
};
