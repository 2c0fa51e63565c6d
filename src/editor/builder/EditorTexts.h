#pragma once
// The editor's own labels, messages and log lines, in the designer's language (gLangPostfix:
// "ru", else English): the Russian log lines are the editor's original ones, the English
// editor writes the same lines in English.
#include <initializer_list>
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
  SizeLimitCaption,
  FirstLastLetterCaption,
  SwitchOn,
  SwitchOff,
  // Log lines.
  LogNotAWord,
  LogBadRecord,
  LogWordMissing,
  LogWordRepeated,
  LogUnplayable,
  LogWordUsedRecently,
  LogSavedAsLevel,
  LogSavedLevelFile,
};

// The text of id in the current language; each "{}" stands for the next value, in order.
std::string EditorText(EditorTextId id);
std::string EditorText(EditorTextId id, const std::string& value);
std::string EditorText(EditorTextId id, std::initializer_list<std::string> values);
