#include "platform/render/FontFiles.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "platform/core/Log.h"

namespace engine {

namespace {

bool IsReadableFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The file fontconfig picks for the pattern, and whether it is the family we asked for.
std::string MatchFont(FcConfig* config, const char* pattern, bool& sameFamily) {
  sameFamily = false;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return {};
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, wanted, &result);
  std::string path;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
      sameFamily = std::string(reinterpret_cast<const char*>(family)) == "DejaVu Sans";
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return path;
}

// Where Debian's fonts-dejavu-core puts the two faces: found there, they need no fontconfig,
// whose start (reading its configuration and caches) costs about 9 ms.
constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FontFiles AskFontconfig() {
  FontFiles files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    LogError("fontconfig could not be initialised; text is not drawn");
    return files;
  }
  bool regularIsDejaVu = false, boldIsDejaVu = false;
  files.regular = MatchFont(config, "DejaVu Sans", regularIsDejaVu);
  files.bold = MatchFont(config, "DejaVu Sans:bold", boldIsDejaVu);
  FcConfigDestroy(config);
  if (!regularIsDejaVu)
    LogWarning("DejaVu Sans is not installed; using " +
               (files.regular.empty() ? std::string("no font") : files.regular));
  if (!IsReadableFile(files.regular)) {
    LogError("no usable font file found; text is not drawn");
    return {};
  }
  if (files.bold.empty() || !boldIsDejaVu || !IsReadableFile(files.bold)) files.bold = files.regular;
  return files;
}

}  // namespace

FontFiles FindFonts(const std::string& overridePath) {
  if (!overridePath.empty()) {
    if (IsReadableFile(overridePath)) return {overridePath, overridePath};
    LogWarning("font file not readable, using DejaVu Sans instead: " + overridePath);
  }
  if (IsReadableFile(kDebianRegular) && IsReadableFile(kDebianBold)) return {kDebianRegular, kDebianBold};
  // The installed fonts do not change while the game runs.
  static const FontFiles found = AskFontconfig();
  return found;
}

bool IsUsableFontFile(const std::string& path) {
  // TTF_Init counts its callers: this check leaves the library as it found it.
  if (TTF_Init() != 0) return false;
  TTF_Font* font = TTF_OpenFont(path.c_str(), 12);
  const bool usable = font != nullptr;
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return usable;
}

}  // namespace engine
