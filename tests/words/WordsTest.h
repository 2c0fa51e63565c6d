#pragma once
// A test engine over a resources folder of the test's own, with helpers to write a dictionary
// or a level into it.
#include <gtest/gtest.h>

#include <string>

#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

class WordsTest : public ::testing::Test {
 protected:
  // Writes resource `path` (without extension) as a .txt file.
  void Resource(const std::string& path, const std::string& text) { dir.Write(path + ".txt", text); }
  // Writes the Russian dictionary and loads it for the game.
  void LoadDictionary(const std::string& text) {
    Resource("Data/dictionary_ru", text);
    CommonFunctions::ParseDictionary(false);
  }
  bool Logged(const std::string& fragment) const { return engine.LogLines().Contains(fragment); }
  std::size_t LogCount() const { return engine.LogLines().entries.size(); }

  static TestEngineOptions OverFolder(const TempDir& folder) {
    TestEngineOptions options;
    options.resourcesDir = folder.Path().string();
    return options;
  }

  TempDir dir;
  mutable TestEngine engine{OverFolder(dir)};
};
