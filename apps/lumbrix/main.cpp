// The game.
#include "app/Launcher.h"

int main(int argc, char** argv) {
  ProgramSpec spec;
  spec.name = "lumbrix";
  spec.summary = "Lumbrix: spell words from a ring of letters to fill the crossword.";
  spec.scene = "scenes/game";
  return RunProgram(spec, argc, argv);
}
