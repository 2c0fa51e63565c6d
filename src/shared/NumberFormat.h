#pragma once
// Culture-independent parsing and formatting of the floating-point values the profile
// stores as text, so a device that writes decimals with a comma reads the same file.
#include <string>

struct NumberStyles {
  bool allowLeadingWhite = true;
  bool allowTrailingWhite = true;
  bool allowLeadingSign = true;
  bool allowTrailingSign = true;
  bool allowDecimalPoint = true;
  bool allowThousands = true;
  // The standard style for numbers: all of the above.
  static NumberStyles Number() { return {}; }
};

struct NumberCulture {
  std::string name;
  char decimalSeparator = '.';
  char groupSeparator = ',';
  static NumberCulture EnGB() { return {"en-GB", '.', ','}; }
};

// Parses text under the style and culture; false (and out untouched) when it is not a number.
bool TryParseDouble(const std::string& text, const NumberStyles& style, const NumberCulture& culture, double& out);
bool TryParseFloat(const std::string& text, const NumberStyles& style, const NumberCulture& culture, float& out);
// The shortest text that parses back to the same value, with the culture's decimal point.
std::string FormatDouble(double value, const NumberCulture& culture);
// The same at float precision: 0.0042f is written 0.0042.
std::string FormatFloat(float value, const NumberCulture& culture);

// "1234567" -> "1 234 567": a blank before every group of three counted from the end.
std::string SeparateDigitGroups(const std::string& inStr);
