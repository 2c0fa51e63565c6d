#pragma once
// The editor's own labels and messages, in the designer's language (gLangPostfix: "ru", else
// English). The log lines quoted by the editor's checks stay in Russian; these are what the
// designer reads on the screen.
#include <string>

enum class EditorTextId {
  BuildWords,
  RandomWord,
  BuildCrosswords,
  Pause,
  Resume,
  Save,
  LevelNumberHint,
  NotAWord,
  NoRandomWord,
  StoppedAtCap,
  BuildFinished,
  SelectFirst,
  BadLevelNumber,
  LevelNumberGap,
  ConfirmOverwrite,
  CheckFailed,
  WriteFailed,
  Saved,
};

// The text of id in the current language; "{}" stands for the one value.
std::string EditorText(EditorTextId id);
std::string EditorText(EditorTextId id, const std::string& value);
