/*
 * Connects the consent dialog's buttons and labels to the controller and turns presses into a
 * stored answer or an opened page. The controller calls Init once the template is built; from then
 * on the button listeners drive the object. An answer is stored first, then CloseDialog gives
 * control back through CheckConsent and destroys the owner. _willBeClosed makes later presses do
 * nothing once closing has begun.
 */
#include "consent/GDPRDialog.h"

#include "consent/UserConsentController.h"
#include "consent/UserConsentTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"

using engine::SceneObject;

namespace {

void Listen(SceneObject* object, std::function<void()> listener) {
  // A missing object or button is logged and skipped, so the rest of the dialog is still set up.
  if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
    button->AddListener(std::move(listener));
  else
    UserConsentController::Assert("the consent dialog lacks a button");
}

}  // namespace

void GDPRDialog::Init(UserConsentController& controller) {
  m_controller = engine::Ref<UserConsentController>(&controller);
  SceneObject* self = Owner();
  _androidTabObject = self->FindChild("android_tab");
  _iosTabObject = self->FindChild("ios_tab");
  if (SceneObject* tab = _androidTabObject.Get()) tab->SetActive(true);
  if (SceneObject* tab = _iosTabObject.Get()) tab->SetActive(false);
  // Without an android_tab the paths are looked up from the dialog object itself.
  SceneObject* tab = _androidTabObject.Get() ? _androidTabObject.Get() : self;
  _agreeButton = tab->FindPath("agree_button");
  _rejectButton = tab->FindPath("reject_button");
  _privacyPolicyButton = tab->FindPath("privacy_policy_button");
  _nextButton = tab->FindPath("next_button");
  // The listeners hold a checked reference instead of a raw this, so a press does nothing once it
  // is empty.
  const engine::Ref<GDPRDialog> me(this);
  Listen(_agreeButton.Get(), [me] {
    if (me) me->OnAgree();
  });
  Listen(_rejectButton.Get(), [me] {
    if (me) me->OnReject();
  });
  Listen(_privacyPolicyButton.Get(), [me] {
    if (me) me->OnPrivacyPolicy();
  });

  const UserConsentTexts* texts = controller.GetUserConsentTexts();
  const auto fill = [tab, texts](const char* path, int id) {
    SceneObject* object = tab->FindPath(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (text && texts) text->text = texts->GetText(id);
  };
  fill("header", 1);
  fill("sub_header", 2);
  fill("label_1", 3);
  fill("label_2", 4);
  fill("agree_button/label", 5);
  fill("reject_button/label", 6);
  fill("privacy_policy_button/label", 7);
  UserConsentController::Log("Start GDPRDialog");
}

void GDPRDialog::OnAgree() {
  if (_willBeClosed) return;
  if (UserConsentController* controller = m_controller.Get())
    controller->SetGDPRConsent(UserConsentController::kAgreed);
  // The answer must be stored by now: CheckConsent reads it back and could ask again if it still
  // found kAsked.
  CloseDialog();
}

void GDPRDialog::OnReject() {
  if (_willBeClosed) return;
  if (UserConsentController* controller = m_controller.Get())
    controller->SetGDPRConsent(UserConsentController::kRejected);
  CloseDialog();
}

void GDPRDialog::OnPrivacyPolicy() {
  if (_willBeClosed) return;
  if (UserConsentController* controller = m_controller.Get()) controller->OpenPrivacyPolicyPage();
}

void GDPRDialog::OnNext() { CloseDialog(); }

void GDPRDialog::CloseDialog() {
  if (_willBeClosed) return;
  // Set before CheckConsent, which can open another dialog while this one still exists.
  _willBeClosed = true;
  if (UserConsentController* controller = m_controller.Get()) controller->CheckConsent();
  engine::Engine::Get().GetScene().Destroy(Owner());
}
