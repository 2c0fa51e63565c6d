#pragma once
// Opens web pages in the user's browser. Only http and https addresses with a well-formed
// host are opened; anything else (file:, javascript:, custom schemes, spaces, control
// characters) is refused with a log line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Services.h"

namespace engine {

// http:// or https://, a host of letters, digits, '-' and '.' (no empty label), an optional
// :port, then only printable ASCII URL characters.
bool IsOpenableWebUrl(std::string_view url);
// The warning logged for an address that is not opened (printable characters only).
void LogRefusedUrl(std::string_view url);

// Hands the address to SDL_OpenURL, which starts the desktop's opener directly (no shell).
class SystemUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Remembers what would have been opened (tests, headless runs).
class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> m_opened;
  std::vector<std::string> m_refused;
};

}  // namespace engine
