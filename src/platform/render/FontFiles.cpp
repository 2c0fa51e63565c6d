#include "platform/render/FontFiles.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "platform/core/Log.h"
#include "platform/services/RegularFile.h"

namespace engine {

namespace {

bool IsReadableFile(const std::string& path) { return RegularFile::Open(path, RegularFile::Mode::Read).IsOpen(); }

// Where Debian's fonts-dejavu-core puts the two faces: found there, they need no fontconfig,
// whose start (reading its configuration and caches) costs about 9 ms.
constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Where Debian's fonts-comfortaa puts the display face.
constexpr const char* kDebianDisplay = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
constexpr const char* kDebianDisplayBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

#ifdef __EMSCRIPTEN__
// A page has no fontconfig: its fonts come in its data package at the Debian paths above.
FontFiles AskFontconfig() {
  LogError("the page's data package has no fonts; text is not drawn");
  return {};
}
#else
// The file fontconfig picks for the pattern, and whether it is the family we asked for.
std::string MatchFont(FcConfig* config, const char* pattern, const char* familyName, bool& sameFamily) {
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
      sameFamily = std::string(reinterpret_cast<const char*>(family)) == familyName;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(wanted);
  return path;
}

FontFiles AskFontconfig() {
  FontFiles files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    LogError("fontconfig could not be initialised; text is not drawn");
    return files;
  }
  bool regularIsDejaVu = false, boldIsDejaVu = false;
  files.regular = MatchFont(config, "DejaVu Sans", "DejaVu Sans", regularIsDejaVu);
  files.bold = MatchFont(config, "DejaVu Sans:bold", "DejaVu Sans", boldIsDejaVu);
  bool displayIsComfortaa = false, displayBoldIsComfortaa = false;
  files.display = MatchFont(config, "Comfortaa", "Comfortaa", displayIsComfortaa);
  files.displayBold = MatchFont(config, "Comfortaa:bold", "Comfortaa", displayBoldIsComfortaa);
  if (!displayIsComfortaa || !IsReadableFile(files.display)) files.display.clear();
  if (!displayBoldIsComfortaa || !IsReadableFile(files.displayBold)) files.displayBold.clear();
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
#endif

// Titles, buttons and letters fall back to the body face without the display face.
void UseBodyFaceForMissingDisplay(FontFiles& files) {
  if (files.display.empty() && files.displayBold.empty())
    LogWarning("the display face Comfortaa (fonts-comfortaa) is not installed; titles and buttons use " +
               (files.bold.empty() ? std::string("no font") : files.bold));
  // The order matters, as the next line looks at the result. With both missing, display becomes
  // regular and displayBold becomes bold; with only the bold missing, displayBold takes the
  // Comfortaa regular file.
  if (files.display.empty()) files.display = files.displayBold.empty() ? files.regular : files.displayBold;
  if (files.displayBold.empty()) files.displayBold = files.display == files.regular ? files.bold : files.display;
}

}  // namespace

FontFiles FindFonts(const std::string& overridePath) {
  if (!overridePath.empty()) {
    if (IsReadableFile(overridePath)) return {overridePath, overridePath, overridePath, overridePath};
    LogWarning("font file not readable, using DejaVu Sans instead: " + overridePath);
  }
  // All four must be there; if one is missing, fontconfig is asked for the whole set.
  if (IsReadableFile(kDebianRegular) && IsReadableFile(kDebianBold) && IsReadableFile(kDebianDisplay) &&
      IsReadableFile(kDebianDisplayBold))
    return {kDebianRegular, kDebianBold, kDebianDisplay, kDebianDisplayBold};
  // The installed fonts do not change while the game runs.
  static const FontFiles found = [] {
    FontFiles files = AskFontconfig();
    // Without a regular file there is nothing to fall back to, so the paths stay empty.
    if (files.Found()) UseBodyFaceForMissingDisplay(files);
    return files;
  }();
  return found;
}

// The reference points into this object and lasts only as long as it does.
const std::string& FontFiles::For(const TextStyle& style) const {
  if (style.face == TextFace::Display) return style.bold ? displayBold : display;
  return style.bold ? bold : regular;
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
