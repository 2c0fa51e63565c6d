#pragma once
// The device's country, as the consent check needs it.
#include <string>

// (The first letter of the name is a Cyrillic С, as the game has always spelled it.)
class СountryCode {
 public:
  static std::string GetCountry() { return GetCountryForAndroid(); }
  // The default locale's country code in lower case; "" when the locale gives none.
  static std::string GetCountryForAndroid();
  static std::string GetCountryForIos() { return ""; }
};
