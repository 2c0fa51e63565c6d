#pragma once
// Text drawn and measured line by line: lines are split at '\n'.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace engine
