#pragma once
// The looks of a crossword word on the grid: its squares opening, the coins lying on them,
// the light sweep and the shake of a word found before.
#include <memory>

#include "crossword/CrosswordWord.h"
#include "crossword/CrosswordWordView.h"

namespace engine {
class SceneObject;
}
class CrosswordWordCell;

class CrosswordWordVisuals final : public CrosswordWordView {
 public:
  // The one instance every drawn word points to.
  static CrosswordWordVisuals& Instance();

  // The square shows its letter (at once, or with the bounce); a coin on it flies to the counter.
  void LetterOpened(CrosswordWord& word, int idx, bool needEffect, float delay, bool ignoreWasOpened) override;
  // The light sweep over the word.
  void WordOpened(CrosswordWord& word, float addDelay) override;

  // Closed look for every square: "back_opened" and "blink_image" off, square image and mask off.
  static void InitVisualization(CrosswordWord& word);
  // Lays a coin ("Prefabs/crossword_coin") on every closed letter of the word.
  static void AddCoinsToCells(CrosswordWord& word);
  // The periodic hop and glint of the word's coins, letter after letter.
  static void MakeCoinsJumpAnim(CrosswordWord& word);
  static void MakeCellCoinJumpAnim(CrosswordWord& word, int idx, float delay);
  static void MakeCellCoinBlinkAnim(CrosswordWord& word, int idx, float delay);
  // One light streak across one square, clipped by the square's mask.
  static void MakeMaskedBlinkEffect(const std::shared_ptr<CrosswordWordCell>& cell, float delay, float moveTime);
  // The light sweep over the whole word.
  static void RunBlinkOnWOrd(CrosswordWord& word, float addDelay);
  // The shake of a word found before, along its own direction.
  static void PlayWordAlreadyCollectedAnim(CrosswordWord& word, float delay);

 private:
  // The reveal of one square: immediate, or the bounce with its fades after delay.
  static void ShowLetterVisual(const CrosswordWord& word, int idx, bool needEffect, float delay, bool wasOpenedBefore);
  // The coin lying on letter idx, or nullptr (an index outside the word is logged).
  static engine::SceneObject* CoinOfLetter(const CrosswordWord& word, int idx);
};
