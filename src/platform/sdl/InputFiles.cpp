// The files a run reads that the command line names: checked before anything starts, so that
// a folder given as a script or a file that is no font ends the run with a message. Kept apart
// from the command line, which programs without SDL parse too.
#include "platform/sdl/InputFiles.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/render/FontFiles.h"
#include "platform/services/RegularFile.h"

namespace engine {

namespace {

// "" when path names a regular file this process can read; else why not.
std::string UnreadableFileReason(const std::string& path) {
  RegularFile file = RegularFile::Open(path, RegularFile::Mode::Read);
  if (!file.IsOpen()) return file.Problem();
  char byte = 0;
  if (::pread(file.Descriptor(), &byte, 1, 0) < 0) return "'" + path + "' cannot be read";
  return "";
}

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

}  // namespace

std::string CheckInputFiles(const CommandLineOptions& options) {
  const std::string storeSettings = options.Value("--store-settings");
  const std::string adsSettings = options.Value("--ads-settings");
  const std::pair<const char*, const std::string*> files[] = {{"--script", &options.run.scriptPath},
                                                              {"--font", &options.run.fontPath},
                                                              {"--store-settings", &storeSettings},
                                                              {"--ads-settings", &adsSettings}};
  for (const auto& [flag, path] : files) {
    if (path->empty()) continue;
    const std::string reason = UnreadableFileReason(*path);
    if (!reason.empty()) return std::string(flag) + ": " + reason;
  }
  if (!options.run.fontPath.empty() && !IsUsableFontFile(options.run.fontPath))
    return "--font: " + Quoted(options.run.fontPath) + " is not a font file";
  return "";
}

std::string CheckDataDir(const std::string& dataDir) {
  if (dataDir.empty()) return "";
  std::error_code error;
  const auto status = std::filesystem::status(dataDir, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return "--data-dir: " + Quoted(dataDir) + " is not a folder";
  if (!std::filesystem::exists(status)) {
    std::filesystem::create_directories(dataDir, error);
    if (error) return "--data-dir: " + Quoted(dataDir) + " cannot be made: " + error.message();
  }
  return "";
}

}  // namespace engine
