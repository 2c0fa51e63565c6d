#pragma once
// The consent window: header, sub-header, two labels, and the agree, reject and
// privacy-policy buttons. Built by the consent controller above everything else of the game;
// it blocks every touch beneath it and closes at once, without animation.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class UserConsentController;

class GDPRDialog : public engine::Behaviour {
 public:
  const char* TypeName() const override { return "GDPRDialog"; }

  engine::ObjectRef _iosTabObject;
  engine::ObjectRef _androidTabObject;
  engine::ObjectRef _agreeButton;
  engine::ObjectRef _rejectButton;
  engine::ObjectRef _privacyPolicyButton;
  engine::ObjectRef _nextButton;
  bool _willBeClosed = false;

  void Init(UserConsentController& controller);
  void OnAgree();
  void OnReject();
  void OnPrivacyPolicy();
  void OnNext();
  void CloseDialog();

 private:
  engine::Ref<UserConsentController> m_controller;
};
