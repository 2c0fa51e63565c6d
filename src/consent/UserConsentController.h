#pragma once
// Decides whether the player must be asked for consent to personalised ads (players in the
// listed countries), shows the consent dialog when needed, stores the answer under
// "gdrp_consent" in the preferences and tells whether an answer is still awaited. The start
// screen drives it; the ad adapter reads the stored answer.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GDPRDialog;
class UserConsentTexts;

class UserConsentController : public engine::Behaviour {
 public:
  // The stored answers.
  static constexpr int kNotAsked = 0;
  static constexpr int kAsked = 1;
  static constexpr int kAgreed = 2;
  static constexpr int kRejected = 3;
  static const char* const _gdrpPP;

  UserConsentController();
  ~UserConsentController() override;
  const char* TypeName() const override { return "UserConsentController"; }
  // The scene may store "dialog_layer" (the name of the object the dialog is built under),
  // "debug_mode" and "check_gdpr".
  void LoadStored(const pugi::xml_node& node) override;
  void Awake() override;

  // Set in the scene.
  std::string m_dialogLayerName;
  engine::ObjectRef _dialogLayer;
  bool _debugMode = false;
  bool _checkGDPR = true;
  bool _inited = false;
  // Given by whoever drives the controller: the privacy-policy page, and what to do when
  // consent is granted from outside the dialog (AttRequestSuccess).
  std::string m_privacyPolicyUrl;
  std::function<void()> m_onConsentComplete;

  static UserConsentController* Instance;

  void Init();
  bool IsAwaitingConsent() const { return m_isAwaitingConsent; }
  const UserConsentTexts* GetUserConsentTexts() const { return m_texts.get(); }
  // Called by the dialog when it closes.
  void CheckConsent();
  int GetGDPRConsent() const { return ReadStoredConsent(); }
  void SetGDPRConsent(int value);
  static void RemoveGDPRConsent();
  // The stored answer, 0 when there is none (readable before the controller exists).
  static int ReadStoredConsent();
  void OpenPrivacyPolicyPage();
  void AttRequestSuccess(const std::string& value);
  void ShowIfNeedAppTrackingTransparency(bool skipAwaitingConsent);
  // The player asks to see the question again (the options dialog): the dialog opens
  // whatever the country, and the earlier answer stands until a new one is given.
  void ShowDialogAgain();

  bool CheckNeedShowGDPRDialog() const;
  // Whether the device country (any case) is one of the listed ones; an empty or unreadable
  // country is not.
  static bool CheckCountryInListGDRP();
  static bool IsListedCountry(const std::string& countryCode);
  static float ParseDeviceVersion(const std::string& systemVersion);
  static float GetVersionIOS() { return 0; }
  // "Horizontal" on a screen wider than high, else "Vertical".
  static std::string GetOrientationScreen();

  static void Log(const std::string& message);
  static void Assert(const std::string& message);

 private:
  void ShowIfNeedGDPRialog();
  // Builds the dialog; false when the template cannot be built.
  bool OpenDialog();

  bool m_isAwaitingConsent = false;
  std::unique_ptr<UserConsentTexts> m_texts;
};
