#pragma once
// One letter cell of the ring at the bottom of the level screen: its letter, its place on the
// ring, its links to the cells that may follow it in a word, whether the pointer is over it,
// and its two small animations (the pulse on selection and the pop after a correct word).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

class Cell : public engine::Behaviour {
 public:
  Cell();

  bool m_mouseOver = false;
  // Place on the ring, in the local space of "Back".
  engine::Vec3 m_needPosition{0, 0, 0};
  int m_x = 0;  // column on the board grid (0 on the single ring)
  int m_y = 0;  // position number around the ring
  // The letter as stored; shown upper-cased.
  std::string m_char;
  // Every cell that may follow this one in a word, in link order.
  std::vector<engine::Ref<Cell>> m_neighbours;

  void Awake() override;
  void Start() override;
  void OnPointerEnter() override { m_mouseOver = true; }
  void OnPointerOver() override { m_mouseOver = true; }
  void OnPointerExit() override { m_mouseOver = false; }
  const char* TypeName() const override { return "Cell"; }

  // Sets the letter; a letter wider than 130 units gets a font 15 points smaller.
  void SetChar(const std::string& charVal);
  // Selecting pulses the cell (1.1x and back, 0.15 s each) and cancels a running pop;
  // both directions swap the backgrounds at once.
  void SetSelected(bool selected);
  // The pop after a correct word: 1.35x and back in 0.2 s each, then unselected.
  void ClearSelectionAfterCorrectWord();

  // Rest scale of a cell: the HUD scale.
  static engine::Vec3 RestScale();
  // How far past its rest size a letter swells when its word is accepted.
  static constexpr float kCorrectWordSwell = 1.35f;

 private:
  void BindChildren();

  engine::ObjectRef m_back;
  engine::ObjectRef m_backSelected;
  engine::TweenHandle m_clearSelectionAfterCorrectWordTween1;
  engine::TweenHandle m_clearSelectionAfterCorrectWordTween2;
  engine::TweenHandle m_setSelectionScaleTween1;
  engine::TweenHandle m_setSelectionScaleTween2;
};
