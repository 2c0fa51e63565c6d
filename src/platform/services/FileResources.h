#pragma once
// Game resources read from a folder. Paths are relative and extension-less
// ("Data/game_texts_ru"); an absolute path or one with a ".." part is refused, so a
// resource path can never reach outside the folder.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Services.h"

namespace engine {

class FileResources final : public IResources {
 public:
  explicit FileResources(std::string rootDir) : m_rootDir(std::move(rootDir)) {}

  // Tries path + ".txt", then path itself. Invalid UTF-8 is logged and replaced by U+FFFD;
  // a leading byte-order mark is dropped.
  std::optional<std::string> LoadText(const std::string& path) override;
  // The first existing file among path + each extension; with no extensions, path itself.
  std::optional<std::string> ResolveFile(const std::string& path,
                                         std::initializer_list<const char*> extensions) override;

  const std::string& RootDir() const { return m_rootDir; }

  // True for a relative path with no ".." part, no colon (drives, schemes) and no NUL byte.
  static bool IsSafeResourcePath(std::string_view path);

 private:
  std::optional<std::string> ExistingFile(const std::string& path, std::string_view extension) const;
  std::string m_rootDir;
};

// The folder of the running program (SDL's base path, platform/backend/ProgramFolders.cpp);
// "" when it cannot be told.
std::string ProgramDir();

// The resources folder: fromFlag when given; else <programDir>/../share/lumbrix when it
// exists (an installed program); else buildTimeDir (the in-tree folder of a build,
// LUMBRIX_RESOURCES_DIR) when it exists; else the installed path, for the error message.
// programDir defaults to the folder of the running program.
std::string FindResourcesDir(const std::string& fromFlag, const std::string& buildTimeDir,
                             const std::string& programDir = ProgramDir());
// The folder of the running program read from /proc/self/exe, for programs without SDL;
// "" where the system does not tell.
std::string ExecutableFolder();

}  // namespace engine
