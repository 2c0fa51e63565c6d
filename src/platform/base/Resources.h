#pragma once
// The reader of the game's read-only resources: the engine's files, or a test's own. Code
// below the engine (level files, the dictionary) takes one passed in.
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

// Read-only game resources addressed by extension-less paths such as "Data/game_texts_ru".
class IResources {
 public:
  virtual ~IResources() = default;
  // The whole text of a text resource (".txt" or no extension), or nothing.
  virtual std::optional<std::string> LoadText(const std::string& path) = 0;
  // The file behind a resource path, trying the given extensions in order ({".xml"}, {".svg", ".png"}...).
  virtual std::optional<std::string> ResolveFile(const std::string& path,
                                                 std::initializer_list<const char*> extensions) = 0;
};

}  // namespace engine
