// Play from the keyboard (desktop and browser): letters come as typed text, so they follow the
// system's layout; each goes through the same selection as a drag, so the trail and the word
// field show it alike. A drag in progress has the ring: typing meanwhile is ignored.
#include "boards/Cell.h"
#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/TypedLetter.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

using engine::Engine;
using engine::SceneObject;

using namespace LevelScreenLayout;

bool GameBoard::KeyboardMayPlay() const {
  if (!m_boardActive || m_gameplayFinished || !m_activeUserCrosswordWords || !m_symbolCellsWasShown) return false;
  if (m_ignoreInputTimeLeft > 0 || IsDelayedButtonPressPending() || m_timeFromLastCollectedWord < kInputPauseAfterWord)
    return false;
  if (Engine::Get().GetInput().PointerHeld()) return false;
  if (Root<IDialogHost>() && Root<IDialogHost>()->GetDialogsCount() != 0) return false;
  return !CommonFunctions::IsPlatformScreenShown();
}

void GameBoard::UpdateKeyboardInput() {
  const engine::Input& input = Engine::Get().GetInput();
  for (const char32_t typed : utf8::Decode(input.TypedText())) {
    if (!KeyboardMayPlay()) return;
    if (typed != U' ') {
      TypeLetter(typed);
      continue;
    }
    SceneObject* shuffle = m_buttonShuffle.Get();
    if (shuffle && shuffle->ActiveInHierarchy()) {
      ClearWord(false);
      StartDelayedButtonPressOf(shuffle);
    }
  }
  for (const engine::Key key : input.KeysPressed()) {
    if (!KeyboardMayPlay()) return;
    if (key == engine::Key::Backspace && !m_selectedWord.empty()) {
      ShortenWordTo(m_selectedWord.size() - 1);
      if (m_selectedWord.empty()) ClearWord(false);
    } else if (key == engine::Key::Enter && !m_selectedWord.empty()) {
      JudgeSelectedWord();
    }
  }
}

void GameBoard::TypeLetter(char32_t letter) {
  std::vector<std::string> letters;
  std::vector<bool> inWord;
  std::vector<Cell*> cells;
  for (const auto& ref : m_cells)
    if (Cell* cell = ref.Get()) {
      cells.push_back(cell);
      letters.push_back(cell->m_char);
      bool selected = false;
      for (const auto& chosen : m_selectedWord) selected = selected || chosen.Get() == cell;
      inWord.push_back(selected);
    }
  const TypedLetterChoice choice = ChooseTypedLetterCell(letters, inWord, letter);
  if (choice.m_kind == TypedLetterChoice::SELECTED) {
    Cell* cell = cells[choice.m_cell];
    if (m_selectedWord.empty()) {
      ClearWord(false);
      m_wordTyped = true;
      StartWordAt(cell);
    } else {
      AddCellToWord(cell);
    }
    return;
  }
  if (choice.m_kind != TypedLetterChoice::REFUSED) return;
  PlayBoardSound("wrong_word");
  SceneObject* field = m_wordFieldObject.Get();
  if (field && field->ActiveSelf()) {
    // The word stays as it is: its field shakes.
    ShakeAboutZ(field);
    return;
  }
  // With no word yet, the refused letter shows in the red field of a wrong word.
  SceneObject* red = SpawnRedWordField(utf8::Encode(letter));
  if (!red) return;
  ShakeAboutZ(red);
  Engine::Get()
      .Tweens()
      .Scale(red, {0, 0, 0}, kWrongWordShrinkTime)
      .SetEase(engine::Ease::InOutSine)
      .SetDelay(kWrongWordHoldTime)
      .OnComplete(engine::DestroyWhenCalled(red));
}
