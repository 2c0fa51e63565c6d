/*
 * Copies a text for drawing, upper-casing it when caps is set.
 */
#include "platform/text/TextStyle.h"

#include "platform/text/Utf8.h"

namespace engine {

std::string ShownText(std::string_view text, const TextStyle& style) {
  return style.caps ? utf8::ToUpper(text) : std::string(text);
}

}  // namespace engine
