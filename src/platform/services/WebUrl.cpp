// Which addresses may be opened, and the opener that only records them.
#include "platform/services/SystemUrlOpener.h"

#include <cctype>

#include "platform/core/Log.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  std::size_t labelLength = 0;
  for (char c : host) {
    if (c == '.') {
      if (labelLength == 0) return false;
      labelLength = 0;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
      if (++labelLength > 63) return false;
    } else {
      return false;
    }
  }
  return true;  // a trailing dot ("example.com.") is a valid absolute name
}

bool IsPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// RFC 3986 unreserved, reserved and '%' characters.
bool IsUrlCharacter(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// The address as it may be logged: one line, control bytes shown as \xNN.
std::string Printable(std::string_view url) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char c : url.substr(0, 200)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void LogRefusedUrl(std::string_view url) { LogWarning("url: refused to open '" + Printable(url) + "'"); }

bool IsOpenableWebUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  for (char c : url)
    if (!IsUrlCharacter(c)) return false;
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;  // no user part: it hides the real host
  const std::size_t colon = authority.find(':');
  if (colon != std::string_view::npos && !IsPort(authority.substr(colon + 1))) return false;
  return IsHostName(authority.substr(0, colon));
}

bool RecordingUrlOpener::Open(const std::string& url) {
  if (!IsOpenableWebUrl(url)) {
    LogRefusedUrl(url);
    m_refused.push_back(url);
    return false;
  }
  m_opened.push_back(url);
  return true;
}

}  // namespace engine
