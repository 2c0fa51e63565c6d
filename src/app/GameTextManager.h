#pragma once
// The table of every visible text of the game, by numeric id, in the current language.
// Loaded once from "Data/game_texts_" + Globals::gLangPostfix when the manager is created.
#include <cstdint>
#include <map>
#include <string>

class GameTextManager {
 public:
  // Creates the empty table and parses the resource at once.
  GameTextManager();

  bool IsHaveGameText(int textId) const;
  // The text, or "" (logged) for an id that is not in the table.
  std::string GetGameText(int textId) const;

  std::map<std::int32_t, std::string> m_gameTexts;

 private:
  // One line per text: id, one blank, text. Lines with "//" are comments.
  void ParseGameText();
};
