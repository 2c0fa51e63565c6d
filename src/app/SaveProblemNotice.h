#pragma once
// The line at the top of the screen that tells the player their progress cannot be saved (a
// full disk, a read-only data folder). It never blocks play: it takes no input, and it goes
// away once saving works again. The preferences store says when saving fails.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class SaveProblemNotice : public engine::Behaviour {
 public:
  // Texts: saving fails for now (retried at every save); the data folder cannot be written.
  static constexpr int kCannotSaveTextId = 300;
  static constexpr int kReadOnlyTextId = 301;
  static constexpr const char* kObjectName = "save_problem_notice";

  // Creates the notice (hidden) at the top of the scene, drawn above the dialogs.
  static void AddToScene();

  void Update() override;
  const char* TypeName() const override { return "SaveProblemNotice"; }

 private:
  void Show(int textId);

  engine::ObjectRef m_line;
  int m_shownTextId = 0;
};
