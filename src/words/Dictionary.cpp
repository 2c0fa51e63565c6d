// The dictionary queries of CommonFunctions over Globals::gDictionary, loaded once from a text
// resource of one word per line.
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/SpelledLines.h"

namespace {

std::string DrawFrom(const std::vector<std::string>& words, const char* listName) {
  if (!CommonFunctions::myassert(!words.empty(), std::string("no words to draw from in ") + listName)) return "";
  const int index = engine::Engine::Get().Random().Range(0, static_cast<int>(words.size()));
  return words[static_cast<std::size_t>(index)];
}

// The text of the language's dictionary resource; nothing (logged) when it is missing.
std::string DictionaryPath(bool fromEditor) {
  return fromEditor && Globals::gLangPostfix == "en" ? std::string("Data/dictionary_small_en")
                                                     : "Data/dictionary_" + Globals::gLangPostfix;
}

std::optional<std::string> LoadDictionaryText(bool fromEditor) {
  const std::string path = DictionaryPath(fromEditor);
  std::optional<std::string> text = engine::Engine::Get().Resources().LoadText(path);
  if (!text) engine::LogError("dictionary resource is missing: " + path);
  return text;
}

}  // namespace

// Adds to what the dictionary already holds and leaves it unchanged when the resource is missing.
// Only an editor parse fills the length lists, and parsing twice would repeat their words.
void CommonFunctions::ParseDictionary(bool fromEditor) {
  if (const std::optional<std::string> text = LoadDictionaryText(fromEditor))
    Globals::gDictionary.AddLines(*text, fromEditor);
}

void CommonFunctions::ParseDictionaryForLetters(const std::string& letters, bool fromEditor) {
  if (const std::optional<std::string> text = LoadDictionaryText(fromEditor))
    Globals::gDictionary.AddLines(LinesSpelledFrom(*text, letters), fromEditor);
}

void CommonFunctions::LogIfDictionaryTooSmall() {
  const std::size_t words = Globals::gDictionary.size();
  if (words >= kFewestDictionaryWords) return;
  const std::string path = DictionaryPath(false);
  if (words == 0) {
    engine::LogError("the dictionary " + path + " holds no words: only the levels' own words count, no bonus words");
    return;
  }
  engine::LogWarning("the dictionary " + path + " holds only " + std::to_string(words) +
                     " words, it may be cut short: the levels' own words count, few bonus words do");
}

void CommonFunctions::AddWordToGraph(const std::string& word) {
  if (!myassert(!word.empty(), "AddWordToGraph: an empty word")) return;
  Globals::gDictionary.AddGraphPath(word);
}

bool CommonFunctions::IsWord(const std::string& word) { return Globals::gDictionary.Contains(word); }

bool CommonFunctions::IsCanBeStartOfWord(const std::string& word) {
  if (!myassert(!word.empty(), "IsCanBeStartOfWord: an empty word")) return false;
  return Globals::gDictionary.IsPrefix(word);
}

// Needs an earlier ParseDictionary(true); without it the list is empty and so is the result.
std::string CommonFunctions::GetRandom5LettersWord() {
  return DrawFrom(Globals::gDictionary.m_5LettersWords, "g5LettersWords");
}

std::string CommonFunctions::GetRandom6LettersWord() {
  return DrawFrom(Globals::gDictionary.m_6LettersWords, "g6LettersWords");
}
