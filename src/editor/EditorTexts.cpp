/*
 * Holds the editor's messages as Russian and English pairs and fills in the one value a message
 * may carry. EditorText finds the pair through Lookup, picks the side by the current language
 * postfix on every call, and then replaces the placeholder.
 */
#include "editor/EditorTexts.h"

#include "shared/Globals.h"

namespace {

// Points at string literals, which live as long as the program, so an Entry can be copied and
// returned freely.
struct Entry {
  const char* ru;
  const char* en;
};

// There is no default case, so a compiler that checks enum switches can point out a new id without
// a text.
Entry Lookup(EditorTextId id) {
  switch (id) {
    case EditorTextId::BuildWords:
      return {"Слова", "Words"};
    case EditorTextId::RandomWord:
      return {"Случайное", "Random"};
    case EditorTextId::BuildCrosswords:
      return {"Строить", "Build"};
    case EditorTextId::Pause:
      return {"Пауза", "Pause"};
    case EditorTextId::Resume:
      return {"Дальше", "Resume"};
    case EditorTextId::Save:
      return {"Сохранить", "Save"};
    case EditorTextId::LevelNumberHint:
      return {"№ уровня", "level #"};
    case EditorTextId::NotAWord:
      return {"Нет такого слова в словаре: {}", "No such word in the dictionary: {}"};
    case EditorTextId::NoRandomWord:
      return {"В словаре нет слов из пяти или шести букв", "The dictionary has no five- or six-letter words"};
    case EditorTextId::StoppedAtCap:
      // Starts with a blank, as does the finished text below, because EditorSession::Step appends
      // both to the progress line.
      return {" остановлено: предел в {} кроссвордов", " stopped: the cap of {} crosswords"};
    case EditorTextId::BuildFinished:
      return {" готово: {} кроссв.", " done: {} crosswords"};
    case EditorTextId::SelectFirst:
      return {"Сначала выберите кроссворд", "Click a crossword first"};
    case EditorTextId::BadLevelNumber:
      return {"Номер уровня: целое от 1 до 9999, не \"{}\"", "A level number is a whole number 1 to 9999, not \"{}\""};
    case EditorTextId::LevelNumberGap:
      return {"Уровни идут без пропусков: самый большой номер сейчас {}",
              "Levels are numbered without gaps: the highest number now is {}"};
    case EditorTextId::ConfirmOverwrite:
      return {"Уровень {} уже есть: нажмите ещё раз, чтобы заменить",
              "Level {} exists: press save again to replace it"};
    case EditorTextId::CheckFailed:
      return {"Не прошёл проверку: {}", "The level check failed: {}"};
    case EditorTextId::WriteFailed:
      return {"Не удалось записать {}", "Could not write {}"};
    case EditorTextId::Saved:
      return {"Сохранён уровень {}", "Saved as level {}"};
  }
  // Reached only by a value that is none of the enumerators, as each of them has a case.
  return {"", ""};
}

}  // namespace

// Meant for texts without a placeholder, where the value has nothing to replace.
std::string EditorText(EditorTextId id) { return EditorText(id, ""); }

std::string EditorText(EditorTextId id, const std::string& value) {
  const Entry entry = Lookup(id);
  std::string text = Globals::gLangPostfix == "ru" ? entry.ru : entry.en;
  // Only the first placeholder is filled, and the inserted value is not searched again, so a typed
  // "{}" shows up as it is.
  const std::size_t at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}
