// The level screen's judgement of a released word and its answers: a crossword word flies
// into the grid, a bonus word into the chest, a word found before gets a notice, a wrong word
// a red shaking field.
#include <algorithm>

#include "boards/BoardLayout.h"
#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "boards/CrosswordWordVisuals.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/NotANounReason.h"
#include "gameplay/WordBadges.h"
#include "gameplay/WordJudgement.h"
#include "gameplay/WordPraise.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/CalmMotion.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

namespace {

// A word of praise over the letter ring when the accepted word is a long one.
void PraiseIfLong(const std::string& word, const CrosswordList& crossword, SceneObject* ring,
                  const std::vector<engine::Ref<Cell>>& cells) {
  // Praise is relative to the level: the longest crossword word is the measure, and a bonus word
  // is held to it as well.
  int longest = 0;
  for (const auto& entry : crossword) longest = std::max(longest, entry->Length());
  // Counts characters, not bytes, so letters that take several bytes in UTF-8 do not make a word
  // seem longer.
  const int step = WordPraise::PraiseStep(static_cast<int>(utf8::Length(word)), longest);
  if (step < 0) return;
  // Each letter as large as it swells when its word is accepted.
  std::vector<engine::RectF> letters;
  for (const auto& ref : cells) {
    const Cell* cell = ref.Get();
    if (!cell || !cell->Owner()->ActiveInHierarchy()) continue;
    const SceneObject& object = *cell->Owner();
    const engine::Vec3 centre = object.WorldPosition();
    const float parentScale = object.Parent() ? object.Parent()->LossyScale().x : 1.0f;
    // Half of the swollen scale in world units. If swell, rest scale and parent scale multiply to
    // 1.2, half is 0.6, and a letter 100 wide reaches 60 to each side of its centre.
    const float half = 0.5f * Cell::kCorrectWordSwell * Cell::RestScale().x * parentScale;
    letters.push_back({centre.x - half * object.rectSize.x, centre.y - half * object.rectSize.y,
                       centre.x + half * object.rectSize.x, centre.y + half * object.rectSize.y});
  }
  // The praise texts have consecutive ids, so the step is added to the first one.
  WordBadges::ShowPraise(ring, RootGameText(TextIds::kPraiseFirst + step), letters);
}

}  // namespace

// Gives the animations a field of their own: JudgeSelectedWord clears and hides the real one right
// after the judgement, while the copy goes on shrinking or holding its notice. The caller must see
// to its destruction. Returns null when there is no field.
SceneObject* GameBoard::CloneWordField(float scaleFactor) const {
  const SceneObject* field = m_wordFieldObject.Get();
  if (!field) return nullptr;
  // Only the copy's root is renamed: its children keep their names, so its label is found.
  SceneObject* copy = Engine::Get().GetScene().Clone(*field, field->Parent(), field->Name() + "_copy");
  copy->SetActive(true);
  // The copy only shows the word: it takes no touches.
  for (auto* image : copy->GetComponentsInChildren<engine::Image>()) image->raycastTarget = false;
  for (auto* text : copy->GetComponentsInChildren<engine::Text>()) text->raycastTarget = false;
  for (auto* group : copy->GetComponentsInChildren<engine::CanvasGroup>()) group->blocksRaycasts = false;
  copy->localScale = {field->localScale.x * scaleFactor, field->localScale.y * scaleFactor, 1};
  return copy;
}

void GameBoard::ShakeAboutZ(SceneObject* object) const {
  // With calmer motion the red field and the sound say it: nothing shakes.
  if (!object || CalmMotion::On()) return;
  auto& tweens = Engine::Get().Tweens();
  engine::TweenSequence shake;
  for (const ShakeStep& step : kShakeSteps)
    shake.Then(tweens.RotateZ(object, step.angle, step.duration)).SetEase(engine::Ease::InOutSine);
}

// Places a red field exactly over the normal one, with the same position and scale. It does not
// remove itself: both the wrong-word answer and a refused typed letter shrink it and destroy it at
// the end. Returns null if it could not be created.
SceneObject* GameBoard::SpawnRedWordField(const std::string& text) const {
  SceneObject* field = m_wordFieldObject.Get();
  SceneObject* red = InstantiateUnder(m_wordFieldRedObj, field ? field->Parent() : nullptr);
  if (!red) return nullptr;
  if (field) {
    red->localPosition = field->localPosition;
    red->localScale = field->localScale;
  }
  red->SetActive(true);
  SetWorldFiledWord(red, utf8::ToUpper(text), false);
  return red;
}

