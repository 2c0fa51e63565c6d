// UTF-8 by code point: decoding and encoding, counting and cutting, repair, case mapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

// A stray byte, a cut-off sequence, an overlong form and a surrogate: one U+FFFD per byte.
constexpr const char* kBroken = "ok \xFF end \xD0 \xC0\xAF \xED\xA0\x80 Ж";
constexpr const char* kRepaired =
    "ok \xEF\xBF\xBD end \xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD "
    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD Ж";

TEST(Utf8Test, DecodeEncodeAndLetters) {
  EXPECT_EQ(utf8::Decode("кОт ё"), U"кОт ё");
  EXPECT_EQ(utf8::Decode("a\xFF"
                         "b"),
            U"a\uFFFDb");
  EXPECT_EQ(utf8::Encode(U"ЁЖz"), "ЁЖz");
  EXPECT_EQ(utf8::Encode(char32_t{0x110000}), "\xEF\xBF\xBD") << "past the last code point";
  EXPECT_EQ(utf8::Letters("ёж"), (std::vector<std::string>{"ё", "ж"}));
  EXPECT_EQ(utf8::Decode(utf8::Encode(utf8::Decode(kBroken))), utf8::Decode(kBroken));
}

TEST(Utf8Test, InvalidBytesCountAsOneCodePointEach) {
  struct Case {
    const char* text;
    std::size_t length;
    bool valid;
  };
  const Case cases[] = {{"", 0, true}, {"кот", 3, true}, {"a😀b", 3, true}, {"\xD0", 1, false}, {kBroken, 19, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8::Length(c.text), c.length);
    EXPECT_EQ(utf8::Decode(c.text).size(), c.length);
    EXPECT_EQ(utf8::IsValid(c.text), c.valid);
  }
}

// The check steps over ASCII eight bytes at a time: a letter or a bad byte anywhere around
// such a step, or cut off at the end, is judged as the decoder judges it.
TEST(Utf8Test, ValidityDoesNotDependOnWhereInTheTextALetterStands) {
  struct Piece {
    const char* bytes;
    bool valid;
  };
  const Piece pieces[] = {{"Ж", true},
                          {"€", true},
                          {"😀", true},
                          {"\xFF", false},
                          {"\xD0", false},
                          {"\xE2\x82", false},
                          {"\xC0\xAF", false},
                          {"\xED\xA0\x80", false},
                          {"\xF4\x90\x80\x80", false}};
  for (const Piece& piece : pieces) {
    for (std::size_t before = 0; before < 18; ++before) {
      for (std::size_t after : {0, 1, 9}) {
        const std::string text = std::string(before, 'a') + piece.bytes + std::string(after, '\n');
        EXPECT_EQ(utf8::IsValid(text), piece.valid) << before << " + " << piece.bytes << " + " << after;
      }
    }
  }
}

// Random texts of the bytes where validity turns: the check agrees with decoding letter by
// letter (a text is valid when repairing it changes nothing).
TEST(Utf8Test, ValidityAgreesWithDecodingLetterByLetter) {
  const unsigned char bytes[] = {'a',  '\n', 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xD0,
                                 0xD1, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::mt19937 random(7);
  std::size_t valid = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const std::size_t length = random() % 40;
    // Mostly well-formed Cyrillic and ASCII, so that long valid runs occur too.
    while (text.size() < length) {
      if (random() % 4 != 0)
        text += random() % 2 ? "ж" : "k";
      else
        text += static_cast<char>(bytes[random() % sizeof bytes]);
    }
    const bool expected = utf8::ReplaceInvalid(text) == text;
    valid += expected;
    ASSERT_EQ(utf8::IsValid(text), expected) << testing::PrintToString(text);
  }
  EXPECT_GT(valid, 1000u);
}

TEST(Utf8Test, ReplaceInvalidRepairsAndTellsWhetherItDid) {
  bool replaced = false;
  EXPECT_EQ(utf8::ReplaceInvalid(kBroken, &replaced), kRepaired);
  EXPECT_TRUE(replaced);
  replaced = true;
  EXPECT_EQ(utf8::ReplaceInvalid("кот КОТ", &replaced), "кот КОТ");
  EXPECT_FALSE(replaced);
  EXPECT_TRUE(utf8::IsValid(utf8::ReplaceInvalid(kBroken)));
}

TEST(Utf8Test, CuttingKeepsWholeCodePoints) {
  EXPECT_EQ(utf8::FirstCodePoints("привет", 3), "при");
  EXPECT_EQ(utf8::FirstCodePoints("при", 10), "при");
  EXPECT_EQ(utf8::FirstCodePoints("при", 0), "");
  std::string text = "ка😀";
  utf8::RemoveLastCodePoint(text);
  EXPECT_EQ(text, "ка");
  text.clear();
  utf8::RemoveLastCodePoint(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(utf8::WithoutControlCharacters("a\tб\nв\r\x7F"
                                           "г"),
            "aбвг");
  EXPECT_EQ(utf8::WithoutControlCharacters("a\xFF"), "a\xFF") << "invalid bytes are left to the repair";
}

TEST(Utf8Test, CaseMappingCoversCyrillic) {
  EXPECT_EQ(utf8::ToUpper("кот ёж abc"), "КОТ ЁЖ ABC");
  EXPECT_EQ(utf8::ToLower("Кошка ЁЖ ABC"), "кошка ёж abc");
}

TEST(Utf8Test, LettersOfAnyScriptAreLetters) {
  for (char32_t c : std::u32string_view(U"aZёЖß")) EXPECT_TRUE(utf8::IsLetter(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'1', U' ', U'-', U'\n', U'\uFFFD', char32_t{0x110000}})
    EXPECT_FALSE(utf8::IsLetter(c)) << static_cast<std::uint32_t>(c);
}

}  // namespace
