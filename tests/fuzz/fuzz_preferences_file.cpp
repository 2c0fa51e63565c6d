// The preferences file with damaged pages: a healthy store holding a profile, its bytes
// changed where the input says (or, for an input that starts with an odd byte, the rest of the
// input as the whole file), opened as the game opens it at start-up. It never crashes or
// hangs, and a store that says its saves work keeps what it saved.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzEngine.h"
#include "platform/services/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("lumbrix-fuzz-prefs-" + std::to_string(getpid()));
  return folder;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store of a few pages, as a player's looks after some play: the profile, the consent
// answer, the save count and some longer values that spill into overflow pages.
const std::string& HealthyFile() {
  static const std::string bytes = [] {
    fs::create_directories(Folder());
    const fs::path file = Folder() / "healthy.sqlite";
    fs::remove(file);
    {
      engine::SqlitePreferences prefs(file.string());
      prefs.SetString("save_xml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root coins=\"1250\"><flags><flag name=\"max_level\" "
                      "value=\"42\"/><flag name=\"active_level\" value=\"42;95;tea eat;2_0 2_3\"/></flags></root>");
      prefs.SetInt("gdrp_consent", 2);
      prefs.SetInt("save_generation", 17);
      for (int i = 0; i < 6; ++i) prefs.SetString("note_" + std::to_string(i), std::string(1500, char('a' + i)));
      prefs.Flush();
    }
    std::string healthy = ReadAll(file);
    fs::remove(file);
    return healthy;
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  std::string bytes;
  if (size > 0 && (data[0] & 1)) {
    bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    // Each three bytes: where (a 16-bit offset, scaled over the whole file) and what to write.
    bytes = HealthyFile();
    for (std::size_t i = 1; i + 2 < size; i += 3) {
      const std::size_t where = (std::size_t{data[i]} << 8 | data[i + 1]) * bytes.size() / 65536;
      bytes[where] = static_cast<char>(data[i + 2]);
    }
  }
  const fs::path folder = Folder() / "run";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string file = (folder / "preferences.sqlite").string();
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  {
    engine::SqlitePreferences prefs(file);
    for (const char* key : {"save_xml", "gdrp_consent", "save_generation", "note_3", "missing"}) {
      prefs.HasKey(key);
      prefs.GetString(key);
      prefs.GetInt(key);
      prefs.GetStoredString(key);
      prefs.GetAnyAsText(key);
    }
    prefs.BeginUpdate();
    const std::int32_t generation = prefs.GetStoredInt("save_generation");
    prefs.SetString("save_xml", "<root coins=\"7\"/>");
    prefs.SetInt("save_generation", generation + 1);
    prefs.Flush();
    prefs.EndUpdate();
    FuzzCheck(prefs.GetString("save_xml") == "<root coins=\"7\"/>", "a change reads back at once");
    if (prefs.IsBackedByFile() && !prefs.SaveFailing()) {
      engine::SqlitePreferences reopened(file);
      FuzzCheck(reopened.GetString("save_xml") == "<root coins=\"7\"/>", "a save that worked is in the file");
    }
  }
  fs::remove_all(folder);
  return 0;
}
