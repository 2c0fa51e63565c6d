#pragma once
// Where the game's faces live on this machine: the body face (regular and bold) and the
// rounded display face (regular and bold).
#include <string>

#include "platform/text/TextStyle.h"

namespace engine {

struct FontFiles {
  std::string regular;
  std::string bold;  // may equal regular: the bold face is then synthesised
  // The display face; the body face's files when it is not installed.
  std::string display;
  std::string displayBold;
  bool Found() const { return !regular.empty(); }
  // The file of a style (the body face when the display face is missing).
  const std::string& For(const TextStyle& style) const;
};

// DejaVu Sans and DejaVu Sans Bold for the body, Comfortaa Regular and Bold for display (where
// Debian installs them, else through fontconfig; without Comfortaa, logged, display text uses
// DejaVu), or overridePath for every face when it names a readable file. Empty paths (logged)
// when nothing usable is found.
FontFiles FindFonts(const std::string& overridePath = "");

// Whether SDL_ttf opens the file as a font.
bool IsUsableFontFile(const std::string& path);

}  // namespace engine
