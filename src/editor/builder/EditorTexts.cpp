/*
 * Turns a text id and its values into one line in the current language. A switch holds each
 * Russian and English pair, and the overload taking a list picks one of the two and fills its
 * places from left to right; the other two overloads only forward to it. The language is read from
 * the global postfix on each call, so a change shows in the next text asked for. Nothing is cached
 * or stored here.
 */
#include "editor/builder/EditorTexts.h"

#include "shared/Globals.h"

namespace {

// Both pointers refer to string literals, which live as long as the program, so an Entry can be
// returned by value freely.
struct Entry {
  const char* ru;
  const char* en;
};

// The same values fill either language, so both texts of a pair need the same number of places,
// with the values meant in the same order. There is no default case, which lets a compiler warn
// when a new id has no text.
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
    // This text and the next begin with a space because EditorSession::Step appends them to the
    // progress line.
    case EditorTextId::StoppedAtCap:
      return {" остановлено: предел в {} кроссвордов", " stopped: the cap of {} crosswords"};
    case EditorTextId::BuildFinished:
      return {" готово: {} кроссв.", " done: {} crosswords"};
    case EditorTextId::SelectFirst:
      return {"Сначала выберите кроссворд", "Click a crossword first"};
    case EditorTextId::BadLevelNumber:
      return {"Номер уровня: целое от 1 до 9999, не \"{}\"", "A level number is a whole number 1 to 9999, not \"{}\""};
    // The place takes the highest level number found, not the number that was typed.
    case EditorTextId::LevelNumberGap:
      return {"Уровни идут без пропусков: самый большой номер сейчас {}",
              "Levels are numbered without gaps: the highest number now is {}"};
    case EditorTextId::ConfirmOverwrite:
      return {"Уровень {} уже есть: нажмите ещё раз, чтобы заменить",
              "Level {} exists: press save again to replace it"};
    case EditorTextId::CheckFailed:
      return {"Не прошёл проверку: {}", "The level check failed: {}"};
    // EditorSession::SaveLevel fills this with a level number when no path could be made and with
    // the path when the write failed, so the wording has to suit both.
    case EditorTextId::WriteFailed:
      return {"Не удалось записать {}", "Could not write {}"};
    case EditorTextId::Saved:
      return {"Сохранён уровень {}", "Saved as level {}"};
    case EditorTextId::SizeLimitCaption:
      return {"размер", "size limit"};
    case EditorTextId::FirstLastLetterCaption:
      return {"концы слов", "word ends"};
    case EditorTextId::SwitchOn:
      return {" вкл", " on"};
    case EditorTextId::SwitchOff:
      return {" выкл", " off"};
    case EditorTextId::LogNotAWord:
      return {"Нет такого слова в словаре - {}", "No such word in the dictionary - {}"};
    case EditorTextId::LogBadRecord:
      return {"Что-то не так с кроссвордом {}", "Something is wrong with level {}"};
    case EditorTextId::LogWordMissing:
      return {"Слова {} из кроссворда {} нет в словаре", "The word {} of level {} is not in the dictionary"};
    // The checker passes the word, then the earlier level, then the later one.
    case EditorTextId::LogWordRepeated:
      return {"Слово {} используется в кроссвордах {} и {}", "The word {} is used in levels {} and {}"};
    case EditorTextId::LogUnplayable:
      return {"В кроссворде {}: {}", "Level {}: {}"};
    case EditorTextId::LogWordUsedRecently:
      return {"Собираемся строить кроссворд {} из слова {}: слово {} уже используется в {}",
              "Building level {} from the word {}: the word {} is already used in level {}"};
    case EditorTextId::LogSavedAsLevel:
      return {"Кроссворд сохранён как уровень {}", "The crossword is saved as level {}"};
    case EditorTextId::LogSavedLevelFile:
      return {"Сохранён кроссворд {}: {}", "Saved level {}: {}"};
  }
  // Reached only by a value that matches no case; it gives an empty text in both languages.
  return {"", ""};
}

}  // namespace

// The empty braces choose the overload taking a list, so the text comes back with its places
// unfilled.
std::string EditorText(EditorTextId id) { return EditorText(id, {}); }

// The braces matter: for a braced argument C++ prefers the initializer_list overload, while a bare
// value would make this function call itself without end.
std::string EditorText(EditorTextId id, const std::string& value) { return EditorText(id, {value}); }

std::string EditorText(EditorTextId id, std::initializer_list<std::string> values) {
  const Entry entry = Lookup(id);
  std::string text = Globals::gLangPostfix == "ru" ? entry.ru : entry.en;
  // Values are put in from the left; a value holding "{}" itself is not read as a place.
  std::size_t from = 0;
  // For "Saved level {}: {}" with "12" and "a{}", the first place is at 12, so the search goes on
  // from 14, finds the second at 16 and gives "Saved level 12: a{}".
  for (const std::string& value : values) {
    const std::size_t at = text.find("{}", from);
    // Values beyond the last place are dropped; places beyond the last value stay in the text as
    // "{}".
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    // Both numbers count bytes, so Cyrillic values move the position correctly.
    from = at + value.size();
  }
  return text;
}
