#pragma once
// The bonus words found so far in the level, opened by a tap on the chest: the latest ones,
// newest first, with a line telling how many earlier ones are left out, or a line saying that
// there are none yet. Its close button, a tap outside the panel or the back key close it.
#include <string>
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class BonusWordsDialog : public Dialog {
 public:
  // Words shown at most; the panel's text shrinks to fit them.
  static constexpr int kMaxShownWords = 16;

  engine::ObjectRef m_closeButton;
  // The transparent area around the panel: a tap on it closes the dialog too.
  engine::ObjectRef m_outsideButton;

  void Awake() override;
  const char* TypeName() const override { return "BonusWordsDialog"; }
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  // bonusWords in the order found.
  void Init(const std::vector<std::string>& bonusWords);
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;

  // The text of the list: the latest kMaxShownWords words in upper case, newest first, one
  // blank and a middle dot between two; empty for no words.
  static std::string ListText(const std::vector<std::string>& bonusWords);
  // How many found words the list leaves out.
  static int LeftOutCount(const std::vector<std::string>& bonusWords);
};
