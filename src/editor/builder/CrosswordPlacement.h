#pragma once
// The strict placement rules of the builder. Placing a word clears flags around it; the test
// of a later word reads them. Together they keep every crossing at a right angle on a shared
// letter, keep parallel words off adjacent lines, keep every word's ends clear and, unless
// Globals::gCanBeFirstLastLetter is set, keep words from beginning or ending on another
// word's letter. Words never use the last column or row of the field.
#include <string_view>

#include "shared/Globals.h"

class CrosswordField;

// Whether `word` may lie at (posX, posY) in `direction`. On success intersectionsCountOut is
// the number of letters shared with words already on the field (at least one); on failure 0.
bool IsCanPlaceWordToCrosswordFiled(const CrosswordField& crosswordField, std::u32string_view word,
                                    Globals::WORD_DIRECTION direction, int posX, int posY, int& intersectionsCountOut);
bool IsCanPlaceWordToCrosswordFiled(const CrosswordField& crosswordField, std::string_view word,
                                    Globals::WORD_DIRECTION direction, int posX, int posY, int& intersectionsCountOut);

// Writes the word onto the field and clears the flags around it; squares outside the field
// are skipped. canBeFirstLastLetter stands for Globals::gCanBeFirstLastLetter, which the
// overloads without it read.
void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::u32string_view word,
                               Globals::WORD_DIRECTION direction, int posX, int posY, bool canBeFirstLastLetter);
void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::u32string_view word,
                               Globals::WORD_DIRECTION direction, int posX, int posY);
void PlaceWordToCrosswordFiled(CrosswordField& crosswordField, std::string_view word, Globals::WORD_DIRECTION direction,
                               int posX, int posY);
