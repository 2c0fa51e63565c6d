#pragma once
// Which long words earn a word of praise over the board, and how warm it is. A word of six or
// more letters is praised; so is a word as long as the longest word of the level's crossword
// once that is five letters or more (early levels of three-letter words praise nothing).

namespace WordPraise {

constexpr int kAlwaysPraisedLetters = 6;
constexpr int kLongestPraisedFrom = 5;
// Steps of praise, weakest first (game texts TextIds::kPraiseFirst and the ids after it).
constexpr int kSteps = 4;

// The step of praise for a word of `letters` letters, or -1 for none: five letters give the
// first step, each further letter one more, up to the last.
constexpr int PraiseStep(int letters, int longestCrosswordLetters) {
  const bool praised =
      letters >= kAlwaysPraisedLetters || (letters >= kLongestPraisedFrom && letters >= longestCrosswordLetters);
  if (!praised) return -1;
  const int step = letters - kLongestPraisedFrom;
  return step < kSteps ? step : kSteps - 1;
}

}  // namespace WordPraise