// Lets go of the hand before its planned end. Once the reference is cleared, the delayed calls set
// up by ShowTutorialHand no longer recognise the hand and leave it alone, so its removal must be
// scheduled here.
void GameBoard::EndTutorialHandEarly() {
  SceneObject* hand = m_handToturialObj.Get();
  if (!hand) return;
  engine::Animator::SetTriggerInTree(hand, "end");
  m_handToturialObj = {};
  DestroyLater(hand, kEffectLifetime);
}

// Judges the selected word and starts the matching answer. It must run before ClearWord, since it
// reads the selection and copies the field with the word still in it. True makes JudgeSelectedWord
// clear the letters as a correct word and start the input pause; false only deselects them.
bool GameBoard::TryCollectSelectedWord() {
  if (!m_activeUserCrosswordWords) return false;
  const std::string word = GetSelectedWord();
  const WordVerdict verdict =
      JudgeWord(word, CommonFunctions::IsWord(word), m_collectedWords, *m_activeUserCrosswordWords);
  auto& tweens = Engine::Get().Tweens();
  const float s = Globals::gNeedHudScale;
  // The letters open as the sparks arrive, however long they fly.
  const float flight = CalmMotion::Flight(kWordFlightTime);

  if (verdict.IsCollected()) {
    // Recorded only after the verdict: added earlier, the word would be found in the list and
    // judged as a repeat of itself.
    m_collectedWords.push_back(word);
    EndTutorialHandEarly();
  }
  switch (verdict.m_kind) {
    case WordJudgement::OPEN_CROSSWORD_WORD: {
      CrosswordWord& target = *(*m_activeUserCrosswordWords)[static_cast<std::size_t>(verdict.m_wordIndex)];
      SceneObject* copy = CloneWordField(1);
      // The sparks aim at the word's first square; if that has no object, the position stays at
      // its default.
      Vec3 cellPosition;
      if (!target.m_visualizedText.empty() && target.m_visualizedText[0]->m_object)
        cellPosition = target.m_visualizedText[0]->m_object->WorldPosition();
      if (copy) {
        tweens.Scale(copy, {0, 0, 1}, kWordFieldShrinkTime).OnComplete(engine::DestroyWhenCalled(copy));
        SpawnAndFlyParticleObj(copy->WorldPosition(), cellPosition, flight);
      }
      // The position is captured by value because the callback runs after this method has
      // returned.
      tweens.DelayedCall(Owner(), CalmMotion::Flight(kWordOpenedRingDelay), [this, cellPosition] {
        SceneObject* ring = InstantiateUnder(m_flyParticleRingObj, m_dialogsLayer.Get());
        if (!ring) return;
        ring->localScale = {1, 1, 1};
        ring->localPosition = cellPosition;
        DestroyLater(ring, kEffectLifetime);
      });
      tweens.DelayedCall(Owner(), CalmMotion::Flight(kWordOpenedSoundDelay), [] { PlayBoardSound("word_opened"); });
      target.ShowWord(true, CalmMotion::Flight(kWordOpenDelay));
      PraiseIfLong(word, *m_activeUserCrosswordWords, m_circleBack.Get(), m_cells);
      return true;
    }
    // Nothing is animated, yet the result is true, so the letters still get the correct-word look
    // and the input pause follows.
    case WordJudgement::OPENED_CROSSWORD_WORD:
      return true;
    case WordJudgement::BONUS_WORD: {
      // The copy and the sparks are optional: without a field or a chest the word still counts,
      // and the rest of the answer goes on.
      if (SceneObject* copy = CloneWordField(1)) {
        tweens.Scale(copy, {0, 0, 1}, kWordFieldShrinkTime).OnComplete(engine::DestroyWhenCalled(copy));
        if (m_chestButton) SpawnAndFlyParticleObj(copy->WorldPosition(), m_chestButton->WorldPosition(), flight);
      }
      WordBadges::ShowBonusMark(m_chestButton.Get(), RootGameText(TextIds::kBonusMark));
      PraiseIfLong(word, *m_activeUserCrosswordWords, m_circleBack.Get(), m_cells);
      // The counter and the full-chest test wait for this delay, so the chest changes when the
      // word seems to reach it, not at the moment of release. A full chest gets its celebration in
      // place of the blink and the sound.
      tweens.DelayedCall(Owner(), CalmMotion::Flight(kBonusWordInChestDelay), [this] {
        UpdateGameTexts();
        if (IsChestFull()) {
          CelebrateFullChest();
        } else {
          BlinkCollectedAdditionalWordsCount();
          PlayBoardSound("word_to_chest");
        }
      });
      return true;
    }
    // Both repeats show the same notice and differ in what they point to: the word in the grid
    // blinks, or the chest shakes. False keeps the letters from being cleared as a correct word.
    case WordJudgement::REPEATED_CROSSWORD_WORD:
    case WordJudgement::REPEATED_BONUS_WORD: {
      PlayBoardSound("already_collected_word");
      if (SceneObject* notice = CloneWordField(1)) {
        const std::string text = RootGameText(TextIds::kAlreadyFound);
        // Goes through SetWorldFiledWord so that the copied field is resized from the player's
        // word to the notice text.
        SetWorldFiledWord(notice, utf8::ToUpper(text), false);
        // Replaces the scale the copy took from the word field with the notice's own.
        notice->localScale = {kFoundNoticeScale * s, kFoundNoticeScale * s, 1};
        tweens.Scale(notice, {0, 0, 1}, kWordFieldShrinkTime)
            .SetDelay(kFoundNoticeHoldTime)
            .OnComplete(engine::DestroyWhenCalled(notice));
      }
      if (verdict.m_kind == WordJudgement::REPEATED_CROSSWORD_WORD)
        CrosswordWordVisuals::PlayWordAlreadyCollectedAnim(
            *(*m_activeUserCrosswordWords)[static_cast<std::size_t>(verdict.m_wordIndex)], kFoundWordBlinkDelay);
      else
        ShakeAboutZ(m_chestButton.Get());
      return false;
    }
    case WordJudgement::WRONG_WORD: {
      PlayBoardSound("wrong_word");
      // A common word that is no noun: once a launch the field says why instead of shaking.
      const bool explain = m_notANounReason.ShouldExplain(word);
      // The same red field carries either the reason or the player's own word; the choice also
      // decides its scale, whether it shakes and how long it stays.
      SceneObject* red = SpawnRedWordField(explain ? RootGameText(TextIds::kOnlyNouns) : word);
      if (!red) return false;
      if (explain) {
        // The label's own box is made for a word: it takes the whole line so the text keeps its size.
        SceneObject* label = red->FindChild("word") ? red->FindChild("word") : red->FindChild("text");
        if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr; text && label->hasRect)
          label->rectSize.x = std::max(label->rectSize.x, text->PreferredWidth());
        red->localScale = {kFoundNoticeScale * s, kFoundNoticeScale * s, 1};
      } else {
        ShakeAboutZ(red);
      }
      // The delay keeps the field at full size long enough to read, then it shrinks and is
      // destroyed when the tween completes.
      tweens.Scale(red, {0, 0, 0}, kWrongWordShrinkTime)
          .SetEase(engine::Ease::InOutSine)
          .SetDelay(explain ? kNotANounReasonHoldTime : kWrongWordHoldTime)
          .OnComplete(engine::DestroyWhenCalled(red));
      return false;
    }
    // No sound and no animation: the caller just clears the selection.
    case WordJudgement::NOTHING:
      break;
  }
  return false;
}

