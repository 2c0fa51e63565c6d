#pragma once
// A window or browser page that changes shape (the player resizes it, a phone turns) gets the
// game laid out anew for that shape, exactly as a launch at that shape lays it out. Once the
// new shape has held for a moment (a burst of resize events fits once) and the game is at rest
// (no finger down, no screen or dialog on its way in or out, no level being won, no daily
// puzzle under way, no ad card or store panel up), the profile is saved, the scene is built again from its file, and
// the screen that was up comes back from its state: a level with its progress, as a level left unfinished is resumed,
// and the dialog that was open. The sound players are kept, so the music keeps its place. Until then the old picture is
// letterboxed into the window.
#include <optional>
#include <vector>

#include "dialogs/DialogTypes.h"

class GameApp;

class ScreenRefit {
 public:
  // Whether the game can be built again now without losing or cutting short anything shown.
  static bool GameAtRest(const GameApp& app);
  // Saves the profile (with the level's progress), then builds the scene again at the end of
  // this frame's steps; the new root restores what was up.
  static void Rebuild(GameApp& app);

  // What comes back once the scene is built again.
  struct Restore {
    int level = 0;  // the level to resume; 0: the start screen
    std::vector<DialogTypes> dialogs;
  };
  // The restore a rebuild left for the new root, taken once; none at a launch.
  static std::optional<Restore> TakeRestore();
  // True while the scene is being built again (its behaviours wake): what a launch loads or
  // fills once (the dictionary, the coin packs' catalogue) is kept.
  static bool Rebuilding();
  // Dialogs that open again from nothing but the profile.
  static bool Reopens(DialogTypes type);
  // Run by the new root's start: the level and the dialogs come back once every start step of
  // the new scene has run (as a level started directly does).
  static void Resume(const Restore& restore);
};
