// The level screen's letter selection: press on a cell, drag over more, slide back to take
// letters off, release to judge the word; the word field above the ring and the trail.
#include <algorithm>
#include <cmath>

#include "audio/SoundsManager.h"
#include "boards/Cell.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LetterTapPitch.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/WordSelection.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

namespace {

// Returns null when the field, its label or the label's text component is missing, so callers need
// a single check.
engine::Text* WordFieldText(SceneObject* field) {
  if (!field) return nullptr;
  SceneObject* word = field->FindChild("word");
  if (!word) word = field->FindChild("text");  // a field drawn as one picture names its label "text"
  return word ? word->GetComponent<engine::Text>() : nullptr;
}

// The click of a word of this many letters: a step up the scale per letter (LetterTapPitch.h).
void PlayLetterTap(std::size_t letters) {
  if (SoundsManager* sounds = SoundsManager::Instance())
    sounds->PlaySound("letters_tap", 0, false, LetterTapPitch::Pitch(static_cast<int>(letters)));
}

}  // namespace

// Handles one frame in a fixed order: start a word, judge it on release, then follow movement.
// Once the level is finished a press only hurries the win dialog.
void GameBoard::UpdateMouseInput() {
  const engine::Input& input = Engine::Get().GetInput();
  if (m_gameplayFinished) {
    if (input.PointerPressedThisFrame()) AccelerateWinDialog();
    return;
  }
  // JudgeSelectedWord sets this timer to zero after a collected word, which holds the pointer off
  // until the pause has passed.
  if (m_timeFromLastCollectedWord < kInputPauseAfterWord) return;
  // A press takes over from a typed word: the drag starts afresh.
  if (m_wordTyped && input.PointerPressedThisFrame()) ClearWord(false);
  // Tests for a held pointer, not a fresh press, so a press that began beside the letters starts a
  // word as soon as it slides onto one.
  if (m_selectedWord.empty() && input.PointerHeld()) {
    ClearWord(false);
    if (Cell* cell = GetCellOverMouse()) StartWordAt(cell);
  }
  // The release comes before the movement below: the selection is then already empty, so a move in
  // the same frame adds no letter.
  if (input.PointerReleasedThisFrame()) JudgeSelectedWord();
  const Vec3 position = input.PointerPosition();
  if (!Vec3::NearlyEqual(position, m_mousePosPrevFrame)) {
    m_mousePosPrevFrame = position;
    WasMouseMove();
  }
}

void GameBoard::WasMouseMove() {
  if (m_selectedWord.empty()) return;
  Cell* over = GetCellOverMouse();
  if (!over) return;
  std::vector<Cell*> selected;
  // A cell that is gone stays in the list as null, so positions here still match those in
  // m_selectedWord and m_keepCount counts the same letters.
  for (const auto& cell : m_selectedWord) selected.push_back(cell.Get());
  std::vector<Cell*> neighbours;
  if (Cell* last = selected.back())
    for (const auto& neighbour : last->m_neighbours) neighbours.push_back(neighbour.Get());

  const SelectionChange change = PlanSelectionChange(selected, over, neighbours);
  if (change.m_kind == SelectionChange::ADD) {
    AddCellToWord(over);
    return;
  }
  // A change of another kind leaves the selection as it is.
  if (change.m_kind == SelectionChange::SHORTEN) ShortenWordTo(change.m_keepCount);
}

void GameBoard::StartWordAt(Cell* cell) {
  AddCellToWord(cell);
  if (m_levelId == kTutorialLevel) {
    // The player has the gesture: the invitation and a demonstrating hand step aside.
    HideTutorialTextLabel();
    EndTutorialHandEarly();
  }
}

// The order matters: judging reads the letters that ClearWord then removes, and its result decides
// how the cells lose their selection. Enter on the keyboard ends a typed word through here too.
void GameBoard::JudgeSelectedWord() {
  const bool collected = TryCollectSelectedWord();
  ClearWord(collected);
  CheckCrosswordFullyOpened(kTracedWordRevealTime);
  if (collected) m_timeFromLastCollectedWord = 0;
}

// Takes letters off the end one by one, each with its trail segment. From five letters to three it
// makes two passes, with the clicks of a four-letter and a three-letter word. Down to zero it
// leaves the empty field showing, so UpdateKeyboardInput calls ClearWord afterwards.
void GameBoard::ShortenWordTo(std::size_t keepCount) {
  while (m_selectedWord.size() > keepCount) {
    if (Cell* cell = m_selectedWord.back().Get()) cell->SetSelected(false);
    m_selectedWord.pop_back();
    if (!m_selectedWordTrail.empty()) {
      if (SceneObject* segment = m_selectedWordTrail.back().Get()) Engine::Get().GetScene().Destroy(segment);
      m_selectedWordTrail.pop_back();
    }
    SetWorldFiledWord(m_wordFieldObject.Get(), utf8::ToUpper(GetSelectedWord()), false);
    PlayLetterTap(m_selectedWord.size());
  }
}

Cell* GameBoard::GetCellOverMouse() const {
  for (const auto& ref : m_cells)
    if (Cell* cell = ref.Get(); cell && cell->m_mouseOver) return cell;
  return nullptr;
}

