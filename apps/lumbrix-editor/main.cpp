// The level designer's crossword editor: type a word, pick the words its letters allow, build
// every strict crossword of them and save one as a level.
#include "app/Launcher.h"
#include "editor/screen/EditorBehaviours.h"

int main(int argc, char** argv) {
  RegisterEditorBehaviours();
  ProgramInfo program;
  program.name = "lumbrix-editor";
  program.summary =
      "Lumbrix crossword editor: type a word, pick the words its letters allow, build every strict "
      "crossword of them, click one and save it (Ctrl+S) as a new level of --lang in --resources.";
  program.scene = "scenes/editor";
  program.windowTitle = "Lumbrix level editor";
  return RunProgram(program, argc, argv);
}
