// Pasting into the editor's word field with Ctrl+V: the clipboard's text arrives as typed text
// through the same key handling as in the window (SDL's clipboard works under the dummy video
// driver), and the field and the word list treat it as they treat typing.
#include <SDL.h>

#include <optional>

#include "editor/EditorScreenFixture.h"
#include "platform/sdl/KeyEvents.h"

namespace {

SDL_KeyboardEvent KeyDown(SDL_Keycode sym, Uint16 mod) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.state = SDL_PRESSED;
  key.keysym.sym = sym;
  key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  key.keysym.mod = mod;
  return key;
}

class EditorPasteTest : public EditorScreenTest {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EditorScreenTest::SetUp();
  }
  void TearDown() override {
    SDL_SetClipboardText("");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Empties the field (focused by a click) and presses Ctrl+V with text on the clipboard.
  void PasteIntoEmptyField(const std::string& clipboard) {
    Press("InputTextFile");
    test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::End); });
    const std::size_t bytes = editor->InputField()->text.size();
    test->Frame([&](engine::Input& in) {
      for (std::size_t i = 0; i < bytes; ++i) in.KeyPressed(engine::Key::Backspace);
    });
    ASSERT_EQ(editor->InputField()->text, "");
    ASSERT_EQ(SDL_SetClipboardText(clipboard.c_str()), 0) << SDL_GetError();
    const std::optional<engine::InputEvent> paste = engine::InputEventOfKeyDown(KeyDown(SDLK_v, KMOD_LCTRL));
    ASSERT_TRUE(paste.has_value());
    test->Frame([&](engine::Input&) { engine::ApplyInputEvent(test->Get(), *paste); });
  }
};

TEST_F(EditorPasteTest, PastedTextIsTypedIntoTheFieldAndListedOrRefusedAsTypingIs) {
  const struct {
    const char* clipboard;
    const char* inField;  // control characters dropped, at most 16 letters
    const char* listed;   // the first word listed, or nullptr: refused as no word
  } cases[] = {
      {"  Ёлка\n", "  Ёлка", "елка"},                          // trimmed, lower case, ё read as е
      {"\tКОТ\r\n", "КОТ", "кот"},                             // tab and line ends dropped
      {"cat", "cat", nullptr},                                 // Latin letters are no Russian word
      {"кот 1", "кот 1", nullptr},                             // nor are digits
      {"палаткапалаткапалатка", "палаткапалаткапа", nullptr},  // cut at the field's 16 letters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clipboard);
    PasteIntoEmptyField(c.clipboard);
    EXPECT_EQ(editor->InputField()->text, c.inField);
    test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Enter); });
    const auto& words = editor->m_session.m_allPossibleWords;
    if (c.listed) {
      ASSERT_FALSE(words.empty());
      EXPECT_EQ(words.front(), c.listed);
    } else {
      EXPECT_TRUE(words.empty());
      EXPECT_NE(editor->MessageText().find(EditorSession::NormalizeTypedWord(c.inField)), std::string::npos)
          << editor->MessageText();
    }
  }
}

TEST_F(EditorPasteTest, PasteReachesOnlyAFocusedFieldAndNeedsTheCommandKey) {
  const std::string before = editor->InputField()->text;
  ASSERT_EQ(SDL_SetClipboardText("кот"), 0);
  // Not focused: the text goes nowhere.
  const auto paste = engine::InputEventOfKeyDown(KeyDown(SDLK_v, KMOD_RCTRL));
  ASSERT_TRUE(paste.has_value());
  test->Frame([&](engine::Input&) { engine::ApplyInputEvent(test->Get(), *paste); });
  EXPECT_EQ(editor->InputField()->text, before);

  const auto viaCommand = engine::InputEventOfKeyDown(KeyDown(SDLK_v, KMOD_LGUI));
  ASSERT_TRUE(viaCommand.has_value());
  EXPECT_EQ(viaCommand->text, "кот");
  EXPECT_FALSE(engine::InputEventOfKeyDown(KeyDown(SDLK_v, KMOD_NONE)).has_value()) << "a plain v is text input";
  ASSERT_EQ(SDL_SetClipboardText(""), 0);
  EXPECT_FALSE(engine::InputEventOfKeyDown(KeyDown(SDLK_v, KMOD_LCTRL)).has_value()) << "nothing to paste";
  const auto save = engine::InputEventOfKeyDown(KeyDown(SDLK_s, KMOD_LCTRL));
  ASSERT_TRUE(save.has_value());
  EXPECT_EQ(save->key, engine::Key::Save);
  SDL_KeyboardEvent back = KeyDown(SDLK_ESCAPE, KMOD_NONE);
  ASSERT_TRUE(engine::InputEventOfKeyDown(back).has_value());
  back.repeat = 1;
  EXPECT_FALSE(engine::InputEventOfKeyDown(back).has_value()) << "a held back key counts once";
}

}  // namespace
