#pragma once
// The lines of a word list that a set of letters can spell: each letter of the line taken
// from the set at most as often as the set holds it. A walk over the letters of one board
// can only find such words, so a dictionary of just these lines lists the same words in the
// same order as the whole one, at a small part of the cost of building the whole one.
#include <string>
#include <string_view>

// The lines of `text` (each CR and each LF ends a line; empty lines dropped) spelled from
// `letters`, each followed by LF. Letters are code points, compared exactly (no case folding,
// ё is not е); an invalid byte counts as U+FFFD on both sides, as the dictionary reads it.
std::string LinesSpelledFrom(std::string_view text, std::string_view letters);
