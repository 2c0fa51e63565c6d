#pragma once
// The consent dialog's own small text table, in English or Russian, read from
// "UserConsent/Localizations/user_consent_" + the language's English name.
#include <cstdint>
#include <map>
#include <string>

class UserConsentTexts {
 public:
  enum class Language { English, Russian };

  // Takes the device language (English unless it is Russian) and reads its texts.
  UserConsentTexts();
  // Reads the texts of a language from the resources (tests pick it).
  explicit UserConsentTexts(Language language);

  // The text of an id; "" (logged) when the table lacks it.
  std::string GetText(int textId) const;
  Language GetLanguage() const { return _language; }

  // The parse rules of a texts file, over the table.
  void ParseText(const std::string& content);

  static std::string ResourcePathOf(Language language);
  static void Log(const std::string& message);
  static void Assert(const std::string& message);

 private:
  void Load();

  Language _language = Language::English;
  std::map<std::int32_t, std::string> _lines;
};
