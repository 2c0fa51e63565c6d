/*
 * Keeps a word's record of opened letters in step with the squares drawn for it, and runs the
 * animations of both. ShowWord and ShowRandomLetter open letters through ShowLetter, then hand
 * each grid position to the words of the parent list, so that a crossing word records the same
 * square as open. The record (m_openedSymbols and m_opened) works without a drawn grid; the visual
 * steps are skipped where m_visualizedText has no cell. Animations are queued on the shared tween
 * timer, and their callbacks hold object references that they test first, because they run after
 * the method has returned.
 */
#include "gameplay/CrosswordWord.h"

#include <algorithm>

#include "app/Globals.h"
#include "boards/BaseBoard.h"
#include "gameplay/CrosswordWordCell.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "words/CommonFunctions.h"
#include "words/Utf8.h"

using engine::Ease;
using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace {

engine::TweenTimer& Tweens() { return Engine::Get().Tweens(); }

// A reference that tests false gives null, which SetActive and ComponentOf accept, so lookups can
// be nested without a check at each step.
SceneObject* ChildOf(const engine::ObjectRef& object, const char* name) {
  return object ? object->FindChild(name) : nullptr;
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
T* ComponentOf(SceneObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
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

// The letters are split from m_word, not from the parameter, which has been moved from by then;
// this relies on m_word being declared before m_letters. The list is kept as a weak pointer
// because it owns its words, and a strong one would form a cycle that never frees them.
CrosswordWord::CrosswordWord(std::string word, Globals::WORD_DIRECTION direction, int x, int y,
                             std::shared_ptr<CrosswordList> parentCrossword, bool additionalWord)
    : m_word(std::move(word)),
      m_direction(direction),
      m_x(x),
      m_y(y),
      m_additionalWord(additionalWord),
      m_parentCrossword(parentCrossword),
      m_letters(utf8::Letters(m_word)) {}

std::string CrosswordWord::GetLetterByPos(int posx, int posy) const {
  for (int i = 0; i < Length(); ++i)
    if (LetterX(i) == posx && LetterY(i) == posy) return Letter(i);
  return "";
}

// --- Opening letters ---

void CrosswordWord::ShowLetter(int idx, bool needEffect, float delay, bool ignoreWasOpened) {
  if (idx < 0 || idx >= Length()) {
    CommonFunctions::myassert(false, "ShowLetter: letter index outside the word");
    return;
  }
  // The cell stays null when the grid has not been drawn or has no square for this letter. The
  // coin and the visual are then skipped, but the index is still recorded below.
  const std::size_t i = static_cast<std::size_t>(idx);
  CrosswordWordCell* cell = i < m_visualizedText.size() ? m_visualizedText[i].get() : nullptr;
  if (cell && (ignoreWasOpened || !cell->m_opened)) {
    // Read before the flag is set: ShowLetterVisual needs the old state to tell a first opening
    // from a repeated bounce.
    const bool wasOpenedBefore = cell->m_opened;
    cell->m_opened = true;
    if (cell->m_coin) {
      // The reference moves out of the cell at once, not after the delay, so opening the letter
      // again finds no coin and cannot pay a second time. The delayed call keeps its own copy;
      // without a root board the coin is simply destroyed.
      engine::ObjectRef coin = cell->m_coin;
      cell->m_coin = {};
      Tweens().DelayedCall(coin.Get(), delay, [coin] {
        if (!coin) return;
        if (BaseBoard* board = BaseBoard::FindRootBoard())
          board->StartFlyCoinIconToCoins(coin.Get(), Globals::gAdditionalWordCoinsCellCount, 0.5f, false);
        else
          Engine::Get().GetScene().Destroy(coin.Get());
      });
    }
    ShowLetterVisual(idx, needEffect, delay, wasOpenedBefore);
  }
  // Each index enters the record once, so its size can be compared with the word's length: a
  // four-letter word becomes open at the fourth distinct index. ShowRandomLetter records its index
  // before calling here, which skips this block, and so repeats the length test itself.
  if (!Contains(m_openedSymbols, idx)) {
    m_openedSymbols.push_back(idx);
    if (static_cast<int>(m_openedSymbols.size()) == Length()) m_opened = true;
  }
}

// Passing false for ignoreWasOpened leaves an already opened square undisturbed, including one
// whose opening animation is still running, while the index is recorded all the same.
void CrosswordWord::WasOpenedLetter(int posx, int posy) {
  for (int i = 0; i < Length(); ++i)
    if (LetterX(i) == posx && LetterY(i) == posy) ShowLetter(i, false, 0, false);
}

void CrosswordWord::WasOpenedLetterInCrossword(const CrosswordList& crossword, int posx, int posy) {
  // Copied: opening may be passed on while the caller walks the same list.
  const CrosswordList words = crossword;
  for (const auto& word : words)
    if (word) word->WasOpenedLetter(posx, posy);
}

// Replays the bounce on letters that were open already, because it passes true for
// ignoreWasOpened.
void CrosswordWord::ShowWord(bool needEffect, float addDelay) {
  m_opened = true;
  if (needEffect) RunBlinkOnWOrd(addDelay);
  const std::shared_ptr<CrosswordList> crossword = m_parentCrossword.lock();
  for (int i = 0; i < Length(); ++i) {
    // The letter opens here before its position is passed on. The other way round, the pass, which
    // includes this word, would open the square without effect, and the animation would then treat
    // it as an old letter and skip the fade. Letters start 0.05 s apart, so letter 3 begins at
    // addDelay + 0.15.
    ShowLetter(i, needEffect, addDelay + 0.05f * static_cast<float>(i), true);
    if (crossword) WasOpenedLetterInCrossword(*crossword, LetterX(i), LetterY(i));
  }
}

// Opens one letter and returns its visual cell, or null when the word is already open, has no
// letters or has no drawn cell there. With rndIdxToUse at -1 the letter is random and animated; a
// valid index opens that letter without animation.
std::shared_ptr<CrosswordWordCell> CrosswordWord::ShowRandomLetter(float visualDelay, int rndIdxToUse) {
  if (m_opened || Length() == 0) {
    CommonFunctions::myassert(false, "ShowRandomLetter: the word is already open");
    return nullptr;
  }
  auto& random = Engine::Get().Random();
  // Redraws until it hits a closed letter. This ends because m_opened is set as soon as the record
  // is full, so a word that gets past the check above still has an index left. The draw uses up
  // random numbers even when the caller has named a letter.
  int drawn = random.Range(0, Length());
  while (Contains(m_openedSymbols, drawn)) drawn = random.Range(0, Length());

  int chosen = drawn;
  bool effect = true;
  if (rndIdxToUse >= 0 && rndIdxToUse < Length()) {
    chosen = rndIdxToUse;
    effect = false;
  } else if (rndIdxToUse != -1) {
    CommonFunctions::myassert(false, "ShowRandomLetter: letter index outside the word");
  }

  if (!Contains(m_openedSymbols, chosen)) m_openedSymbols.push_back(chosen);
  ShowLetter(chosen, effect, visualDelay, false);
  if (const std::shared_ptr<CrosswordList> crossword = m_parentCrossword.lock())
    WasOpenedLetterInCrossword(*crossword, LetterX(chosen), LetterY(chosen));
  if (static_cast<int>(m_openedSymbols.size()) == Length()) m_opened = true;

  const std::size_t i = static_cast<std::size_t>(chosen);
  return i < m_visualizedText.size() ? m_visualizedText[i] : nullptr;
}

// --- Visuals ---

void CrosswordWord::ShowLetterVisual(int idx, bool needEffect, float delay, bool wasOpenedBefore) {
  // Timeline for a delay d with effect: the square shrinks from d to d + 0.15, swaps its look at
  // the smallest size, and grows back until d + 0.3. The new letter fades in and the closed
  // background fades out from d + 0.15 to d + 0.55.
  const std::size_t i = static_cast<std::size_t>(idx);
  if (i >= m_visualizedText.size() || !m_visualizedText[i]) return;
  const CrosswordWordCell& cell = *m_visualizedText[i];
  SceneObject* square = cell.m_object.Get();
  if (!square) return;
  const std::string letter = utf8::ToUpper(Letter(idx));
  engine::Ref<engine::Text> text = ComponentOf<engine::Text>(square->FindChild("text"));

  if (!needEffect) {
    if (text) text->text = letter;
    SetActive(square->FindChild("back_opened"), true);
    SetActive(square->FindChild("back_closed"), false);
    return;
  }

  constexpr float kHalf = 0.15f;
  const Vec3 down{0.8f, 0.8f, 1};
  const Vec3 rest{1, 1, 1};
  engine::TweenTimer& tweens = Tweens();
  const engine::ObjectRef squareRef = square;

  if (!wasOpenedBefore && text) {
    // The text turns transparent only when the delay has passed, so the square keeps its look
    // while it waits its turn.
    tweens.DelayedCall(square, delay, [text] {
      if (text) text->color = text->color.WithAlpha(0);
    });
    tweens.TextAlpha(text, 1, 0.4f).SetDelay(delay + kHalf);
  }
  tweens.Scale(square, down, kHalf)
      .SetDelay(delay)
      .SetEase(Ease::InOutSine)
      .OnComplete([squareRef, text, letter, wasOpenedBefore] {
        // A letter that was open before only bounces, since its text and backgrounds are already
        // in their final state.
        if (wasOpenedBefore || !squareRef) return;
        SetActive(squareRef->FindChild("back_opened"), true);
        if (text) text->text = letter;
        SceneObject* backClosed = squareRef->FindChild("back_closed");
        engine::Ref<engine::Image> closedImage = ComponentOf<engine::Image>(backClosed);
        if (!backClosed) return;
        const engine::ObjectRef closedRef = backClosed;
        Tweens()
            .Value(backClosed, 0, 1, 0.4f, [closedImage](float v) { SetImageAlpha(closedImage, 1 - v); })
            .OnComplete([closedRef] { SetActive(closedRef.Get(), false); });
      });
  tweens.Scale(square, rest, kHalf).SetDelay(delay + kHalf).SetEase(Ease::InOutSine);
  // The shadow makes the same bounce 0.1 s behind the square, from d + 0.1 to d + 0.4.
  if (SceneObject* shadow = cell.m_shadowObject.Get()) {
    tweens.Scale(shadow, down, kHalf).SetDelay(delay + 0.1f).SetEase(Ease::InOutSine);
    tweens.Scale(shadow, rest, kHalf).SetDelay(delay + 0.25f).SetEase(Ease::InOutSine);
  }
}

// Puts freshly drawn squares into the closed look, with the streak and the square's own image off.
void CrosswordWord::InitVisualization() {
  for (const auto& cell : m_visualizedText) {
    if (!cell) continue;
    SetActive(ChildOf(cell->m_object, "back_opened"), false);
    SetActive(ChildOf(cell->m_object, "blink_image"), false);
    SetSquareGraphicEnabled(cell->m_object.Get(), false);
  }
}

void CrosswordWord::AddCoinsToCells() {
  if (m_opened) return;
  engine::TemplateLibrary& templates = Engine::Get().Templates();
  for (int i = 0; i < Length(); ++i) {
    // Letters opened earlier get no coin, so saved progress has to be applied before this call.
    if (Contains(m_openedSymbols, i)) continue;
    const std::size_t k = static_cast<std::size_t>(i);
    if (k >= m_visualizedText.size() || !m_visualizedText[k] || !m_visualizedText[k]->m_object) continue;
    CrosswordWordCell& cell = *m_visualizedText[k];
    SceneObject* coin = templates.Instantiate("Prefabs/crossword_coin", cell.m_object.Get());
    if (!coin) continue;
    coin->localPosition = {0, 0, 0};
    coin->localScale = {1, 1, 1};
    SetActive(coin->FindChild("crossword_coin_mask"), false);
    cell.m_coin = coin;
  }
}

// Coins jump in a wave, then glint in a slightly faster one. The first coin lands at 0.5 s and
// glints at 0.6; letter 3 jumps at 0.45 and glints at 0.99.
void CrosswordWord::MakeCoinsJumpAnim() {
  if (m_opened) return;
  for (int i = 0; i < Length(); ++i) {
    const float f = static_cast<float>(i);
    MakeCellCoinJumpAnim(i, 0.15f * f);
    MakeCellCoinBlinkAnim(i, 0.13f * f + 0.6f);
  }
}

// Null is a normal result here: a letter loses its coin when it opens, and the coin animations
// then skip it.
SceneObject* CrosswordWord::CoinOfLetter(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(m_visualizedText.size())) {
    CommonFunctions::myassert(false, "");
    return nullptr;
  }
  const auto& cell = m_visualizedText[static_cast<std::size_t>(idx)];
  return cell ? cell->m_coin.Get() : nullptr;
}

void CrosswordWord::MakeCellCoinJumpAnim(int idx, float delay) {
  SceneObject* coin = CoinOfLetter(idx);
  if (!coin) return;
  // The resting place is read now and is the target of the way down, so an earlier jump of this
  // coin must have landed before the next is queued.
  const Vec3 p = coin->localPosition;
  Tweens().MoveLocal(coin, {p.x, p.y + 15, p.z}, 0.25f).SetDelay(delay).SetEase(Ease::OutSine);
  Tweens().MoveLocal(coin, p, 0.25f).SetDelay(delay + 0.25f).SetEase(Ease::InSine);
}

void CrosswordWord::MakeCellCoinBlinkAnim(int idx, float delay) {
  SceneObject* coin = CoinOfLetter(idx);
  if (!coin) return;
  SceneObject* mask = coin->FindChild("crossword_coin_mask");
  SceneObject* glint = mask ? mask->FindChild("crossword_coin_blik") : nullptr;
  if (!mask || !glint) return;
  // The mask is switched on at once although the sweep waits for the delay; the callback turns it
  // off again when the glint has crossed from upper left to lower right.
  mask->SetActive(true);
  glint->localPosition = {-65, 72, 0};
  const engine::ObjectRef maskRef = mask;
  Tweens().MoveLocal(glint, {65, -72, 0}, 0.25f).SetDelay(delay).SetEase(Ease::InOutSine).OnComplete([maskRef] {
    SetActive(maskRef.Get(), false);
  });
}

void CrosswordWord::MakeMaskedBlinkEffect(const std::shared_ptr<CrosswordWordCell>& cell, float delay, float moveTime) {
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

// Streaks start about 0.139 s apart (0.185 * 0.75) and last 0.375 s, so neighbouring squares are
// lit together. With addDelay 0, the streak of letter 4 starts at 1.155 s.
void CrosswordWord::RunBlinkOnWOrd(float addDelay) {
  for (std::size_t i = 0; i < m_visualizedText.size(); ++i)
    MakeMaskedBlinkEffect(m_visualizedText[i], addDelay + 0.6f + 0.185f * static_cast<float>(i) * 0.75f, 0.375f);
}

// Shakes the word along its own direction: 30 units forward, 21 back past the resting place, then
// home, 0.3 s in all. Square and shadow get the same offsets and times, so they stay together.
void CrosswordWord::PlayWordAlreadyCollectedAnim(float delay) {
  const Vec3 offset = m_direction == Globals::HORIZONTAL ? Vec3{30, 0, 0} : Vec3{0, 30, 0};
  auto shake = [&](SceneObject* object) {
    if (!object) return;
    Vec3 p = object->localPosition;
    p.z = 0;
    Tweens().MoveLocal(object, p + offset, 0.1f).SetDelay(delay).SetEase(Ease::InOutSine);
    Tweens().MoveLocal(object, p - offset * 0.7f, 0.1f).SetDelay(delay + 0.1f).SetEase(Ease::InOutSine);
    Tweens().MoveLocal(object, p, 0.1f).SetDelay(delay + 0.2f).SetEase(Ease::InOutSine);
  };
  for (const auto& cell : m_visualizedText) {
    if (!cell) continue;
    shake(cell->m_shadowObject.Get());
    shake(cell->m_object.Get());
  }
}