// The cell joins m_selectedWord before the field is refreshed, because GetSelectedWord builds the
// shown text from that list.
void GameBoard::AddCellToWord(Cell* cell) {
  if (!cell) return;
  cell->SetSelected(true);
  m_selectedWord.emplace_back(cell);
  if (SceneObject* field = m_wordFieldObject.Get()) {
    field->SetActive(true);
    SetWorldFiledWord(field, utf8::ToUpper(GetSelectedWord()), false);
  }
  const Vec3 cellPosition = cell->Owner()->WorldPosition();
  // The last segment still belongs to the previous cell here, so this stretches it to the new one.
  // On the first letter the trail is empty and nothing happens.
  UpdateWordTrail(cellPosition);
  SceneObject* segment = InstantiateUnder(m_wordTrailObj, m_circleBack.Get());
  if (segment) segment->SetWorldPosition(cellPosition);
  // Kept even when the template is missing, so segment i always belongs to cell i.
  m_selectedWordTrail.emplace_back(segment);
  // A typed word's trail waits on its last cell for the next one.
  if (m_wordTyped) UpdateWordTrail(cellPosition);
  PlayLetterTap(m_selectedWord.size());
}

// Letters are joined as the cells hold them: upper case is applied only for display, and judging
// gets this unchanged text.
std::string GameBoard::GetSelectedWord() const {
  std::string word;
  for (const auto& ref : m_selectedWord)
    if (const Cell* cell = ref.Get()) word += cell->m_char;
  return word;
}

// Also works with nothing selected, when it still hides the field and resets m_wordTyped.
// TypeLetter therefore sets that flag after calling it, not before.
void GameBoard::ClearWord(bool wordWasCollected) {
  for (const auto& ref : m_selectedWord) {
    Cell* cell = ref.Get();
    if (!cell) continue;
    if (wordWasCollected)
      cell->ClearSelectionAfterCorrectWord();
    else
      cell->SetSelected(false);
  }
  m_selectedWord.clear();
  m_wordTyped = false;
  if (SceneObject* field = m_wordFieldObject.Get()) {
    if (engine::Text* text = WordFieldText(field)) text->text.clear();
    field->SetActive(false);
  }
  for (const auto& segment : m_selectedWordTrail)
    if (SceneObject* object = segment.Get()) Engine::Get().GetScene().Destroy(object);
  m_selectedWordTrail.clear();
}

void GameBoard::SetWorldFiledWord(SceneObject* worldFiled, const std::string& word, bool /*needSmooth*/) {
  engine::Text* text = WordFieldText(worldFiled);
  if (!text) return;
  // The text goes in first, since PreferredWidth measures what the label holds now.
  text->text = word;
  SetWordFiledWidth(worldFiled, static_cast<float>(static_cast<int>(text->PreferredWidth() + kWordFieldPadding)));
}

void GameBoard::SetWordFiledWidth(SceneObject* worldFiled, float needWidth) {
  if (!worldFiled) return;
  SceneObject* left = worldFiled->FindChild("field_left");
  SceneObject* middle = worldFiled->FindChild("field_middle");
  SceneObject* right = worldFiled->FindChild("field_right");
  // Taking the larger width means a one-picture field keeps the width of its longest word and does
  // not shrink back.
  if (!left || !middle || !right) {
    // A field drawn as one picture simply grows with its text.
    if (worldFiled->hasRect) worldFiled->rectSize.x = std::max(needWidth, worldFiled->rectSize.x);
    return;
  }
  // The left edge's width stands for both edges. With edges of 20, a needed width of 200 and a
  // minimum middle below 160, the middle becomes 160 and the edges are placed at -90 and 90.
  const int edgeWidth = static_cast<int>(left->rectSize.x);
  const int middleWidth = static_cast<int>(
      std::max(needWidth, static_cast<float>(2 * edgeWidth + kWordFieldMinMiddle)) - static_cast<float>(2 * edgeWidth));
  middle->SetRectSize({static_cast<float>(middleWidth), middle->rectSize.y});
  left->localPosition = {static_cast<float>(-(middleWidth / 2) - edgeWidth / 2), 0, 0};
  right->localPosition = {static_cast<float>(edgeWidth / 2 + middleWidth / 2), 0, 0};
}

// Stretches and turns the newest segment so that it runs from its own cell to pos. When every cell
// already has a segment there is no further letter to reach, so the last one is left alone.
void GameBoard::UpdateWordTrail(Vec3 pos) {
  if (m_selectedWordTrail.empty() || m_selectedWordTrail.size() == m_cells.size()) return;
  SceneObject* segment = m_selectedWordTrail.back().Get();
  if (!segment) return;
  const Vec3 start = segment->WorldPosition();
  const Vec3 toPointer{pos.x - start.x, pos.y - start.y, 0 - start.z};
  // The length becomes a scale: a distance of twice kTrailSegmentLength gives 2 when the layer
  // scale is 1, and 1 when the layer scale is 2.
  segment->localScale = {toPointer.Magnitude() / kTrailSegmentLength / Globals::gNeedDlgLayerScale, 1, 1};
  const Vec3 right = engine::RotateZ({1, 0, 0}, Owner()->WorldRotationZ());
  const float lengthProduct = std::sqrt(toPointer.SqrMagnitude() * right.SqrMagnitude());
  float angle = 0;
  // A segment pointed at its own start has no direction, and dividing would fail, so the angle
  // stays 0. The clamp keeps rounding from pushing the cosine past 1, where acos has no answer.
  if (lengthProduct >= 1e-15f)
    angle = std::acos(std::clamp(Vec3::Dot(toPointer, right) / lengthProduct, -1.0f, 1.0f)) / engine::kDegToRad;
  // acos gives only 0 to 180 degrees, so the sign comes from y: on an unrotated board (1, 1) gives
  // 45 and (1, -1) gives -45.
  segment->localRotationZ = toPointer.y < 0 ? -angle : angle;
}

// Keeps the longer of the two waits, so a short request cannot cut a longer one already running.
void GameBoard::SetIgnoreInputTime(float ignoreTime) {
  m_ignoreInputTimeLeft = std::max(m_ignoreInputTimeLeft, ignoreTime);
}
