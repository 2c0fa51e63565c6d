/*
 * Turns a typed level number into a file path and puts a level's text there; the steps are joined
 * by the empty path, which stands for a refused language or number and which the writer rejects.
 */
#include "editor/builder/LevelSaver.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "shared/CommonFunctions.h"

namespace fs = std::filesystem;

std::optional<int> LevelSaver::ParseLevelNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Capping the trimmed length first keeps the sum below from overflowing; leading zeros count, so
  // "0012" gives 12 but "00012" is refused.
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxLevelNumber) return std::nullopt;
  return value;
}

fs::path LevelSaver::LevelFilePath(const fs::path& resourcesDir, const std::string& lang, int level) {
  if (!CommonFunctions::myassert(lang == "ru" || lang == "en",
                                 "level files exist only for ru and en, not for \"" + lang + "\""))
    return {};
  if (!CommonFunctions::myassert(
          level >= 1 && level <= kMaxLevelNumber,
          "a level number must lie in 1.." + std::to_string(kMaxLevelNumber) + ", not " + std::to_string(level)))
    return {};
  char name[32];
  // Zero padding makes level 7 "level_0007.txt".
  std::snprintf(name, sizeof name, "level_%04d.txt", level);
  return resourcesDir / "Data" / ("crosswords_" + lang) / name;
}

bool LevelSaver::WriteFileReplacing(const fs::path& target, const std::string& text) {
  if (target.empty()) return false;
  const fs::path temporary = target.string() + ".saving";
  std::error_code error;
  // The result is not checked here: if the folder is still absent, opening the temporary file
  // fails below.
  fs::create_directories(target.parent_path(), error);
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      out << text;
      // Flushing pushes buffered text out before the stream state is read, so a full disk can show
      // up in written.
      out.flush();
      written = static_cast<bool>(out);
    }
  }
  if (written) {
    // The inner block has already closed the stream, so the rename acts on a closed file.
    fs::rename(temporary, target, error);
    if (!error) return true;
    engine::LogError("cannot replace " + target.string() + ": " + error.message());
  } else {
    engine::LogError("cannot write " + temporary.string());
  }
  fs::remove(temporary, error);
  return false;
}
