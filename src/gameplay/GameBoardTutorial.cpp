// Level 1 teaches the gesture: a label invites the player to join letters (and, where a
// keyboard is at hand, to type them), and after a while of idleness a hand drags across the
// letters of the first closed word.
#include "boards/Cell.h"
#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

namespace {

int OpenDialogsCount() { return Root<IDialogHost>() ? Root<IDialogHost>()->GetDialogsCount() : 0; }

// The label's line about the keyboard shows while a keyboard is known to be at hand: on the
// desktop from the start, in the browser once something has been typed.
void ShowKeyboardLineIfKnown(SceneObject* label) {
  SceneObject* line = label ? label->FindChild("keyboard_line") : nullptr;
  if (!line) return;
  Engine& engine = Engine::Get();
  line->SetActive(engine.hasPhysicalKeyboard || engine.GetInput().KeyboardSeen());
}

}  // namespace

void GameBoard::UpdateTutorial() {
  if (m_levelId != kTutorialLevel) return;
  if (m_tutorialTextLableShown) ShowKeyboardLineIfKnown(m_tutorialTextLabel.Get());
  if (OpenDialogsCount() != 0) return;
  if (!m_selectedWord.empty()) {  // no hand under the player's finger: idleness starts at release
    m_timeFromLastTutorHand = 0;
    return;
  }
  if (m_timeFromLastTutorHand > kTutorialIdleTime && m_timeFromLastCollectedWord > kTutorialIdleTime) {
    m_timeFromLastTutorHand = 0;
    ShowTutorialHand();
  }
}

void GameBoard::ShowTutorialHand() {
  if (m_gameplayFinished || !m_activeUserCrosswordWords) return;
  const CrosswordWord* word = nullptr;
  for (const auto& candidate : *m_activeUserCrosswordWords)
    if (!candidate->m_opened) {
      word = candidate.get();
      break;
    }
  if (!CommonFunctions::myassert(word && word->Length() == kTutorialWordLength,
                                 "the tutorial hand needs a closed three-letter word first"))
    return;
  std::vector<Cell*> path;
  for (int i = 0; i < kTutorialWordLength; ++i)
    for (const auto& ref : m_cells) {
      Cell* cell = ref.Get();
      if (cell && cell->m_char == word->Letter(i) && std::find(path.begin(), path.end(), cell) == path.end()) {
        path.push_back(cell);
        break;
      }
    }
  if (!CommonFunctions::myassert(path.size() >= static_cast<std::size_t>(kTutorialWordLength),
                                 "the tutorial hand found no cells for the word " + word->m_word))
    return;
  SceneObject* hand = InstantiateUnder(m_tutorialHandObj, m_dialogsLayer.Get());
  if (!hand) return;
  // Drawn first on the dialogs' layer, under the dark layer and every dialog; as large as the
  // letters it drags across.
  hand->SetAsFirstSibling();
  hand->localScale = {Globals::gNeedHudScale, Globals::gNeedHudScale, 1};
  const Vec3 p0 = path[0]->Owner()->WorldPosition();
  const Vec3 p1 = path[1]->Owner()->WorldPosition();
  const Vec3 p2 = path[2]->Owner()->WorldPosition();
  hand->SetWorldPosition(p0);
  m_handToturialObj = hand;
  engine::Animator::SetTriggerInTree(hand, "start");

  const float apart = Vec3::Distance(p0, p1);
  const Vec3 direction = apart < 1e-5f ? Vec3{} : (p1 - p0) / apart;
  const Vec3 bend = p1 + direction * kTutorialHandBend;
  auto& tweens = Engine::Get().Tweens();
  tweens.MoveBezier(hand, {p0, bend, bend, p2}, kTutorialHandDragTime).SetDelay(kTutorialHandDragDelay);
  const engine::ObjectRef ref(hand);
  tweens.DelayedCall(Owner(), kTutorialHandLiftTime, [this, ref] {
    if (ref.Get() && m_handToturialObj == ref) engine::Animator::SetTriggerInTree(ref.Get(), "end");
  });
  tweens.DelayedCall(Owner(), kTutorialHandGoneTime, [this, ref] {
    if (!(m_handToturialObj == ref)) return;  // ended early: it goes on its own
    if (SceneObject* o = ref.Get()) Engine::Get().GetScene().Destroy(o);
    m_handToturialObj = {};
  });
}

void GameBoard::ShowTutorialTextLabel() {
  SceneObject* label = m_tutorialTextLabel.Get();
  if (m_tutorialTextLableShown || !label) return;
  // A player who has already started (or finished) the level needs no invitation.
  if (m_gameplayFinished || !m_collectedWords.empty() || !m_selectedWord.empty()) return;
  m_tutorialTextLableShown = true;
  label->SetActive(true);
  ShowKeyboardLineIfKnown(label);
  if (auto* group = label->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 0;
    Engine::Get().Tweens().CanvasGroupAlpha(group, 1, kTutorialLabelFadeTime);
  }
}

void GameBoard::HideTutorialTextLabel() {
  SceneObject* label = m_tutorialTextLabel.Get();
  if (!m_tutorialTextLableShown || !label) return;
  // Cleared as the fade begins, so further calls during it return early. That lets input, the win
  // and the back key all call this method without checking first.
  m_tutorialTextLableShown = false;
  auto* group = label->GetComponent<engine::CanvasGroup>();
  if (!group) {
    label->SetActive(false);
    return;
  }
  Engine::Get()
      .Tweens()
      .CanvasGroupAlpha(group, 0, kTutorialLabelFadeTime)
      .OnComplete([ref = engine::ObjectRef(label)] {
        if (SceneObject* o = ref.Get()) o->SetActive(false);
      });
}
