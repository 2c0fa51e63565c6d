// The one-line text field: focus by click, typing (Cyrillic included), backspace, the
// character limit in letters, the end of editing and the two child labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Drives one text field with taps, typed text and key presses, and reads back its text, focus,
// caret and child labels. The constructor builds the field with its two labels and adds a listener
// that appends each finished text to a list kept for the whole test. Typing reaches the field only
// while it has focus, so tests that edit first tap it or focus it directly. Limits, caret
// positions and deletions count letters, although the strings are UTF-8.
class InputFieldTest : public ::testing::Test {
 protected:
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};

  InputFieldTest() {
    SceneObject* object = test.Rect("InputTextFile", {0, 0}, {400, 80});
    object->AddComponent<Image>();
    field = &object->AddComponent<InputField>();
    label = &test.Rect("text", {0, 0}, {380, 70}, object)->AddComponent<Text>();
    placeholder = test.Rect("placeholder", {0, 0}, {380, 70}, object);
    placeholder->AddComponent<Text>().text = "type a word";
    // The field is never handed its labels and has to find them among its children, so this runs
    // once both exist.
    field->RefreshLabels();
    field->onEndEdit.push_back([this](const std::string& text) { ended.push_back(text); });
  }
  // Puts the text and the keys into the input of a single frame. The tests rely on the text being
  // applied before the keys, so a letter sent together with Enter still belongs to the finished
  // text.
  void Type(const std::string& text, std::vector<Key> keys = {}) {
    test.Frame([&](Input& in) {
      in.Text(text);
      for (Key key : keys) in.KeyPressed(key);
    });
  }
  InputField* field = nullptr;
  Text* label = nullptr;
  SceneObject* placeholder = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, AClickFocusesTheFieldAndTypedCyrillicIsEditedByLetter) {
  EXPECT_TRUE(placeholder->ActiveSelf());
  Type("кот");
  EXPECT_EQ(field->text, "") << "an unfocused field ignores typing";

  test.TapAt({0, 0});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(test.Get().Events().CurrentSelectedObject(), field->Owner());
  Type("Кошка");
  EXPECT_EQ(field->text, "Кошка");
  EXPECT_EQ(label->text, "Кошка");
  EXPECT_FALSE(placeholder->ActiveSelf());
  // Two presses in one frame take two letters. Each is two bytes long, so removing bytes would
  // leave "Кошк".
  Type("", {Key::Backspace, Key::Backspace});
  EXPECT_EQ(field->text, "Кош") << "backspace removes whole letters, not bytes";
  Type("ь", {Key::Enter});
  EXPECT_EQ(field->text, "Кошь");
  EXPECT_FALSE(field->IsFocused());
  // One entry shows that Enter reports the end once, with the letter typed in the same frame
  // included.
  EXPECT_EQ(ended, (std::vector<std::string>{"Кошь"}));
  Type("x", {Key::Backspace});
  EXPECT_EQ(field->text, "Кошь") << "after enter the keyboard goes nowhere";
}

TEST_F(InputFieldTest, APressElsewhereEndsEditing) {
  test.TapAt({0, 0});
  Type("дом");
  // The field reaches only 40 up and down, so this point is outside it. The press alone ends
  // editing, before any release.
  test.PressAt({0, 500});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"дом"}));
  test.ReleaseAt({0, 500});
  field->interactable = false;
  test.TapAt({0, 0});
  EXPECT_FALSE(field->IsFocused()) << "a field that is not interactable takes no focus";
}

