// The dictionary: a hash set of words for membership and a prefix graph for the walk over the
// letter board, loaded once from a text resource of one word per line.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

// Adds the path of a word's letters; the first-level node is never a word end.
void AddLettersToGraph(const std::u32string& letters) {
  CharGraphElement* current = &Globals::gDictionaryGraph.FindOrAdd(letters.front());
  for (std::size_t i = 1; i < letters.size(); ++i) {
    current = &current->m_childs.FindOrAdd(letters[i]);
    if (i + 1 == letters.size()) current->m_word = true;
  }
}

std::string DrawFrom(const std::vector<std::string>& words, const char* listName) {
  CommonFunctions::myassert(!words.empty(), std::string("no words to draw from in ") + listName);
  if (words.empty()) return "";
  const int index = engine::Engine::Get().Random().Range(0, static_cast<int>(words.size()));
  return words[static_cast<std::size_t>(index)];
}

}  // namespace

void CommonFunctions::ParseDictionary(bool fromEditor) {
  const std::string path = fromEditor && Globals::gLangPostfix == "en" ? std::string("Data/dictionary_small_en")
                                                                       : "Data/dictionary_" + Globals::gLangPostfix;
  const std::optional<std::string> text = engine::Engine::Get().Resources().LoadText(path);
  if (!text) {
    engine::LogError("dictionary resource is missing: " + path);
    return;
  }

  // Every CR and every LF ends a line on its own, so CR LF, LF and blank lines all work.
  const std::string_view all = *text;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t stop = all.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = all.size();
    if (stop > start) {
      std::string word(all.substr(start, stop - start));
      const std::u32string letters = utf8::Decode(word);
      AddLettersToGraph(letters);
      if (fromEditor && letters.size() == 6) Globals::g6LettersWords.push_back(word);
      if (fromEditor && letters.size() == 5) Globals::g5LettersWords.push_back(word);
      Globals::gDictionary.insert(std::move(word));
    }
    start = stop + 1;
  }
}

void CommonFunctions::AddWordToGraph(const std::string& word) {
  myassert(!word.empty(), "");
  if (word.empty()) return;
  AddLettersToGraph(utf8::Decode(word));
}

bool CommonFunctions::IsWord(const std::string& word) { return Globals::gDictionary.count(word) > 0; }

bool CommonFunctions::IsCanBeStartOfWord(const std::string& word) {
  myassert(!word.empty(), "");
  if (word.empty()) return false;
  const std::u32string letters = utf8::Decode(word);
  const CharGraphElement* current = Globals::gDictionaryGraph.Find(letters.front());
  for (std::size_t i = 1; current && i < letters.size(); ++i) current = current->m_childs.Find(letters[i]);
  return current != nullptr;
}

std::string CommonFunctions::GetRandom5LettersWord() { return DrawFrom(Globals::g5LettersWords, "g5LettersWords"); }

std::string CommonFunctions::GetRandom6LettersWord() { return DrawFrom(Globals::g6LettersWords, "g6LettersWords"); }
