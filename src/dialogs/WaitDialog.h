#pragma once
// A button-less waiting window while a purchase is processed; it closes itself after
// kMaxLifeTime seconds at the latest.
#include "dialogs/Dialog.h"

class WaitDialog : public Dialog {
 public:
  static constexpr float kMaxLifeTime = 15.0f;

  float m_lifeTime = 0;
  bool m_startHideByLifeTime = false;

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "WaitDialog"; }

  void Init() {}
};
