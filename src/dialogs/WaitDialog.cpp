/*
 * Adds up frame time and, once the limit is passed, calls Close a single time;
 * m_startHideByLifeTime bars a second call on later frames.
 */
#include "dialogs/WaitDialog.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

void WaitDialog::Awake() { m_dialogType = WAIT_DIALOG; }

void WaitDialog::Update() {
  Dialog::Update();
  const float dt = engine::Engine::Get().DeltaTime();
  m_lifeTime += dt;
  // The spinner turns clockwise, one turn a second.
  if (engine::SceneObject* spinner = Owner()->FindPath("back/spinner")) spinner->localRotationZ -= 360 * dt;
  if (m_lifeTime > kMaxLifeTime && !m_startHideByLifeTime) {
    Close();
    m_startHideByLifeTime = true;
  }
}
