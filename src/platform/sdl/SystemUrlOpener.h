#pragma once
// Opens web pages in the user's browser; only addresses that IsOpenableWebUrl accepts.
#include <string>
#include "platform/services/Services.h"
#include "platform/services/WebUrl.h"

namespace engine {

// Hands the address to SDL_OpenURL, which starts the desktop's opener directly (no shell).
class SystemUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace engine
