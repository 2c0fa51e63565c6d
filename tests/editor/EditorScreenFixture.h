#pragma once
// The editor scene run headless on a resources folder of the test's own: the real scene,
// templates and sprites, a small Russian dictionary (the letters of палатка, and words to draw
// at random) and three levels. Helpers type into the word field, press the screen's buttons
// and pick candidate words, all through the real pointer and keyboard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/screen/CEditor.h"
#include "editor/screen/EditorBehaviours.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

inline const char* const kEditorTestDictionary =
    "палатка\nпалата\nплакат\nпалка\nпатла\nплата\nлапта\nлапка\nлатка\nтапка\nпакт\nлапа\nпал\nпат\nпак\nакт\n"
    "лак\nтал\nкап\nкал\nкат\nелка\nель\nкошка\nмышка\nкот\nток\n";

// Copies what the editor scene draws from the shipped resources and adds the test's data.
inline void WriteEditorResources(const TempDir& dir) {
  namespace fs = std::filesystem;
  const fs::path shipped = LUMBRIX_RESOURCES_DIR;
  fs::create_directories(dir.Path() / "scenes");
  fs::copy_file(shipped / "scenes" / "editor.xml", dir.Path() / "scenes" / "editor.xml");
  fs::copy(shipped / "Prefabs", dir.Path() / "Prefabs", fs::copy_options::recursive);
  fs::copy(shipped / "sprites", dir.Path() / "sprites", fs::copy_options::recursive);
  dir.Write("Data/dictionary_ru.txt", kEditorTestDictionary);
  dir.Write("Data/crosswords_ru/level_0001.txt", "0 0 лапа;");
  dir.Write("Data/crosswords_ru/level_0002.txt", "0 0 лак;");
  dir.Write("Data/crosswords_ru/level_0003.txt", "0 0 кот;0 0 ток;");
}

class EditorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteEditorResources(resources);
    Launch({1080, 1920});
  }
  // Starts the editor (again) on a screen of this size.
  void Launch(engine::Vec2 screen) {
    editor = nullptr;
    test.reset();
    TestEngineOptions options;
    options.resourcesDir = resources.Path().string();
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    test = std::make_unique<TestEngine>(options);
    RegisterEditorBehaviours();
    ASSERT_TRUE(test->Get().Templates().LoadScene("scenes/editor"));
    test->Frames(1);
    editor = test->Scene().Find("EditorRoot")->GetComponent<CEditor>();
    ASSERT_NE(editor, nullptr);
  }

  engine::SceneObject* Back(const std::string& name) { return test->Scene().Find("Back")->FindChild(name); }
  void Tap(engine::SceneObject* object) { test->TapAt(object->WorldPosition()); }
  void Press(const std::string& button) { Tap(Back(button)); }

  // Clicks the word field, empties it and types the text, then presses Enter.
  void TypeWord(const std::string& text) {
    Press("InputTextFile");
    test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::End); });
    const std::size_t letters = editor->InputField()->text.size();
    test->Frame([&](engine::Input& in) {
      for (std::size_t i = 0; i < letters; ++i) in.KeyPressed(engine::Key::Backspace);
    });
    test->Frame([&](engine::Input& in) { in.Text(text); });
    test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Enter); });
  }
  void TypeLevelNumber(const std::string& text) {
    Press("level_number_input");
    test->Frame([&](engine::Input& in) {
      for (int i = 0; i < 6; ++i) in.KeyPressed(engine::Key::Backspace);
    });
    test->Frame([&](engine::Input& in) { in.Text(text); });
    test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Enter); });
  }
  void Pick(const std::string& word) {
    const auto& words = editor->m_session.m_allPossibleWords;
    const auto at = std::find(words.begin(), words.end(), word);
    ASSERT_NE(at, words.end()) << word;
    Tap(editor->m_allWordsButtons[static_cast<std::size_t>(at - words.begin())].Get());
  }
  // Runs frames until the build has ended and every layout is drawn.
  void FinishBuild() {
    for (int i = 0; i < 2000 && (editor->m_session.IsBuilding() ||
                                 editor->m_allCrosswordsVisualization.size() < editor->m_session.Layouts().size());
         ++i)
      test->Frames(1);
  }
  std::string LabelOf(engine::SceneObject* button) {
    return button->FindChild("text_label")->GetComponent<engine::Text>()->text;
  }
  engine::Color LabelColorOf(engine::SceneObject* button) {
    return button->FindChild("text_label")->GetComponent<engine::Text>()->color;
  }

  TempDir resources;
  std::unique_ptr<TestEngine> test;
  CEditor* editor = nullptr;
};
