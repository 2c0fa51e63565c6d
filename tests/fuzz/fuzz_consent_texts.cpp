// The consent dialog's text table, read from the text resource of each language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "consent/UserConsentTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto language : {UserConsentTexts::Language::English, UserConsentTexts::Language::Russian}) {
    FuzzEngine fuzz;
    fuzz.Resources().Put(UserConsentTexts::ResourcePathOf(language), text);
    const UserConsentTexts texts(language);
    for (int id = -1; id < 16; ++id) texts.GetText(id);
  }
  return 0;
}
