// The table of game texts, read from the text resource of the current language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "app/GameTextManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  fuzz.Resources().Put("Data/game_texts_ru", std::string(reinterpret_cast<const char*>(data), size));
  const GameTextManager texts;
  for (const auto& [id, text] : texts.m_gameTexts) {
    FuzzCheck(texts.IsHaveGameText(id), "every read text is found by its id");
    FuzzCheck(texts.GetGameText(id) == text, "every read text is given by its id");
  }
  texts.GetGameText(-1);
  return 0;
}
