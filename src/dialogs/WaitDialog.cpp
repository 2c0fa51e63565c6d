#include "dialogs/WaitDialog.h"

#include "platform/engine/Engine.h"

void WaitDialog::Awake() { m_dialogType = WAIT_DIALOG; }

void WaitDialog::Update() {
  Dialog::Update();
  m_lifeTime += engine::Engine::Get().DeltaTime();
  if (m_lifeTime > kMaxLifeTime && !m_startHideByLifeTime) {
    Close();
    m_startHideByLifeTime = true;
  }
}
