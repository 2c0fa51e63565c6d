#pragma once
// What a letter typed on the keyboard does to the word being spelled: the first ring cell not
// yet in the word that holds the letter (compared in lower case, ё typed for an е the ring
// shows) joins it; a letter of the ring's alphabet that no free cell holds is refused; a letter
// of the other alphabet, a digit or a sign is ignored, as a key of the wrong layout.
#include <cstddef>
#include <string>
#include <vector>

struct TypedLetterChoice {
  enum Kind { IGNORED, REFUSED, SELECTED };
  Kind m_kind = IGNORED;
  std::size_t m_cell = 0;  // for SELECTED: the index into the ring's letters
};

// ringLetters: the letter of each ring cell as stored; inWord: whether each is in the word.
TypedLetterChoice ChooseTypedLetterCell(const std::vector<std::string>& ringLetters, const std::vector<bool>& inWord,
                                        char32_t typed);
