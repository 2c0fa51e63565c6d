#pragma once
// The game's dictionary (WordsGlobals::gDictionary): loaded from the language's text resource
// of one word per line, and its queries. The resources it reads and the random stream it draws
// from are passed in, so it runs without the engine.
#include <cstddef>
#include <string>

#include "platform/base/Random.h"
#include "platform/base/Resources.h"

class GameDictionary {
 public:
  GameDictionary() = delete;

  // "Data/dictionary_" + gLangPostfix, or "Data/dictionary_small_en" for the English editor.
  static std::string ResourcePath(bool fromEditor);
  // Adds the lines of the dictionary resource to gDictionary and the prefix graph; the editor
  // also fills the 5- and 6-letter lists. Nothing is cleared first. A missing resource is logged.
  static void Parse(engine::IResources& files, bool fromEditor);
  // The dictionary cut down to the words that can be spelled from the letters (each used at
  // most as often as it occurs there): all that listing the words of one set of letters needs,
  // and much quicker to build than the whole prefix graph.
  static void ParseForLetters(engine::IResources& files, const std::string& letters, bool fromEditor);
  // Below this many words a dictionary is taken to be cut short or missing.
  static constexpr std::size_t kFewestWords = 1000;
  // Logs a dictionary of no words (an error) or of fewer than kFewestWords (a warning): the
  // levels still play, their own words always count, but few bonus words do.
  static void LogIfTooSmall();
  // An empty word is logged and not added.
  static void AddWordToGraph(const std::string& word);
  // Exact, case-sensitive membership.
  static bool IsWord(const std::string& word);
  // True when the word is a dictionary word or the beginning of one; an empty word is logged, false.
  static bool IsCanBeStartOfWord(const std::string& word);
  // A uniformly drawn word of the 5- / 6-letter list ("" when the list is empty).
  static std::string GetRandom5LettersWord(engine::IRandom& random);
  static std::string GetRandom6LettersWord(engine::IRandom& random);
};
