#include "common/Check.h"

#include <algorithm>
#include <string_view>

#include "platform/base/Log.h"

bool myassert(bool assert, const std::string& txt, const char* file, int line) {
  if (assert) return true;
  // The path inside the repository: the build's absolute paths say nothing a reader needs.
  std::string_view path = file ? file : "";
  std::size_t from = 0;
  for (const std::string_view top : {"/src/", "/tests/", "/apps/", "/bench/"})
    if (const std::size_t at = path.rfind(top); at != std::string_view::npos) from = std::max(from, at + 1);
  path.remove_prefix(from);
  engine::LogWarning(std::string(path) + ":" + std::to_string(line) + ": " + txt);
  return false;
}
