/*
 * Works out a language and country by running the answers of several sources through one parser.
 * Detect() asks SDL first, then lets an environment variable fill only the halves still empty.
 * Nothing is cached: each public getter runs Detect() again and takes one half of its result.
 */
#include "platform/sdl/SystemLocale.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

bool AllLetters(std::string_view text) {
  for (char c : text)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Cased(std::string_view text, bool upper) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string ReadEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? value : "";
}

}  // namespace

LocaleName ParseLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier], or the BCP 47 form with '-'.
  name = name.substr(0, name.find_first_of(".@"));
  const std::size_t separator = name.find_first_of("_-");
  const std::string_view language = name.substr(0, separator);
  LocaleName result;
  // "C" (one letter) and "POSIX" (five) fail the length check and return with both halves empty.
  if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return result;
  result.language = Cased(language, false);
  if (separator == std::string_view::npos) return result;
  std::string_view rest = name.substr(separator + 1);
  // "zh_Hant_TW": skip a four-letter script part.
  const std::size_t next = rest.find_first_of("_-");
  // In "Hant_TW" the separator sits at 4, leaving "TW"; a lone "Hant" has none, stays whole and
  // fails the two-letter check below.
  if (next == 4) rest = rest.substr(next + 1);
  rest = rest.substr(0, rest.find_first_of("_-"));
  if (rest.size() == 2 && AllLetters(rest)) result.country = Cased(rest, true);
  return result;
}

SystemLocale::SystemLocale() : m_environment(ReadEnvironment), m_askSdl(true) {}

SystemLocale::SystemLocale(EnvironmentReader environment, bool askSdl)
    : m_environment(std::move(environment)), m_askSdl(askSdl) {}

LocaleName SystemLocale::Detect() const {
  LocaleName found;
  if (m_askSdl) {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      if (locales[0].language) {
        std::string name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
        found = ParseLocaleName(name);
      }
      // The list belongs to the caller, and its strings are already copied into name by now.
      SDL_free(locales);
    }
  }
  // The first POSIX variable that is set decides, as it does for the C library.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = m_environment(variable);
    // An empty variable counts as unset. One with a value ends the search even if it parses to
    // nothing: LC_ALL=C hides LANG=uk_UA.
    if (value.empty()) continue;
    const LocaleName fromEnvironment = ParseLocaleName(value);
    // The halves may come from different sources: "en" without a country from SDL and
    // LANG=uk_UA.UTF-8 give "en" and "UA".
    if (found.language.empty()) found.language = fromEnvironment.language;
    if (found.country.empty()) found.country = fromEnvironment.country;
    break;
  }
  return found;
}

std::string SystemLocale::SystemLanguage() {
  const std::string language = Detect().language;
  return language.empty() ? "en" : language;
}

std::string SystemLocale::CountryCode() { return Detect().country; }

}  // namespace engine