bool GameBoard::IsCrosswordFullyOpened() const {
  // A crossword of no words has nothing to open: it is never complete.
  if (!m_activeUserCrosswordWords || m_activeUserCrosswordWords->empty()) return false;
  // One closed word is enough to say no. This reads each word's m_opened flag, not its single
  // letters.
  for (const auto& word : *m_activeUserCrosswordWords)
    if (!word->m_opened) return false;
  return true;
}

// Flies a particle trail along a bent curve and ends it in two stages: at arrival the particles
// are stopped, and the object itself goes later. The sound plays even when no trail can be
// created.
void GameBoard::SpawnAndFlyParticleObj(Vec3 globalPosStart, Vec3 globalPosEnd, float flyTime) {
  PlayBoardSound("objects_fly");
  SceneObject* trail = InstantiateUnder(m_flyParticleObj, m_dialogsLayer.Get());
  if (!trail) return;
  trail->localScale = {1, 1, 1};
  trail->SetWorldPosition(globalPosStart);
  Engine::Get()
      .Tweens()
      .MoveBezier(trail,
                  CommonFunctions::BuildFlyCurve(globalPosStart, globalPosEnd, BoardLayout::kFlightBendAngle,
                                                 BoardLayout::kFlightBendShare, BoardLayout::kFlightBendCentreDivider),
                  flyTime)
      .OnComplete([ref = engine::ObjectRef(trail)] {
        // The trail may have been destroyed before it arrives, so it is looked up again through
        // the reference.
        if (SceneObject* o = ref.Get())
          CommonFunctions::StopAllParticleSystems(o, BoardLayout::kParticlesStopLifetime, false);
      });
  // Counted from now, not from arrival: with a flight of 0.5 seconds and a lifetime of 2, the
  // trail goes after 2.5 seconds, which leaves the last sparks time to fade.
  DestroyLater(trail, flyTime + kEffectLifetime);
}
