// The files a run reads that the command line names: checked before anything starts, so that
// a folder given as a script or a file that is no font ends the run with a message. Kept apart
// from the command line, which programs without SDL parse too.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/backend/CommandLine.h"
#include "platform/render/FontFiles.h"

namespace engine {

namespace {

// "" when path names a file this process can read; else why not.
std::string UnreadableFileReason(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return "does not exist";
  if (!std::filesystem::is_regular_file(status)) return "is not a file";
  std::ifstream in(path, std::ios::binary);
  char byte = 0;
  if (!in || (!in.read(&byte, 1) && !in.eof())) return "cannot be read";
  return "";
}

std::string Quoted(const std::string& value) { return "'" + value + "'"; }

}  // namespace

std::string CheckInputFiles(const CommandLineOptions& options) {
  const std::pair<const char*, const std::string*> files[] = {{"--script", &options.run.scriptPath},
                                                              {"--font", &options.run.fontPath}};
  for (const auto& [flag, path] : files) {
    if (path->empty()) continue;
    const std::string reason = UnreadableFileReason(*path);
    if (!reason.empty()) return std::string(flag) + ": " + Quoted(*path) + " " + reason;
  }
  if (!options.run.fontPath.empty() && !IsUsableFontFile(options.run.fontPath))
    return "--font: " + Quoted(options.run.fontPath) + " is not a font file";
  return "";
}

}  // namespace engine
