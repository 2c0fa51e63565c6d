#pragma once
// The game's text table, by game-text id.
#include <string>

class IGameTexts {
 public:
  virtual ~IGameTexts() = default;
  virtual std::string GetGameText(int textId) const = 0;
  virtual bool IsHaveGameText(int textId) const = 0;
};

// The root's text; "" while there is no root.
std::string RootGameText(int textId);
