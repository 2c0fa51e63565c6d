/*
 * Cuts text into views of the caller's buffer, dropping a '\r' before each '\n'. Empty text gives
 * one empty line, and "a\n" gives "a" and "".
 */
#include "platform/text/TextLines.h"

namespace engine {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
}

}  // namespace engine
