// Reading the device locale, its overrides, and which addresses may be opened.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/sdl/SystemLocale.h"
#include "platform/sdl/SystemUrlOpener.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

TEST(LocaleTest, ParsesLocaleNames) {
  struct Case {
    const char* name;
    const char* language;
    const char* country;
  };
  // The language is lowered and the country raised. What follows "." or "@" is dropped, a
  // four-letter script such as Hant is passed over to reach the country, and a numeric region such
  // as 419 leaves the country empty. C, POSIX and names that do not start with a language give two
  // empty strings.
  const Case cases[] = {
      {"ru_RU.UTF-8", "ru", "RU"},
      {"uk_UA", "uk", "UA"},
      {"en_US", "en", "US"},
      {"C", "", ""},
      {"", "", ""},
      {"POSIX", "", ""},
      {"C.UTF-8", "", ""},
      {"de-at", "de", "AT"},
      {"sr_RS@latin", "sr", "RS"},
      {"zh_Hant_TW", "zh", "TW"},
      {"pt", "pt", ""},
      {"es-419", "es", ""},
      {"EN_gb.ISO-8859-1", "en", "GB"},
      {"1_2", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LocaleName parsed = ParseLocaleName(c.name);
    EXPECT_EQ(parsed.language, c.language);
    EXPECT_EQ(parsed.country, c.country);
  }
}

TEST(LocaleTest, EnvironmentDecidesWithoutSdlAndOverridesWin) {
  std::map<std::string, std::string> environment{{"LANG", "uk_UA.UTF-8"}};
  // Holds the map by reference, so later changes to it reach the locale objects already built; []
  // gives an empty string for a variable that is not set.
  auto reader = [&](const char* variable) { return environment[variable]; };
  SystemLocale fromLang(reader, false);
  EXPECT_EQ(fromLang.SystemLanguage(), "uk");
  EXPECT_EQ(fromLang.CountryCode(), "UA");

  // The same object now answers differently: the variables are read on each call and not stored.
  environment["LC_ALL"] = "fr_FR.UTF-8";  // LC_ALL comes before LANG
  EXPECT_EQ(fromLang.SystemLanguage(), "fr");
  EXPECT_EQ(fromLang.CountryCode(), "FR");

  environment = {{"LANG", "C"}};
  EXPECT_EQ(fromLang.SystemLanguage(), "en") << "no language: English";
  EXPECT_EQ(fromLang.CountryCode(), "");

  environment = {{"LANG", "ru_RU.UTF-8"}};
  OverrideLocale both(std::make_unique<SystemLocale>(reader, false), "en", "DE");
  EXPECT_EQ(both.SystemLanguage(), "en");
  EXPECT_EQ(both.CountryCode(), "DE");
  // Empty overrides fall through to the wrapped locale, whereas "en" and "DE" above hide it.
  OverrideLocale none(std::make_unique<SystemLocale>(reader, false), "", "");
  EXPECT_EQ(none.SystemLanguage(), "ru");
  EXPECT_EQ(none.CountryCode(), "RU");
}

TEST(UrlOpenerTest, OpensOnlyWellFormedWebAddresses) {
  // The scheme may be in capitals, and the host may carry a numeric port or end in a single dot.
  const char* accepted[] = {
      "https://play.google.com/store/apps/details?id=com.orvelcraft.lumbrix",
      "http://example.com",
      "HTTPS://Example.COM:8443/a/b#top",
      "https://www.amazon.com/gp/mas/dl/android?p=com.orvelcraft.lumbrix&x=%20",
      "https://example.com./",
  };
  // Beyond other schemes, these fail on the host (empty, an underscore, an empty label, letters
  // outside ASCII), on a user name before it, on a port that is not a number, or on a space, quote
  // or control character in the address.
  const char* refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http://a b",
      "https://",
      "http:///path",
      "https://:80/",
      "market://details?id=x",
      "ftp://example.com",
      "https://exa_mple.com",
      "https://user@evil.example/",
      "https://example.com:port/",
      "https://example..com",
      "https://example.com/\npath",
      "https://example.com/\"quote",
      " https://example.com",
      "https://пример.рф",
      "",
  };
  CapturedLog log;
  RecordingUrlOpener opener;
  for (const char* url : accepted) EXPECT_TRUE(opener.Open(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(opener.Open(url)) << url;
  // The two counts together show that each address landed in one list and in the right one.
  EXPECT_EQ(opener.m_opened.size(), std::size(accepted));
  EXPECT_EQ(opener.m_refused.size(), std::size(refused));
  EXPECT_TRUE(log.lines.Contains("refused to open 'javascript:alert(1)'"));
  // The newline has to show up in the log as the four characters \x0a.
  EXPECT_TRUE(log.lines.Contains("https://example.com/\\x0apath")) << "a control byte never breaks the log line";
}

}  // namespace
