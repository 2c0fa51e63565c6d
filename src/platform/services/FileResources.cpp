/*
 * Turns extension-less resource names into files under a root folder and reads them as valid
 * UTF-8. LoadText goes through ResolveFile, which refuses unsafe paths before ExistingFile asks
 * the disk, and passes what it finds to ReadRegularFile. The free functions work without a
 * FileResources object: they find folders, such as one to use as its root.
 */
#include "platform/services/FileResources.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/RegularFile.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

bool FileResources::IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Parts end at either kind of slash, and a part is refused when it is exactly "..": "a/../b"
  // fails, "a..b" passes. After the last part start becomes size + 1, which ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> FileResources::ExistingFile(const std::string& path, std::string_view extension) const {
  const fs::path file = fs::path(m_rootDir) / (path + std::string(extension));
  std::error_code error;
  // With an error_code a failed lookup gives false instead of throwing, so it counts as a missing
  // file.
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  return file.string();
}

std::optional<std::string> FileResources::ResolveFile(const std::string& path,
                                                      std::initializer_list<const char*> extensions) {
  if (!IsSafeResourcePath(path)) {
    LogWarning("resources: refused the path '" + path + "'");
    return std::nullopt;
  }
  if (extensions.size() == 0) return ExistingFile(path, "");
  for (const char* extension : extensions)
    if (auto file = ExistingFile(path, extension)) return file;
  return std::nullopt;
}

std::optional<std::string> FileResources::LoadText(const std::string& path) {
  auto file = ResolveFile(path, {".txt", ""});
  // Nothing is logged here: ResolveFile has already logged a refused path, and a missing file
  // stays silent.
  if (!file) return std::nullopt;
  std::string problem;
  std::optional<std::string> read = ReadRegularFile(*file, &problem);
  if (!read) {
    LogWarning("resources: " + problem);
    return std::nullopt;
  }
  std::string text = std::move(*read);
  if (std::string_view(text).substr(0, 3) == "\xEF\xBB\xBF") text.erase(0, 3);
  if (utf8::IsValid(text)) return text;
  LogWarning("resources: " + *file + " is not valid UTF-8; bad bytes replaced");
  return utf8::ReplaceInvalid(text);
}

std::string FindResourcesDir(const std::string& fromFlag, const std::string& buildTimeDir,
                             const std::string& programDir) {
  if (!fromFlag.empty()) return fromFlag;
  // bin/lumbrix next to share/lumbrix, wherever the prefix is (/usr, /usr/local, a staging folder).
  const std::string installed = (fs::path(programDir) / ".." / "share" / "lumbrix").lexically_normal().string();
  std::error_code error;
  // For programDir "/usr/bin/" installed is "/usr/share/lumbrix". From an empty programDir it
  // would be relative to the working directory, so it is not probed then.
  if (!programDir.empty() && fs::is_directory(installed, error)) return installed;
  if (!buildTimeDir.empty() && fs::is_directory(buildTimeDir, error)) return buildTimeDir;
  return installed;
}

std::string ExecutableFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return program.parent_path().string() + "/";
}

}  // namespace engine
