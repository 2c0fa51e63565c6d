/*
 * Lets an address through to SDL only after the web-address check; a refusal and an SDL failure
 * both return false.
 */
#include "platform/services/SystemUrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

bool SystemUrlOpener::Open(const std::string& url) {
  if (!IsOpenableWebUrl(url)) {
    LogRefusedUrl(url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogError("url: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  Log("url: opened " + url);
  return true;
}

}  // namespace engine
