/*
 * Defines the single shared dictionary and empties it by assigning a fresh one.
 */
#include "words/WordsGlobals.h"

WordDictionary WordsGlobals::gDictionary;

void WordsGlobals::ResetForTests() { gDictionary = WordDictionary(); }
