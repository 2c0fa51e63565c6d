#pragma once
// The screens of the platform's own that the game can find over it: the desktop's ad card and
// the local store's confirmation panel.

class PlatformScreens {
 public:
  PlatformScreens() = delete;

  // Whether one of them is over the game: the game's own keys leave it alone.
  static bool IsShown();
};
