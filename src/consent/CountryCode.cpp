/*
 * Takes the country code of the running engine's locale and lowers it byte by byte, giving ""
 * without an engine.
 */
#include "consent/CountryCode.h"

#include <cctype>

#include "platform/engine/Engine.h"

std::string СountryCode::GetCountryForAndroid() {
  engine::Engine* engine = engine::Engine::Current();
  std::string code = engine ? engine->Locale().CountryCode() : "";
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}
