#pragma once
// Where the editor writes a new level and how: the file name is built only from the resources
// folder, the language and a level number (nothing the designer types reaches the path but
// the number, read strictly), and the text goes to a temporary file in the same folder that
// then replaces the target, so a failed write never leaves a half-written level behind.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class LevelSaver {
 public:
  LevelSaver() = delete;

  // The largest level number a file name holds: four digits.
  static constexpr int kMaxLevelNumber = 9999;

  // A positive level number of at most four digits, written with digits only (blanks around
  // it are allowed); none for anything else ("", "0", "-3", "12a", "1e3", "10000").
  static std::optional<int> ParseLevelNumber(std::string_view text);

  // resourcesDir / "Data" / ("crosswords_" + lang) / "level_NNNN.txt"; empty for a language
  // other than "ru" or "en" or a number out of range (logged).
  static std::filesystem::path LevelFilePath(const std::filesystem::path& resourcesDir, const std::string& lang,
                                             int level);

  // Writes text to a temporary file beside target, then renames it over target. On any
  // failure the temporary file is removed, target is left as it was, and false is returned.
  static bool WriteFileReplacing(const std::filesystem::path& target, const std::string& text);
};
