/*
 * Animates the squares of a crossword word: revealing letters, laying and paying coins, running
 * light streaks and shaking the word. The methods reach a square by letter index through the
 * word's cell list, which must be filled first. Cells are shared by crossing words, so the opened
 * flag and the coin live in the cell. Opening a letter updates that state at once and leaves the
 * visible part to delayed tweens. Their callbacks may run after an object has gone, so they hold
 * references and check them before use.
 */
#include "boards/CrosswordWordVisuals.h"

#include <algorithm>

#include "boards/BaseBoard.h"
#include "boards/CrosswordWordCell.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/CalmMotion.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

using engine::Ease;
using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace {

engine::TweenTimer& Tweens() { return Engine::Get().Tweens(); }

SceneObject* ChildOf(const engine::ObjectRef& object, const char* name) {
  return object ? object->FindChild(name) : nullptr;
}

void SetImageAlpha(const engine::Ref<engine::Image>& image, float alpha) {
  if (image) image->color = image->color.WithAlpha(alpha);
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The square's own image and mask stay off except while a light streak runs over it. The
// engine's mask has no switch of its own: it always clips the square's children to the
// square, which the streak needs and the rest of the square's children never exceed.
void SetSquareGraphicEnabled(SceneObject* square, bool enabled) {
  if (auto* image = ComponentOf<engine::Image>(square)) image->enabled = enabled;
}

}  // namespace

CrosswordWordVisuals& CrosswordWordVisuals::Instance() {
  static CrosswordWordVisuals visuals;
  return visuals;
}

// Only the light streak runs here; the letters themselves are revealed through LetterOpened.
void CrosswordWordVisuals::WordOpened(CrosswordWord& word, float addDelay) { RunBlinkOnWOrd(word, addDelay); }

void CrosswordWordVisuals::LetterOpened(CrosswordWord& word, int idx, bool needEffect, float delay,
                                        bool ignoreWasOpened) {
  // A negative index turns into a huge unsigned value, so the one comparison with the size rejects
  // it as well.
  const std::size_t i = static_cast<std::size_t>(idx);
  CrosswordWordCell* cell = i < word.m_visualizedText.size() ? word.m_visualizedText[i].get() : nullptr;
  if (cell && (ignoreWasOpened || !cell->m_opened)) {
    const bool wasOpenedBefore = cell->m_opened;
    // Set at the call, not after the delay, so a crossing word that opens the same square
    // meanwhile does not reveal it again unless ignoreWasOpened is set.
    cell->m_opened = true;
    if (cell->m_coin) {
      engine::ObjectRef coin = cell->m_coin;
      // A coin standing for two words pays double: with 5 coins per cell it is worth 10. The lower
      // limit of 1 keeps a coin without a count from paying nothing.
      const int coins = std::max(cell->m_coinCount, 1) * Globals::gAdditionalWordCoinsCellCount;
      // The cell gives up its coin before the delayed flight starts, so another opening during the
      // delay cannot pay it twice.
      cell->m_coin = {};
      cell->m_coinCount = 0;
      Tweens().DelayedCall(coin.Get(), delay, [coin, coins] {
        if (!coin) return;
        if (BaseBoard* board = BaseBoard::FindRootBoard())
          board->StartFlyCoinIconToCoins(coin.Get(), coins, 0.5f, false);
        else
          Engine::Get().GetScene().Destroy(coin.Get());
      });
    }
    // The cell already counts as opened by now, so the earlier state has to be passed along.
    ShowLetterVisual(word, idx, needEffect, delay, wasOpenedBefore);
  }
}

void CrosswordWordVisuals::ShowLetterVisual(const CrosswordWord& word, int idx, bool needEffect, float delay,
                                            bool wasOpenedBefore) {
  const std::size_t i = static_cast<std::size_t>(idx);
  if (i >= word.m_visualizedText.size() || !word.m_visualizedText[i]) return;
  const CrosswordWordCell& cell = *word.m_visualizedText[i];
  SceneObject* square = cell.m_object.Get();
  if (!square) return;
  const std::string letter = utf8::ToUpper(word.Letter(idx));
  engine::Ref<engine::Text> text = ComponentOf<engine::Text>(square->FindChild("text"));

  // Without the effect the final state is set immediately and the delay is ignored.
  if (!needEffect) {
    if (text) text->text = letter;
    SetActive(square->FindChild("back_opened"), true);
    SetActive(square->FindChild("back_closed"), false);
    return;
  }

  // With a delay of 1 s the square shrinks from 1.00 to 1.15 and grows back until 1.30. The letter
  // is written at 1.15 and fades in until 1.55, while the closed back fades out over the same
  // time.
  constexpr float kHalf = 0.15f;
  const Vec3 down{0.8f, 0.8f, 1};
  const Vec3 rest{1, 1, 1};
  engine::TweenTimer& tweens = Tweens();
  const engine::ObjectRef squareRef = square;

  if (!wasOpenedBefore && text) {
    // The text turns transparent as the shrinking starts, before the letter is written; otherwise
    // the letter would appear at full strength instead of fading in.
    tweens.DelayedCall(square, delay, [text] {
      if (text) text->color = text->color.WithAlpha(0);
    });
    tweens.TextAlpha(text, 1, 0.4f).SetDelay(delay + kHalf);
  }
  tweens.Scale(square, down, kHalf)
      .SetDelay(delay)
      .SetEase(Ease::InOutSine)
      .OnComplete([squareRef, text, letter, wasOpenedBefore] {
        // A square that was open before only bounces, as its letter and backs are already in
        // place.
        if (wasOpenedBefore || !squareRef) return;
        SetActive(squareRef->FindChild("back_opened"), true);
        if (text) text->text = letter;
        SceneObject* backClosed = squareRef->FindChild("back_closed");
        engine::Ref<engine::Image> closedImage = ComponentOf<engine::Image>(backClosed);
        if (!backClosed) return;
        const engine::ObjectRef closedRef = backClosed;
        // Both backs are on during this fade, and the closed one is switched off only when its
        // alpha has reached 0, so the change has no visible jump.
        Tweens()
            .Value(backClosed, 0, 1, 0.4f, [closedImage](float v) { SetImageAlpha(closedImage, 1 - v); })
            .OnComplete([closedRef] { SetActive(closedRef.Get(), false); });
      });
  tweens.Scale(square, rest, kHalf).SetDelay(delay + kHalf).SetEase(Ease::InOutSine);
  if (SceneObject* shadow = cell.m_shadowObject.Get()) {
    // The shadow trails the square by 0.1 s: down from 0.10 to 0.25 and back up until 0.40,
    // counted from the delay.
    tweens.Scale(shadow, down, kHalf).SetDelay(delay + 0.1f).SetEase(Ease::InOutSine);
    tweens.Scale(shadow, rest, kHalf).SetDelay(delay + 0.25f).SetEase(Ease::InOutSine);
  }
}

// Puts the squares into their closed look after the grid has filled the word's list. It touches
// neither the letter text nor the cell's opened flag.
void CrosswordWordVisuals::InitVisualization(CrosswordWord& word) {
  for (const auto& cell : word.m_visualizedText) {
    if (!cell) continue;
    SetActive(ChildOf(cell->m_object, "back_opened"), false);
    SetActive(ChildOf(cell->m_object, "blink_image"), false);
    SetSquareGraphicEnabled(cell->m_object.Get(), false);
  }
}

// Lays a coin on each letter not yet opened. Call it once per coin word: a second call would find
// the coins in place and raise their counts, and with them the payout.
void CrosswordWordVisuals::AddCoinsToCells(CrosswordWord& word) {
  if (word.m_opened) return;
  engine::TemplateLibrary& templates = Engine::Get().Templates();
  for (int i = 0; i < word.Length(); ++i) {
    if (Contains(word.m_openedSymbols, i)) continue;
    const std::size_t k = static_cast<std::size_t>(i);
    if (k >= word.m_visualizedText.size() || !word.m_visualizedText[k] || !word.m_visualizedText[k]->m_object) continue;
    CrosswordWordCell& cell = *word.m_visualizedText[k];
    // A crossing coin word laid its coin here already: the one coin pays for both.
    if (cell.m_coin) {
      ++cell.m_coinCount;
      continue;
    }
    // As a child of the square, the coin follows its bounce and shake; the zero position below
    // puts it at the square's origin.
    SceneObject* coin = templates.Instantiate("Prefabs/crossword_coin", cell.m_object.Get());
    if (!coin) continue;
    coin->localPosition = {0, 0, 0};
    coin->localScale = {1, 1, 1};
    // The glint's mask stays off until MakeCellCoinBlinkAnim needs it.
    SetActive(coin->FindChild("crossword_coin_mask"), false);
    cell.m_coin = coin;
    cell.m_coinCount = 1;
  }
}

void CrosswordWordVisuals::MakeCoinsJumpAnim(CrosswordWord& word) {
  if (word.m_opened) return;
  for (int i = 0; i < word.Length(); ++i) {
    // Both effects run along the word as a wave. For letter 3 the jump starts at 0.45 s and the
    // glint at 0.39 + 0.6 = 0.99 s.
    const float f = static_cast<float>(i);
    MakeCellCoinJumpAnim(word, i, 0.15f * f);
    MakeCellCoinBlinkAnim(word, i, 0.13f * f + 0.6f);
  }
}

// An index outside the word is reported, while a square without a coin is normal and quietly gives
// null. Both callers stop on null.
SceneObject* CrosswordWordVisuals::CoinOfLetter(const CrosswordWord& word, int idx) {
  if (!CommonFunctions::myassert(
          idx >= 0 && idx < static_cast<int>(word.m_visualizedText.size()),
          "coin animation: letter " + std::to_string(idx) + " is outside the word " + word.m_word))
    return nullptr;
  const auto& cell = word.m_visualizedText[static_cast<std::size_t>(idx)];
  return cell ? cell->m_coin.Get() : nullptr;
}

void CrosswordWordVisuals::MakeCellCoinJumpAnim(CrosswordWord& word, int idx, float delay) {
  SceneObject* coin = CoinOfLetter(word, idx);
  if (!coin) return;
  // The height is read at the call, not when the jump starts, so the coin should be at rest then;
  // the second tween brings it back to this very point.
  const Vec3 p = coin->localPosition;
  Tweens().MoveLocal(coin, {p.x, p.y + 15, p.z}, 0.25f).SetDelay(delay).SetEase(Ease::OutSine);
  Tweens().MoveLocal(coin, p, 0.25f).SetDelay(delay + 0.25f).SetEase(Ease::InSine);
}

void CrosswordWordVisuals::MakeCellCoinBlinkAnim(CrosswordWord& word, int idx, float delay) {
  SceneObject* coin = CoinOfLetter(word, idx);
  if (!coin) return;
  SceneObject* mask = coin->FindChild("crossword_coin_mask");
  SceneObject* glint = mask ? mask->FindChild("crossword_coin_blik") : nullptr;
  if (!mask || !glint) return;
  mask->SetActive(true);
  // The glint crosses the coin from upper left to lower right. It is placed at its start at once,
  // with the mask already on, and waits there for the delay.
  glint->localPosition = {-65, 72, 0};
  const engine::ObjectRef maskRef = mask;
  Tweens().MoveLocal(glint, {65, -72, 0}, 0.25f).SetDelay(delay).SetEase(Ease::InOutSine).OnComplete([maskRef] {
    SetActive(maskRef.Get(), false);
  });
}

// Runs a light streak diagonally over one square. The square's own image is on just for this run,
// and the completion switches it off again together with the streak.
void CrosswordWordVisuals::MakeMaskedBlinkEffect(const std::shared_ptr<CrosswordWordCell>& cell, float delay,
                                                 float moveTime) {
  SceneObject* square = cell ? cell->m_object.Get() : nullptr;
  SceneObject* streak = square ? square->FindChild("blink_image") : nullptr;
  if (!streak) return;
  streak->SetActive(true);
  SetSquareGraphicEnabled(square, true);
  streak->localPosition = {-100, 100, 0};
  const engine::ObjectRef streakRef = streak;
  const engine::ObjectRef squareRef = square;
  Tweens().MoveLocal(streak, {100, -100, 0}, moveTime).SetDelay(delay).OnComplete([streakRef, squareRef] {
    SetActive(streakRef.Get(), false);
    SetSquareGraphicEnabled(squareRef.Get(), false);
  });
}

void CrosswordWordVisuals::RunBlinkOnWOrd(CrosswordWord& word, float addDelay) {
  // Each letter starts 0.185 * 0.75 = 0.13875 s after the one before, so letter 4 begins 0.6 +
  // 0.555 = 1.155 s after addDelay. A streak lasts 0.375 s, so those of neighbouring letters
  // overlap.
  for (std::size_t i = 0; i < word.m_visualizedText.size(); ++i)
    MakeMaskedBlinkEffect(word.m_visualizedText[i], addDelay + 0.6f + 0.185f * static_cast<float>(i) * 0.75f, 0.375f);
}

void CrosswordWordVisuals::PlayWordAlreadyCollectedAnim(CrosswordWord& word, float delay) {
  // With calmer motion the notice "already found" says it: the word does not shake.
  if (CalmMotion::On()) return;
  // The shake goes along the word's own direction: 30 units forwards, 21 back past the rest
  // position, then home, in 0.3 s altogether.
  const Vec3 offset = word.m_direction == Globals::HORIZONTAL ? Vec3{30, 0, 0} : Vec3{0, 30, 0};
  auto shake = [&](SceneObject* object) {
    if (!object) return;
    // All three steps are computed from this one reading, so the last returns exactly to the x and
    // y it started from.
    Vec3 p = object->localPosition;
    p.z = 0;
    Tweens().MoveLocal(object, p + offset, 0.1f).SetDelay(delay).SetEase(Ease::InOutSine);
    Tweens().MoveLocal(object, p - offset * 0.7f, 0.1f).SetDelay(delay + 0.1f).SetEase(Ease::InOutSine);
    Tweens().MoveLocal(object, p, 0.1f).SetDelay(delay + 0.2f).SetEase(Ease::InOutSine);
  };
  for (const auto& cell : word.m_visualizedText) {
    if (!cell) continue;
    // The shadow is a sibling of the square, not its child, so it has to be moved separately to
    // stay with it.
    shake(cell->m_shadowObject.Get());
    shake(cell->m_object.Get());
  }
}
