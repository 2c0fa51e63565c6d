// Parsing and formatting of stored decimal numbers, the same on every device.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "shared/NumberFormat.h"

namespace {

const NumberCulture kEnGB = NumberCulture::EnGB();
// The arguments after the name are the decimal sign and then the group sign, the reverse of en-GB:
// "1.234,5" reads as 1234.5.
const NumberCulture kCommaDecimal{"de-DE", ',', '.'};

// `value` is compared only when `ok` is true; the 0 in the failing rows is a filler.
struct ParseCase {
  const char* text;
  bool ok;
  double value;
};

// The quotes make the empty and the blank-only texts visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Group signs may stand anywhere after the first digit and before the point, whatever the group
// size: "1,2,,3.25" drops three commas and gives 123.25. White space may come before a trailing
// sign but not after a leading one, so "1.5 -" parses and "- 1" does not.
const ParseCase kStandardCases[] = {
    {"1.5", true, 1.5},
    {" -1,234.5 ", true, -1234.5},
    {"1.5-", true, -1.5},
    {"1.5 -", true, -1.5},
    {"+2", true, 2},
    {"\t2\r\n", true, 2},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"1,5", true, 15},  // the comma groups digits in en-GB
    {"1,2,,3.25", true, 123.25},
    {"0.0042", true, 0.0042},
    {"-0", true, -0.0},
    {"abc", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {",5", false, 0},     // groups only after a digit
    {"1.2,5", false, 0},  // and only before the point
    {"1.2.3", false, 0},
    {"-1.5-", false, 0},  // one sign only
    {"- 1", false, 0},
    {"1e5", false, 0},  // no exponent
    {"1 000", false, 0},
    {"0x10", false, 0},
    {"1.5x", false, 0},
    {"١٢", false, 0},  // only ASCII digits
};

class StandardNumberStyle : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StandardNumberStyle, ParsesUnderEnGB) {
  const ParseCase& c = GetParam();
  // No row has the value 42, so a failed parse that wrote anything, even 0, would show.
  double asDouble = 42;
  EXPECT_EQ(TryParseDouble(c.text, NumberStyles::Number(), kEnGB, asDouble), c.ok);
  float asFloat = 42;
  EXPECT_EQ(TryParseFloat(c.text, NumberStyles::Number(), kEnGB, asFloat), c.ok);
  if (c.ok) {
    EXPECT_EQ(asDouble, c.value);
    // -0.0 equals 0.0 in a comparison, so only the sign bit can tell whether "-0" kept its minus.
    EXPECT_EQ(std::signbit(asDouble), std::signbit(c.value));
    EXPECT_EQ(asFloat, static_cast<float>(c.value)) << "rounded once, straight to float";
  } else {
    EXPECT_EQ(asDouble, 42) << "a failed parse leaves the output alone";
    EXPECT_EQ(asFloat, 42);
  }
}

INSTANTIATE_TEST_SUITE_P(, StandardNumberStyle, ::testing::ValuesIn(kStandardCases));

TEST(NumberFormat, EachStyleFlagTurnsItsPartOff) {
  struct FlagCase {
    const char* text;
    // A pointer to member, so that one loop can switch off a different flag for each row.
    bool NumberStyles::*flag;
  };
  const FlagCase cases[] = {
      {" 1", &NumberStyles::allowLeadingWhite},  {"1 ", &NumberStyles::allowTrailingWhite},
      {"-1", &NumberStyles::allowLeadingSign},   {"1-", &NumberStyles::allowTrailingSign},
      {"1.5", &NumberStyles::allowDecimalPoint}, {"1,000", &NumberStyles::allowThousands},
  };
  for (const FlagCase& c : cases) {
    double value = 0;
    // A fresh style for each row keeps the other flags on. The text must parse first, so that the
    // later failure can come only from the one flag turned off.
    NumberStyles style = NumberStyles::Number();
    EXPECT_TRUE(TryParseDouble(c.text, style, kEnGB, value)) << c.text;
    style.*c.flag = false;
    EXPECT_FALSE(TryParseDouble(c.text, style, kEnGB, value)) << c.text;
  }
}

