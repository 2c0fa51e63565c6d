// A level text: read by the game, written back, read again, and put through the editor's
// check and the consistency check, as level 1 of the current language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "crossword/LevelFile.h"
#include "editor/builder/LevelChecker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  fuzz.Resources().Put(LevelFile::ResourcePath(1), text);

  const auto crossword = LevelFile::Parse(text);
  FuzzCheck(crossword != nullptr, "a level text always gives a crossword");
  LevelChecker::CheckCrosswordConsistency(*crossword, 1);

  // What the game reads back from its own writing is what it wrote.
  const auto reread = LevelFile::Parse(LevelFile::SerializeWithCoinWords(*crossword));
  FuzzCheck(reread->size() == crossword->size(), "a written level keeps its words");
  for (std::size_t i = 0; i < crossword->size(); ++i) {
    const CrosswordWord& before = *(*crossword)[i];
    const CrosswordWord& after = *(*reread)[i];
    FuzzCheck(before.m_word == after.m_word && before.m_x == after.m_x && before.m_y == after.m_y,
              "a written level keeps each word and its place");
  }
  LevelFile::GetCrosswordSerializationStr(*crossword);

  LevelChecker checker;
  checker.CheckAllCrosswords();
  checker.LevelsRecentlyUsing(crossword->empty() ? std::string("a") : crossword->front()->m_word);
  LevelChecker::CheckAllCrosswordsConsistency();
  return 0;
}
