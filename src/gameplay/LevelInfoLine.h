#pragma once
// The line above the crossword on the level screen: the level's number and how many of its
// crossword words are open, "Level 4 · 3/7". It fades in with the level and out when the level
// is won or left; it takes no touches.
#include <string>

#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class LevelInfoLine {
 public:
  static constexpr const char* kObjectName = "level_info";
  // Its height on the design canvas, anchored to the top edge like the coin counter above it.
  static constexpr float kDesignY = 752;
  static constexpr float kFadeTime = 0.5f;

  // The text for a level and its words: game text 6 ("Level"), the number, the open words.
  static std::string Text(const std::string& levelWord, int levelId, int openWords, int words);
  // The same with a title of its own in place of "Level 4": "Daily puzzle, 4 January · 3/7".
  static std::string TitleText(const std::string& title, int openWords, int words);

  // Shows the line for this level under the HUD root (made on first use).
  void Show(engine::SceneObject* back, const std::string& text);
  // Writes the text when it changed.
  void Update(const std::string& text);
  void Hide(bool smooth);

  engine::SceneObject* Object() const { return m_line.Get(); }

 private:
  engine::ObjectRef m_line;
  std::string m_text;
};
