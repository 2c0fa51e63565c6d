#pragma once
// Asks for one to five stars. Any star answers for good ("was_rate"); four or five stars also
// open the game's page in the app store.
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class RateDialog : public Dialog {
 public:
  static constexpr int kStarsCount = 5;

  engine::ObjectRef m_closeButton;
  // One star first.
  std::vector<engine::ObjectRef> m_starButtons;
  // Four or five stars have sent the player to the rating page: a later star sends no one again.
  bool m_rateUrlScheduled = false;

  void Awake() override;
  const char* TypeName() const override { return "RateDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init();
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
  // The stars up to id (from 0) swell and fill one after another.
  void MakeStarButtonsEffect(int id);
  // Opens the game's rating page; an empty address opens nothing.
  static void OpenRateUrl();
};
