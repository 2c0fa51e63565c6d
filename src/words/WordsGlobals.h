#pragma once
// The part of Globals that belongs to the words library: the game's dictionary. Globals derives
// from it, so Globals::gDictionary names it everywhere.
#include "words/WordDictionary.h"

class WordsGlobals {
 public:
  WordsGlobals() = delete;

  // Every word of the current language's dictionary, exactly as written in the resource, with
  // its prefix graph and the editor's five- and six-letter lists (filled by GameDictionary::Parse).
  static WordDictionary gDictionary;

  // Empties the dictionary, its graph and its length lists.
  static void ResetForTests();
};
