#pragma once
// Reading the attributes that scene and template files store for objects and components.
// Every reader leaves the value as it is when the attribute is absent, and also when its
// text is malformed (then it logs a warning naming the attribute), so a bad file never
// breaks an object: it keeps the defaults the code gives it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace pugi {
class xml_node;
}

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nothing for any other text.
std::optional<Color> ParseColor(std::string_view text);
// "true"/"false", "yes"/"no", "1"/"0"; nothing for any other text.
std::optional<bool> ParseBool(std::string_view text);

void ReadFloat(const pugi::xml_node& node, const char* name, float& value);
void ReadInt(const pugi::xml_node& node, const char* name, int& value);
void ReadBool(const pugi::xml_node& node, const char* name, bool& value);
void ReadColor(const pugi::xml_node& node, const char* name, Color& value);
void ReadString(const pugi::xml_node& node, const char* name, std::string& value);

}  // namespace engine