TEST_F(InputFieldTest, TheLimitCountsLettersAndBadTextIsMadeValid) {
  std::vector<std::string> changes;
  field->onValueChanged.push_back([&](const std::string& text) { changes.push_back(text); });
  field->characterLimit = 4;
  field->SetText("привет");
  EXPECT_EQ(field->text, "прив");
  field->SetText("прив");
  // The listener receives the text already cut to four letters, and setting the same text again
  // adds no second entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"прив"})) << "an unchanged text is not reported";

  field->SetFocused(true);
  // The field is already full, so both letters are dropped and backspace then removes "в". In the
  // opposite order "е" would find room and leave "прие".
  Type("ет", {Key::Backspace});
  EXPECT_EQ(field->text, "при") << "letters past the limit are dropped before backspace";
  Type("\n\t");
  EXPECT_EQ(field->text, "при") << "a one-line field takes no control characters";

  // Zero means no limit. The byte 0xFF cannot occur in valid UTF-8, so it is replaced rather than
  // stored.
  field->characterLimit = 0;
  field->SetText("a\xFF");
  EXPECT_EQ(field->text, "a\xEF\xBF\xBD") << "an invalid byte becomes U+FFFD";
  field->SetText("");
  EXPECT_TRUE(placeholder->ActiveSelf());
}

}  // namespace

TEST_F(InputFieldTest, TheCaretMovesByLetterAndTypingGoesWhereItIs) {
  // The caret child is optional, as the other tests do without it. It is added after the fixture's
  // own refresh, so the labels must be refreshed again below.
  SceneObject* caret = test.Rect("caret", {0, 0}, {4, 60}, field->Owner());
  label->alignment = TextAlign::MiddleLeft;
  label->fontSize = 40;
  field->RefreshLabels();
  EXPECT_FALSE(caret->ActiveSelf()) << "no caret without focus";
  test.TapAt({0, 0});
  Type("кот");
  EXPECT_TRUE(caret->ActiveSelf());
  EXPECT_EQ(field->Caret(), 3u);
  // Left edge of the 380-wide label at -190; Cyrillic letters 0.6 of 40 wide in this test.
  EXPECT_FLOAT_EQ(caret->localPosition.x, -190 + 3 * 24);

  // Each row starts from the text and caret that the row before it left, so their order matters.
  // In the last row the caret is already at the end: Right keeps it at 2, Home takes it to 0 and
  // Right to 1.
  const struct {
    std::vector<Key> keys;
    std::string typed;
    std::string text;
    std::size_t caret;
  } steps[] = {
      {{Key::Left, Key::Left}, "р", "крот", 2},   // inserted before the caret
      {{Key::Home}, "", "крот", 0},               // home
      {{Key::Delete}, "", "рот", 0},              // delete takes the letter after the caret
      {{Key::End, Key::Backspace}, "", "ро", 2},  // backspace the one before it
      {{Key::Right, Key::Home, Key::Right}, "", "ро", 1},
  };
  for (const auto& step : steps) {
    // The keys get a frame of their own before the text, because Type applies text first. In the
    // first row the caret goes from 3 to 1, then "р" lands there and moves it to 2.
    test.Frame([&](Input& in) {
      for (Key key : step.keys) in.KeyPressed(key);
    });
    if (!step.typed.empty()) Type(step.typed);
    EXPECT_EQ(field->text, step.text);
    EXPECT_EQ(field->Caret(), step.caret) << step.text;
  }
  EXPECT_FLOAT_EQ(caret->localPosition.x, -190 + 24);

  // It blinks: hidden for the second half second; typing shows it at once. Frames of 0.01 s
  // with no input of their own.
  const auto idle = [this](int frames) {
    for (int i = 0; i < frames; ++i) test.Frame();
  };
  // Blinking is counted from the last key press, in the final step above. After 49 frames 0.49 s
  // have passed and the caret still shows; the next frame reaches 0.5 s and hides it.
  idle(49);
  EXPECT_TRUE(caret->ActiveSelf());
  idle(1);
  EXPECT_FALSE(caret->ActiveSelf());
  Type("т");
  EXPECT_TRUE(caret->ActiveSelf());
  // Typing restarted the count, so the full half second has to pass again.
  idle(49);
  EXPECT_TRUE(caret->ActiveSelf());
  idle(1);
  EXPECT_FALSE(caret->ActiveSelf());
  idle(50);
  EXPECT_TRUE(caret->ActiveSelf());
  Type("", {Key::Enter});
  EXPECT_FALSE(caret->ActiveSelf()) << "no caret once editing ends";
}
