#pragma once
// Splitting records into fields and reading whole numbers from them, the same way for every
// text format of the game (level files, saved progress, the profile, the level check).
#include <optional>
#include <string_view>
#include <vector>

namespace engine::text {

// Every piece between separators, empty pieces kept ("a;;b;" gives a, "", b, "").
std::vector<std::string_view> Split(std::string_view text, char separator);

// A decimal 32-bit integer with an optional sign and white space around it; nothing when the
// text is not one (other characters, no digits, out of range).
std::optional<int> ParseInt32(std::string_view text);

// The same, but a whole number of any size is read: one beyond the 32-bit range gives the
// nearest 32-bit value and sets outOfRange (false otherwise).
std::optional<int> ParseInt32Saturating(std::string_view text, bool& outOfRange);

}  // namespace engine::text
