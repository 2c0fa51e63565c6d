#pragma once
// The browser build's C++ library (emscripten 3.1.6, libc++ 14) has std::from_chars and
// std::to_chars for integers only. This gives it the float and double forms the sources use,
// over strtod and snprintf (whose locale is always "C" in the browser): from_chars with its
// rules (no leading space or '+', no hexadecimal without chars_format::hex, the value
// untouched on failure), and to_chars' shortest digits that read back as the same value, in
// fixed notation. The build includes it before every source file (cmake/Web.cmake); the
// desktop never sees it.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace lumbrix_web {

template <typename T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value, std::chars_format format) {
  const char* start = first;
  if (start != last && *start == '-') ++start;
  const bool hexadecimal = last - start >= 2 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X');
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r') || hexadecimal)
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  if (format == std::chars_format::fixed) text = text.substr(0, text.find_first_of("eE"));
  if (format == std::chars_format::hex) text = (text[0] == '-' ? "-0x" + text.substr(1) : "0x" + text);
  errno = 0;
  char* stop = nullptr;
  const long double parsed = std::strtold(text.c_str(), &stop);
  const std::size_t used = static_cast<std::size_t>(stop - text.c_str()) - (format == std::chars_format::hex ? 2u : 0u);
  if (stop == text.c_str()) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {first + used, std::errc{}};
}

// The shortest round-tripping digits, written in fixed notation.
template <typename T>
std::to_chars_result FixedToChars(char* first, char* last, T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  int digits = 1;
  char scientific[64];
  for (; digits < kMaxDigits; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(scientific, nullptr))
                                              : static_cast<T>(std::strtod(scientific, nullptr));
    if (back == value) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const char* exponent = std::strchr(scientific, 'e');
  const int power = exponent ? std::atoi(exponent + 1) : 0;
  const int decimals = digits - 1 - power > 0 ? digits - 1 - power : 0;
  char fixed[400];
  const int length = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, fixed, static_cast<std::size_t>(length));
  return {first + length, std::errc{}};
}

}  // namespace lumbrix_web

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  return lumbrix_web::FloatFromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  return lumbrix_web::FloatFromChars(first, last, value, format);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format != chars_format::fixed) return {last, errc::not_supported};
  return lumbrix_web::FixedToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  if (format != chars_format::fixed) return {last, errc::not_supported};
  return lumbrix_web::FixedToChars(first, last, value);
}

}  // namespace std
