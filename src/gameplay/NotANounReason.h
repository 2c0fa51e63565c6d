#pragma once
// The Russian word list holds only nouns in their dictionary form, so common words such as кто,
// так, два or руки are judged wrong. When a player spells one, the level screen says why, once
// per launch of the game, instead of only shaking the word. The words come from the resource
// "Data/not_nouns_" + language (none for English, which accepts every kind of word).
#include <string>
#include <unordered_set>

class NotANounReason {
 public:
  // True for a word of the list the first time in this launch (Globals::gNotANounReasonShown);
  // the list is read at the first call.
  bool ShouldExplain(const std::string& word);

 private:
  bool m_loaded = false;
  std::unordered_set<std::string> m_words;
};
