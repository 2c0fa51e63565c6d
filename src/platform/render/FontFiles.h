#pragma once
// Where the game's two faces (regular and bold) live on this machine.
#include <string>

namespace engine {

struct FontFiles {
  std::string regular;
  std::string bold;  // may equal regular: the bold face is then synthesised
  bool Found() const { return !regular.empty(); }
};

// DejaVu Sans and DejaVu Sans Bold (where Debian installs them, else through fontconfig), or
// overridePath for both faces when it names a readable file. Empty paths (logged) when
// nothing usable is found.
FontFiles FindFonts(const std::string& overridePath = "");

// Whether SDL_ttf opens the file as a font.
bool IsUsableFontFile(const std::string& path);

}  // namespace engine
