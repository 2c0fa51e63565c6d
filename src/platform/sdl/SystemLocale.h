#pragma once
// The device's language and country: SDL's preferred locales first, then the POSIX locale
// variables (LC_ALL, LC_MESSAGES, LANG). An unknown language reads as "en".
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/Services.h"

namespace engine {

struct LocaleName {
  std::string language;  // lower case, "" when none ("C", "POSIX", empty)
  std::string country;   // upper case two letters, "" when none
};

// "uk_UA.UTF-8" -> {"uk", "UA"}; "en-US" -> {"en", "US"}; "sr_RS@latin" -> {"sr", "RS"}; "C" -> {}.
LocaleName ParseLocaleName(std::string_view name);

class SystemLocale final : public ILocale {
 public:
  using EnvironmentReader = std::function<std::string(const char* variable)>;
  // Reads the real environment and asks SDL; a test passes its own variables and no SDL.
  SystemLocale();
  SystemLocale(EnvironmentReader environment, bool askSdl);

  std::string SystemLanguage() override;
  std::string CountryCode() override;

 private:
  LocaleName Detect() const;
  EnvironmentReader m_environment;
  bool m_askSdl = true;
};

// The device's answers unless the command line gave --lang or --country.
class OverrideLocale final : public ILocale {
 public:
  OverrideLocale(std::unique_ptr<ILocale> device, std::string language, std::string country)
      : m_device(std::move(device)), m_language(std::move(language)), m_country(std::move(country)) {}
  std::string SystemLanguage() override { return m_language.empty() ? m_device->SystemLanguage() : m_language; }
  std::string CountryCode() override { return m_country.empty() ? m_device->CountryCode() : m_country; }

 private:
  std::unique_ptr<ILocale> m_device;
  std::string m_language, m_country;
};

}  // namespace engine
