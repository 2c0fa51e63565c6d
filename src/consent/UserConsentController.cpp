/*
 * Runs the consent question from start-up to a stored answer. Init and CheckConsent clear the
 * waiting flag and then test the stored value, the debug switch and the device country; if the
 * question is due, OpenDialog builds the dialog and raises the flag again. The answer lives in the
 * preferences, not in the object, so the static readers work without a controller. Init must run
 * before the text table or Instance can be used, and ShowDialogAgain calls it when needed.
 */
#include "consent/UserConsentController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "consent/CountryCode.h"
#include "consent/GDPRDialog.h"
#include "consent/UserConsentTexts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/StoredAttributes.h"

using engine::Engine;

// The key under which answers are saved on devices: with any other spelling, earlier answers would
// read as 0 and players would be asked again.
const char* const UserConsentController::_gdrpPP = "gdrp_consent";
UserConsentController* UserConsentController::Instance = nullptr;

namespace {

// Codes must be lower case here, because IsListedCountry lowers its input before comparing.
constexpr std::array<const char*, 26> kListedCountries = {"at", "be", "bg", "hr", "cy", "cz", "dk", "ee", "fi",
                                                          "fr", "de", "gr", "hu", "ie", "it", "lv", "lt", "lu",
                                                          "mt", "nl", "pl", "ro", "sk", "si", "es", "gb"};

// The dialog's panel with a margin, in the units of its portrait and landscape templates.
constexpr engine::Vec2 kPortraitFrame{1080, 1640};
constexpr engine::Vec2 kLandscapeFrame{1620, 1000};
constexpr float kBackMargin = 100;

}  // namespace

UserConsentController::UserConsentController() = default;

UserConsentController::~UserConsentController() {
  // Only the registered controller clears the pointer, so destroying an older one leaves a newer
  // one reachable.
  if (Instance == this) Instance = nullptr;
}

void UserConsentController::LoadStored(const pugi::xml_node& node) {
  engine::ReadString(node, "dialog_layer", m_dialogLayerName);
  engine::ReadBool(node, "debug_mode", _debugMode);
  engine::ReadBool(node, "check_gdpr", _checkGDPR);
}

void UserConsentController::Awake() {
  // Kept across scene changes; the game has one scene.
  if (!m_dialogLayerName.empty()) _dialogLayer = Engine::Get().GetScene().Find(m_dialogLayerName);
}

void UserConsentController::Init() {
  m_texts = std::make_unique<UserConsentTexts>();
  Instance = this;
  _inited = true;
  // Debug mode forgets the stored answer at each Init, so the question can be seen on every start.
  if (_debugMode) SetGDPRConsent(kNotAsked);
  m_isAwaitingConsent = false;
  ShowIfNeedGDPRialog();
  ShowIfNeedAppTrackingTransparency(false);
}

void UserConsentController::CheckConsent() {
  // Cleared first, since ShowIfNeedGDPRialog does nothing while an answer is awaited. If the
  // stored value is still kNotAsked or kAsked at this point, the dialog can open again.
  m_isAwaitingConsent = false;
  ShowIfNeedGDPRialog();
  ShowIfNeedAppTrackingTransparency(false);
}

void UserConsentController::ShowIfNeedGDPRialog() {
  if (!_checkGDPR || m_isAwaitingConsent || !CheckNeedShowGDPRDialog()) return;
  // kAsked is written here and not in OpenDialog, so that ShowDialogAgain leaves an earlier
  // kAgreed or kRejected in place.
  if (OpenDialog()) SetGDPRConsent(kAsked);
}

void UserConsentController::ShowDialogAgain() {
  if (!_inited) Init();
  // Init may just have opened the dialog itself; this test keeps a second one from being built
  // over it.
  if (m_isAwaitingConsent) return;
  OpenDialog();
}

bool UserConsentController::OpenDialog() {
  Engine& engine = Engine::Get();
  // The orientation word completes the template name, for example
  // "UserConsent/Prefabs/Dialogs/GDPRVertical".
  const std::string path = "UserConsent/Prefabs/Dialogs/GDPR" + GetOrientationScreen();
  engine::SceneObject* object = engine.Templates().Instantiate(path, _dialogLayer.Get());
  GDPRDialog* dialog = object ? object->GetComponent<GDPRDialog>() : nullptr;
  if (!dialog) {
    // Without the dialog there is nobody to answer: counted as not asked.
    Assert("the consent dialog " + path + " cannot be built");
    // The object may exist without its GDPRDialog component, and would otherwise stay in the scene
    // with nothing to close it.
    if (object) engine.GetScene().Destroy(object);
    return false;
  }
  // The dark back covers the whole window; the content fits the game area whole.
  const engine::Vec2 view = engine::ViewSize(engine.MainCamera(), engine.GetScreen());
  // Only ever enlarges the template's own size. A view of 1080 by 1920 needs at least 1280 by
  // 2120, which is 100 units beyond each edge.
  object->rectSize = {std::max(object->rectSize.x, view.x + 2 * kBackMargin),
                      std::max(object->rectSize.y, view.y + 2 * kBackMargin)};
  const bool portrait = GetOrientationScreen() == "Vertical";
  const engine::Vec2 frame = portrait ? kPortraitFrame : kLandscapeFrame;
  const float s = engine::FitToStage(engine.MainCamera(), engine.GetScreen(), frame.x, frame.y);
  if (engine::SceneObject* content = object->FindChild("android_tab")) content->localScale = {s, s, 1};
  // Raised before the dialog starts, so IsAwaitingConsent already answers true while its Init
  // runs.
  m_isAwaitingConsent = true;
  dialog->Init(*this);
  return true;
}

