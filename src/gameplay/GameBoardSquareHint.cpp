// The hint on a square the player chooses, on the level screen: the button arms it (its rim
// glows and a line asks for the square), a tap on a closed square opens that letter for the
// hint's price, and anything else ends the waiting free of charge.
#include <cmath>

#include "boards/CrosswordWordCell.h"
#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "hints/SquareHint.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "profile/CalmMotion.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

namespace {

void ShowArmed(SceneObject* button, SceneObject* prompt, bool armed) {
  if (button)
    if (SceneObject* rim = button->FindChild("armed")) rim->SetActive(armed);
  if (!prompt) return;
  if (armed)
    if (SceneObject* label = prompt->FindChild("text"))
      if (auto* text = label->GetComponent<engine::Text>()) text->text = RootGameText(TextIds::kSquareHintPrompt);
  prompt->SetActive(armed);
}

// Whether the world point lies on this object or one of its children, as the event system
// sees it (the topmost element that takes hits).
bool PointerOn(const SceneObject* object, Vec3 world) {
  if (!object) return false;
  Engine& engine = Engine::Get();
  for (const SceneObject* hit = engine.Events().HitTest(engine, world); hit; hit = hit->Parent())
    if (hit == object) return true;
  return false;
}

}  // namespace

void GameBoard::PressSquareHint() {
  const User* user = RootProfile();
  const bool open = !m_gameplayFinished && !IsCrosswordFullyOpened();
  switch (SquareHint::OnButton(m_squareHintArmed, open, user ? user->m_coins : 0, Globals::gUseSquareHintCost)) {
    case SquareHint::Press::Nothing:
      break;
    case SquareHint::Press::OpenStore:
      if (IDialogHost* app = Root<IDialogHost>()) app->CreateStoreDialog();
      break;
    case SquareHint::Press::Arm:
      ArmSquareHint();
      break;
    case SquareHint::Press::Cancel:
      CancelSquareHint();
      break;
  }
}

void GameBoard::ArmSquareHint() {
  // A word half spelled gives way: the next tap is for the grid. On level 1 the invitation to
  // drag and its demonstrating hand step aside for the line that asks for a square.
  ClearWord(false);
  if (m_levelId == kTutorialLevel) {
    HideTutorialTextLabel();
    EndTutorialHandEarly();
  }
  m_squareHintArmed = true;
  ShowArmed(m_buttonSquareHint.Get(), m_squareHintPrompt.Get(), true);
}

bool GameBoard::CancelSquareHint() {
  const bool wasArmed = m_squareHintArmed;
  m_squareHintArmed = false;
  ShowArmed(m_buttonSquareHint.Get(), m_squareHintPrompt.Get(), false);
  return wasArmed;
}

bool GameBoard::UpdateSquareHintInput() {
  const engine::Input& input = Engine::Get().GetInput();
  if (m_pointerTakenBySquareHint) {
    if (!input.PointerHeld() && !input.PointerPressedThisFrame()) m_pointerTakenBySquareHint = false;
    return true;
  }
  if (!m_squareHintArmed) return false;
  // No demonstrating hand while the hint waits: idleness starts when it is done.
  m_timeFromLastTutorHand = 0;
  // The level won meanwhile (the last word, a letter hint): nothing is left to choose.
  if (m_gameplayFinished || IsCrosswordFullyOpened()) {
    CancelSquareHint();
    return false;
  }
  // Presses on a dialog above the level are the dialog's.
  if ((Root<IDialogHost>() && Root<IDialogHost>()->GetDialogsCount() != 0) || CommonFunctions::IsPlatformScreenShown())
    return false;
  if (!input.PointerPressedThisFrame()) return false;
  Engine& engine = Engine::Get();
  const engine::Screen& screen = engine.GetScreen();
  const Vec3 world = engine.MainCamera().ScreenToWorld(input.PointerPosition(), screen.Width(), screen.Height());
  // The button itself answers on its click: pressed again, it cancels.
  if (PointerOn(m_buttonSquareHint.Get(), world)) return false;
  m_pointerTakenBySquareHint = true;
  CrosswordWordCell* cell = GridCellAt(world);
  if (!cell) {
    CancelSquareHint();
    return true;
  }
  // An open square: nothing happens and the hint keeps waiting for a closed one.
  if (cell->m_opened) return true;
  User* user = RootProfile();
  if (!user || !user->IsHaveCoins(Globals::gUseSquareHintCost)) {
    CancelSquareHint();
    if (IDialogHost* app = Root<IDialogHost>()) app->CreateStoreDialog();
    return true;
  }
  if (OpenSquareByHint(*cell)) CancelSquareHint();
  return true;
}

CrosswordWordCell* GameBoard::GridCellAt(Vec3 worldPoint) const {
  // Half the pitch: a tap in the gap between two squares goes to the nearer one.
  const float half = static_cast<float>(kCrosswordCellPitch) / 2;
  for (const auto& cell : m_allCreatedCells) {
    SceneObject* square = cell ? cell->m_object.Get() : nullptr;
    if (!square || !square->ActiveInHierarchy()) continue;
    const Vec3 local = square->InverseTransformPoint(worldPoint);
    if (std::fabs(local.x) <= half && std::fabs(local.y) <= half) return cell.get();
  }
  return nullptr;
}

bool GameBoard::OpenSquareByHint(const CrosswordWordCell& cell) {
  if (!m_activeUserCrosswordWords) return false;
  const CrosswordList& crossword = *m_activeUserCrosswordWords;
  const std::optional<SquareHint::Square> square = SquareHint::SquareOf(crossword, &cell);
  if (!square) return false;
  const std::optional<SquareHint::Letter> letter = SquareHint::ClosedLetterAt(crossword, square->x, square->y);
  if (!letter) return false;
  User* user = RootProfile();
  if (!user || !SquareHint::TryPay(*user)) return false;
  // As the letter hint: the sparks fly from the button and the letter opens as they arrive;
  // a coin on the square flies to the counter, the crossing words record the letter.
  const float flight = CalmMotion::Flight(kHintFlightTime);
  CrosswordWord& word = *crossword[static_cast<std::size_t>(letter->word)];
  const std::shared_ptr<CrosswordWordCell> opened = word.OpenLetter(letter->letter, flight);
  if (opened && opened->m_object && m_buttonSquareHint)
    SpawnAndFlyParticleObj(m_buttonSquareHint->WorldPosition(), opened->m_object->WorldPosition(), flight);
  CheckCrosswordFullyOpened(kHintRevealTime);
  return true;
}