TEST(NumberFormat, TheCultureChoosesThePointAndTheGroups) {
  double value = 0;
  ASSERT_TRUE(TryParseDouble("1.234,5", NumberStyles::Number(), kCommaDecimal, value));
  EXPECT_EQ(value, 1234.5);
  // The same text gives 15 under en-GB, where the comma is the group sign.
  ASSERT_TRUE(TryParseDouble("1,5", NumberStyles::Number(), kCommaDecimal, value));
  EXPECT_EQ(value, 1.5);
  // Formatting uses the culture's decimal sign but writes no group signs.
  EXPECT_EQ(FormatDouble(-1234.5, kCommaDecimal), "-1234,5");
}

TEST(NumberFormat, OutOfRangeIsNotANumber) {
  // 400 nines exceed the largest double, about 1.8e308. The 1 with 40 zeros below exceeds the
  // largest float, about 3.4e38, yet fits a double, so each parser has to apply the range of its
  // own type.
  const std::string huge(400, '9');
  double asDouble = 1;
  float asFloat = 1;
  EXPECT_FALSE(TryParseDouble(huge, NumberStyles::Number(), kEnGB, asDouble));
  EXPECT_FALSE(TryParseFloat("1" + std::string(40, '0'), NumberStyles::Number(), kEnGB, asFloat));
  EXPECT_TRUE(TryParseDouble("1" + std::string(40, '0'), NumberStyles::Number(), kEnGB, asDouble));
  EXPECT_EQ(asDouble, 1e40);
}

TEST(NumberFormat, FormatGivesTheShortestTextThatReadsBack) {
  struct FormatCase {
    double value;
    const char* text;
  };
  // Large and small values are written out in full, since the parser refuses exponents: 1e20
  // becomes 21 digits, and text such as "1e-7" could not be read back.
  const FormatCase cases[] = {{1.5, "1.5"},
                              {0.1, "0.1"},
                              {-1234.5, "-1234.5"},
                              {0.0042, "0.0042"},
                              {3, "3"},
                              {0, "0"},
                              {1e20, "100000000000000000000"},
                              {1e-7, "0.0000001"}};
  for (const FormatCase& c : cases) EXPECT_EQ(FormatDouble(c.value, kEnGB), c.text);

  // The two limits give the longest texts: the largest double has 309 digits before the point, and
  // the smallest positive one has 323 zeros after it before its first digit. The widened 0.0042f
  // differs from the double 0.0042 and needs more digits.
  for (double value : {1.0 / 3.0, 2.0 / 3.0 * 1e-5, 123456.789e10, static_cast<double>(0.0042f),
                       std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
    double back = 0;
    ASSERT_TRUE(TryParseDouble(FormatDouble(value, kEnGB), NumberStyles::Number(), kEnGB, back)) << value;
    EXPECT_EQ(back, value);
  }
}

TEST(NumberFormat, NonFiniteValuesAreLoggedAndWrittenAsZero) {
  engine::MemoryLogSink log;
  // The sink is a local object, so the previous one must be put back before this test returns, or
  // the logger would keep a dangling pointer. The checks in between are EXPECTs, which do not
  // leave early.
  engine::ILogSink* previous = engine::SetLogSink(&log);
  EXPECT_EQ(FormatDouble(std::numeric_limits<double>::infinity(), kEnGB), "0");
  EXPECT_EQ(FormatDouble(std::nan(""), kEnGB), "0");
  engine::SetLogSink(previous);
  EXPECT_EQ(log.entries.size(), 2u);
}

// A device whose C library writes decimals with a comma still reads the stored "1.5".
TEST(NumberFormat, TheCLocaleDoesNotMatter) {
  // Copied into a string because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* installed = nullptr;
  for (const char* name : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "ru_RU.utf8"})
    if ((installed = std::setlocale(LC_ALL, name))) break;
  // A setlocale call that fails leaves the locale unchanged, so there is nothing to restore before
  // skipping.
  if (!installed) GTEST_SKIP() << "no comma-decimal C locale is installed";

  double value = 0;
  const bool ok = TryParseDouble("1.5", NumberStyles::Number(), kEnGB, value);
  const std::string text = FormatDouble(1234.5, kEnGB);
  // Restored before any check runs, so neither a failure message nor a later test works under the
  // borrowed locale.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(text, "1234.5");
}

}  // namespace