bool UserConsentController::CheckNeedShowGDPRDialog() const {
  const int stored = GetGDPRConsent();
  // kAsked counts as unanswered: a dialog that was shown but never answered comes back at the next
  // check.
  const bool unanswered = stored == kNotAsked || stored == kAsked;
  // Debug mode skips the country test, so the dialog can be tried on a device from anywhere.
  if (_debugMode && unanswered) return true;
  return unanswered && CheckCountryInListGDRP();
}

bool UserConsentController::IsListedCountry(const std::string& countryCode) {
  std::string code = countryCode;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold for non-ASCII bytes.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(kListedCountries.begin(), kListedCountries.end(), code) != kListedCountries.end();
}

bool UserConsentController::CheckCountryInListGDRP() {
  const std::string country = СountryCode::GetCountryForAndroid();
  if (country.empty()) Log("the device tells no country: counted as not listed");
  return IsListedCountry(country);
}

int UserConsentController::ReadStoredConsent() {
  Engine* engine = Engine::Current();
  // Without a running engine the result is 0, the same as kNotAsked, so callers can't tell the two
  // apart.
  return engine ? engine->Preferences().GetInt(_gdrpPP, 0) : 0;
}

void UserConsentController::SetGDPRConsent(int value) {
  engine::IPreferences& prefs = Engine::Get().Preferences();
  prefs.SetInt(_gdrpPP, value);
  prefs.Flush();
}

void UserConsentController::RemoveGDPRConsent() {
  engine::IPreferences& prefs = Engine::Get().Preferences();
  // Stores 0 instead of deleting the key; both read back as kNotAsked. An open dialog and the
  // waiting flag are not touched.
  prefs.SetInt(_gdrpPP, kNotAsked);
  prefs.Flush();
}

void UserConsentController::OpenPrivacyPolicyPage() {
  if (m_privacyPolicyUrl.empty()) {
    Assert("no privacy-policy page is set");
    return;
  }
  Engine::Get().UrlOpener().Open(m_privacyPolicyUrl);
}

void UserConsentController::AttRequestSuccess(const std::string& /*value*/) {
  // Outside the listed countries nothing is stored and m_onConsentComplete is not called, so a
  // caller can't rely on the callback to go on.
  if (!CheckCountryInListGDRP()) return;
  SetGDPRConsent(kAgreed);
  Log("AttRequestSuccess");
  if (m_onConsentComplete) m_onConsentComplete();
}

void UserConsentController::ShowIfNeedAppTrackingTransparency(bool /*skipAwaitingConsent*/) {
  Log("ShowIfNeedAppTrackingTransparency 1");
}

std::string UserConsentController::GetOrientationScreen() {
  Engine* engine = Engine::Current();
  if (!engine) return "Vertical";
  // The shape of the game area: a landscape window around a portrait game asks in portrait.
  const engine::Vec2 stage = engine::StageSize(engine->MainCamera(), engine->GetScreen());
  // A square stage counts as "Vertical". OpenDialog uses this result both for the template name
  // and for the frame size, so the two must keep agreeing.
  return stage.x > stage.y ? "Horizontal" : "Vertical";
}

// Keeps the leading digits, turns the first other character into the decimal point and stops at
// the second: "17.4.1" gives "17.4" and "10_3_1" gives "10.3". Parts after the second number are
// dropped.
float UserConsentController::ParseDeviceVersion(const std::string& systemVersion) {
  Log("ParseDeviceVersion start " + systemVersion);
  std::string text;
  int nonDigits = 0;
  for (const char c : systemVersion) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      text += c;
    } else if (++nonDigits == 1) {
      text += '.';
    } else {
      break;
    }
  }
  Log("ParseDeviceVersion versionStr " + text);
  float version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  // The whole text must parse as a number, else the version is 0. "iOS 15" leaves just ".", which
  // is no number, so it gives 0.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    Log("ParseDeviceVersion version 0");
    return 0;
  }
  Log("ParseDeviceVersion version " + text);
  return version;
}

void UserConsentController::Log(const std::string& message) {
  engine::Log("<color=green>[UserConsentController]</color>=" + message);
}

void UserConsentController::Assert(const std::string& message) {
  engine::LogWarning("<color=red>[UserConsentController]</color>=" + message);
}
