#include "words/GameDictionary.h"

#include <optional>
#include <string>
#include <vector>

#include "common/Check.h"
#include "common/CommonGlobals.h"
#include "platform/base/Log.h"
#include "words/SpelledLines.h"
#include "words/WordsGlobals.h"

namespace {

std::string DrawFrom(const std::vector<std::string>& words, const char* listName, engine::IRandom& random) {
  if (!myassert(!words.empty(), std::string("no words to draw from in ") + listName)) return "";
  const int index = random.Range(0, static_cast<int>(words.size()));
  return words[static_cast<std::size_t>(index)];
}

// The text of the language's dictionary resource; nothing (logged) when it is missing.
std::optional<std::string> LoadDictionaryText(engine::IResources& files, bool fromEditor) {
  const std::string path = GameDictionary::ResourcePath(fromEditor);
  std::optional<std::string> text = files.LoadText(path);
  if (!text) engine::LogError("dictionary resource is missing: " + path);
  return text;
}

}  // namespace

std::string GameDictionary::ResourcePath(bool fromEditor) {
  return fromEditor && CommonGlobals::gLangPostfix == "en" ? std::string("Data/dictionary_small_en")
                                                           : "Data/dictionary_" + CommonGlobals::gLangPostfix;
}

void GameDictionary::Parse(engine::IResources& files, bool fromEditor) {
  if (const std::optional<std::string> text = LoadDictionaryText(files, fromEditor))
    WordsGlobals::gDictionary.AddLines(*text, fromEditor);
}

void GameDictionary::ParseForLetters(engine::IResources& files, const std::string& letters, bool fromEditor) {
  if (const std::optional<std::string> text = LoadDictionaryText(files, fromEditor))
    WordsGlobals::gDictionary.AddLines(LinesSpelledFrom(*text, letters), fromEditor);
}

void GameDictionary::LogIfTooSmall() {
  const std::size_t words = WordsGlobals::gDictionary.size();
  if (words >= kFewestWords) return;
  const std::string path = ResourcePath(false);
  if (words == 0) {
    engine::LogError("the dictionary " + path + " holds no words: only the levels' own words count, no bonus words");
    return;
  }
  engine::LogWarning("the dictionary " + path + " holds only " + std::to_string(words) +
                     " words, it may be cut short: the levels' own words count, few bonus words do");
}

void GameDictionary::AddWordToGraph(const std::string& word) {
  if (!myassert(!word.empty(), "AddWordToGraph: an empty word")) return;
  WordsGlobals::gDictionary.AddGraphPath(word);
}

bool GameDictionary::IsWord(const std::string& word) { return WordsGlobals::gDictionary.Contains(word); }

bool GameDictionary::IsCanBeStartOfWord(const std::string& word) {
  if (!myassert(!word.empty(), "IsCanBeStartOfWord: an empty word")) return false;
  return WordsGlobals::gDictionary.IsPrefix(word);
}

std::string GameDictionary::GetRandom5LettersWord(engine::IRandom& random) {
  return DrawFrom(WordsGlobals::gDictionary.m_5LettersWords, "g5LettersWords", random);
}

std::string GameDictionary::GetRandom6LettersWord(engine::IRandom& random) {
  return DrawFrom(WordsGlobals::gDictionary.m_6LettersWords, "g6LettersWords", random);
}
