// The crossword editor screen run headless: the word list and its places, the marks of words
// recent levels use, picking, a build started, paused, resumed and replaced by a new word, the
// progress line, the drawn layouts' names and places, the wiggle, the scroll and saving.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "crossword/LevelFile.h"
#include "editor/EditorScreenFixture.h"
#include "editor/builder/EditorSession.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/ui/DrawList.h"

namespace fs = std::filesystem;

namespace {

// Compares within a thousandth per channel. Alpha is ignored, so labels that differ only in
// opacity count as equal.
bool Near(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}

}  // namespace

TEST_F(EditorScreenTest, StartsWithARandomWordTheSwitchTextsAndNoBuildButtons) {
  const std::string word = editor->InputField()->text;
  EXPECT_TRUE(word == "палатка" || word == "палата" || word == "плакат" || word == "кошка" || word == "мышка" ||
              word == "палка" || word == "патла" || word == "плата" || word == "лапта" || word == "лапка" ||
              word == "латка" || word == "тапка")
      << word << " is a five- or six-letter word of the dictionary";
  // The switches keep their marks, in the designer's language, with a caption saying what they switch.
  EXPECT_EQ(LabelOf(Back("size_limit_button")), "8x7 вкл");
  EXPECT_EQ(LabelOf(Back("can_be_firts_last_letter")), "---");
  EXPECT_EQ(Back("size_limit_caption")->GetComponent<engine::Text>()->text, "размер");
  EXPECT_EQ(Back("first_last_letter_caption")->GetComponent<engine::Text>()->text, "концы слов");
  EXPECT_FALSE(Back("build_crosswords_button")->ActiveSelf());
  EXPECT_FALSE(Back("pause_crosswords_button")->ActiveSelf());
  EXPECT_FALSE(Back("progress_text")->ActiveSelf());
  EXPECT_EQ(editor->m_session.m_checker.m_maxAvailableCrossword, 3);

  Press("size_limit_button");
  EXPECT_EQ(LabelOf(Back("size_limit_button")), "8x7 выкл");
  Press("size_limit_button");
  EXPECT_EQ(LabelOf(Back("size_limit_button")), "8x7 вкл");
  Globals::gLangPostfix = "en";
  editor->UpdateSizeLimitButtonText();
  EXPECT_EQ(LabelOf(Back("size_limit_button")), "8x7 on");
  Globals::gLangPostfix = "ru";
  Press("can_be_firts_last_letter");
  EXPECT_EQ(LabelOf(Back("can_be_firts_last_letter")), "+++");
  EXPECT_TRUE(Globals::gCanBeFirstLastLetter);
}

TEST_F(EditorScreenTest, TypedWordListsItsWordsInThreeColumnsWithRecentlyUsedOnesMarked) {
  TypeWord("  ПАЛАТКА ");
  const auto& words = editor->m_session.m_allPossibleWords;
  ASSERT_EQ(words.size(), 21u) << "every word of the dictionary the letters of палатка allow";
  EXPECT_EQ(words.front(), "палатка");
  ASSERT_EQ(editor->m_allWordsButtons.size(), words.size());
  const int top = Globals::gGameHeight / 2 - 270;
  const struct {
    int index;
    float x, y;
  } places[] = {{0, -350, float(top)},      {1, -50, float(top)},        {2, 250, float(top)},
                {3, -350, float(top - 70)}, {9, -350, float(top - 210)}, {20, 250, float(top - 420)}};
  for (const auto& place : places) {
    const engine::Vec3 at = editor->m_allWordsButtons[static_cast<std::size_t>(place.index)].Get()->localPosition;
    EXPECT_FLOAT_EQ(at.x, place.x) << place.index;
    EXPECT_FLOAT_EQ(at.y, place.y) << place.index;
  }
  // лапа (level 1) and лак (level 2) are used by the last levels; палата is not.
  for (const std::string word : {"лапа", "лак"}) {
    const auto i = static_cast<std::size_t>(std::find(words.begin(), words.end(), word) - words.begin());
    EXPECT_EQ(LabelOf(editor->m_allWordsButtons[i].Get()), "+" + word + "+");
    EXPECT_TRUE(Near(LabelColorOf(editor->m_allWordsButtons[i].Get()), {1, 0.5f, 0.5f, 1}));
  }
  EXPECT_EQ(LabelOf(editor->m_allWordsButtons[1].Get()), "палата");
  EXPECT_TRUE(
      test->LogLines().Contains("Собираемся строить кроссворд 4 из слова палатка: слово лак уже используется в 2"));

  // A pick turns the label green and shows the build buttons; a second press undoes both but
  // keeps the marks.
  engine::SceneObject* lak =
      editor->m_allWordsButtons[static_cast<std::size_t>(std::find(words.begin(), words.end(), "лак") - words.begin())]
          .Get();
  Tap(lak);
  EXPECT_TRUE(Near(LabelColorOf(lak), {0, 1, 0, 1}));
  EXPECT_EQ(editor->m_session.m_wordsToUse, std::vector<std::string>{"лак"});
  EXPECT_TRUE(Back("build_crosswords_button")->ActiveSelf());
  EXPECT_TRUE(Back("pause_crosswords_button")->ActiveSelf());
  Tap(lak);
  EXPECT_TRUE(Near(LabelColorOf(lak), {1, 1, 1, 1}));
  EXPECT_EQ(LabelOf(lak), "+лак+");
  EXPECT_FALSE(Back("build_crosswords_button")->ActiveSelf());

  // The random-word button lists the new word's words at once.
  Press("get_random_word_button");
  EXPECT_FALSE(editor->m_allWordsButtons.empty()) << editor->InputField()->text;
  EXPECT_EQ(editor->m_session.m_builtWord, editor->InputField()->text);

  TypeWord("паллатка");
  EXPECT_TRUE(editor->m_allWordsButtons.empty());
  EXPECT_TRUE(test->LogLines().Contains("Нет такого слова в словаре - паллатка"));
  EXPECT_NE(editor->MessageText().find("паллатка"), std::string::npos) << editor->MessageText();
}

TEST_F(EditorScreenTest, BuildRunsOneOrderAFramePausesResumesAndStopsForANewWord) {
  TypeWord("палатка");
  for (const std::string word : {"палатка", "палата", "плакат"}) Pick(word);
  editor->m_session.m_driver.m_stepTrialBudget = 0;  // one order a frame, to watch it
  Press("build_crosswords_button");
  EXPECT_TRUE(Back("progress_text")->ActiveSelf());
  EXPECT_EQ(editor->ProgressText(), "осталось - 5 прошло времени - 0c.") << "the click frame ran the first step";

  Press("pause_crosswords_button");
  const std::size_t left = editor->m_session.m_driver.OrdersLeft();
  test->Frames(10);
  EXPECT_EQ(editor->m_session.m_driver.OrdersLeft(), left) << "paused";
  EXPECT_EQ(LabelOf(Back("pause_crosswords_button")), "Дальше");
  Press("pause_crosswords_button");
  EXPECT_EQ(editor->m_session.m_driver.OrdersLeft(), left - 1) << "the resuming frame's step";
  test->Clock().Advance(2500);
  test->Frames(1);
  EXPECT_EQ(editor->m_session.m_driver.OrdersLeft(), left - 2) << "one order a frame";
  EXPECT_NE(editor->ProgressText().find("прошло времени - 2c."), std::string::npos) << editor->ProgressText();

  FinishBuild();
  EXPECT_FALSE(editor->m_session.IsBuilding());
  EXPECT_NE(editor->ProgressText().find("готово"), std::string::npos) << editor->ProgressText();
  const auto& layouts = editor->m_session.Layouts();
  ASSERT_FALSE(layouts.empty());
  ASSERT_EQ(editor->m_allCrosswordsVisualization.size(), layouts.size());
  const int words = static_cast<int>(editor->m_session.m_allPossibleWords.size());
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    engine::SceneObject* drawn = editor->m_allCrosswordsVisualization[i].Get();
    EXPECT_EQ(drawn->Name(), EditorSession::LayoutText(*layouts[i]));
    EXPECT_EQ(drawn->Parent(), Back("scroll_content")) << "scrolled under the toolbar";
    EXPECT_EQ(drawn->FindChild("crossword_index")->GetComponent<engine::Text>()->text, std::to_string(i + 1))
        << "numbered as saving by number takes it";
    const engine::Vec3 at = drawn->localPosition;
    EXPECT_FLOAT_EQ(at.x, i % 2 == 0 ? -270.0f : 270.0f);
    EXPECT_FLOAT_EQ(at.y, static_cast<float>(400 - words * 70 / 3 - 410 * static_cast<int>(i / 2)));
    for (const auto& word : *layouts[i]) EXPECT_TRUE(word->m_opened) << "drawn fully open";
  }
  EXPECT_TRUE(test->LogLines().Contains("Builded crosswords count = " + std::to_string(layouts.size())));

  // A new build replaces the drawn layouts; a new word stops the build and clears everything.
  Press("build_crosswords_button");
  EXPECT_TRUE(editor->m_session.IsBuilding());
  TypeWord("кошка");
  EXPECT_FALSE(editor->m_session.IsBuilding());
  EXPECT_EQ(editor->m_session.m_driver.OrdersLeft(), 0u);
  EXPECT_TRUE(editor->m_session.Layouts().empty());
  EXPECT_TRUE(editor->m_allCrosswordsVisualization.empty());
  EXPECT_TRUE(editor->m_session.m_wordsToUse.empty());
  EXPECT_FALSE(Back("build_crosswords_button")->ActiveSelf());
}

TEST_F(EditorScreenTest, BuildFramesComposedOverTheLayerMatchFramesDrawnWholeWithLayoutsAsStillPictures) {
  engine::Engine& game = test->Get();
  const engine::Screen& screen = game.GetScreen();
  engine::OffscreenRender composed(screen.Width(), screen.Height(), game.Resources(), engine::FindFonts());
  engine::OffscreenRender whole(screen.Width(), screen.Height(), game.Resources(), engine::FindFonts());
  ASSERT_TRUE(composed.Ready() && whole.Ready());
  // This renderer is the reference: it draws each frame whole, while the other may reuse its
  // layer. Both are given the same game state, so any difference comes from the reuse.
  whole.GetRenderer()->composeLayer = false;
  // Draws as well as compares. What the composed renderer holds depends on the frames it drew
  // before, so this is called after every step of the build and not just at the end.
  const auto samePixels = [&] {
    composed.Draw(game);
    whole.Draw(game);
    SDL_Surface* a = composed.Surface();
    SDL_Surface* b = whole.Surface();
    // Goes row by row through the pitch, because a surface row may be longer than its pixels. Only
    // the w * 4 bytes of real pixels are compared, so padding cannot cause a mismatch.
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                      static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
        return false;
    return true;
  };
  TypeWord("палатка");
  for (const std::string word : {"палатка", "палата", "плакат", "палка", "патла", "плата"}) Pick(word);
  for (int build = 0; build < 2; ++build) {  // the second build replaces the drawn layouts
    Press("build_crosswords_button");
    ASSERT_TRUE(samePixels()) << "build " << build << " starting";
    // Goes on past the end of the search until every layout has its drawing, since the drawings
    // may lag behind. The cap of 400 frames keeps a stuck build from hanging the test.
    for (int i = 0; i < 400 && (editor->m_session.IsBuilding() ||
                                editor->m_allCrosswordsVisualization.size() < editor->m_session.Layouts().size());
         ++i) {
      test->Frames(1);
      ASSERT_TRUE(samePixels()) << "build " << build << " frame " << i;
    }
    ASSERT_GT(editor->m_session.Layouts().size(), 2u);
    // A few frames more after the last drawing appeared, to compare the pictures when the build no
    // longer changes them.
    for (int i = 0; i < 4; ++i) {
      test->Frames(1);
      ASSERT_TRUE(samePixels()) << "build " << build << " over, frame " << i;
    }
  }
  // The layouts are drawn into the layer the frame they appear.
  EXPECT_GT(composed.GetRenderer()->CommandsAddedToLayer(), 0);
  const auto& last = composed.GetRenderer()->LastFrame();
  const auto still = std::count_if(last.begin(), last.end(), [](const engine::DrawCommand& c) { return c.still; });
  EXPECT_GT(still, 0) << "the layouts are still pictures";
  // The layer was mended where the layouts of the first build lay, not composed again.
  EXPECT_GE(composed.GetRenderer()->LayersRepaired(), 1);

  // A new word in the middle of a third build takes the layouts and the word buttons away.
  Press("build_crosswords_button");
  // Lets the build run on a little, so the new word comes while layouts and buttons are there to
  // be removed.
  test->Frames(2);
  ASSERT_TRUE(samePixels()) << "third build";
  TypeWord("кошка");
  for (int i = 0; i < 4; ++i) {
    test->Frames(1);
    ASSERT_TRUE(samePixels()) << "new word, frame " << i;
  }
}

TEST_F(EditorScreenTest, AClickWigglesAndSelectsTheFirstCrosswordWithin150AndTheWheelScrolls) {
  TypeWord("палатка");
  for (const std::string word : {"палатка", "палата", "плакат"}) Pick(word);
  Press("build_crosswords_button");
  FinishBuild();
  ASSERT_GE(editor->m_allCrosswordsVisualization.size(), 2u);
  engine::SceneObject* first = editor->m_allCrosswordsVisualization[0].Get();
  engine::SceneObject* second = editor->m_allCrosswordsVisualization[1].Get();

  // Scroll the layouts up into view: each notch down moves the content up by 100, under the
  // toolbar, which stays; it stops at the top.
  engine::SceneObject* back = test->Scene().Find("Back");
  engine::SceneObject* content = Back("scroll_content");
  const float rest = content->localPosition.y;
  test->Frame([](engine::Input& in) { in.Wheel(2); });
  EXPECT_FLOAT_EQ(content->localPosition.y, rest) << "nothing above the first word";
  test->Frame([](engine::Input& in) { in.Wheel(-3); });
  EXPECT_FLOAT_EQ(content->localPosition.y, rest + 300);
  test->Frame([](engine::Input& in) { in.Wheel(1); });
  EXPECT_FLOAT_EQ(content->localPosition.y, rest + 200);
  EXPECT_FLOAT_EQ(back->localPosition.y, 0) << "the toolbar stays in place";

  // Halfway between the two columns (540 apart) nothing lies within 150; near the first, it wiggles.
  const engine::Vec3 middle = (first->WorldPosition() + second->WorldPosition()) * 0.5f;
  test->PressAt(middle);
  test->ReleaseAt(middle);
  EXPECT_EQ(editor->m_selectedCrossword, -1);
  test->PressAt(first->WorldPosition() + engine::Vec3{140, -140, 0});
  test->ReleaseAt(first->WorldPosition() + engine::Vec3{140, -140, 0});
  // Frames of 0.01 s counted from the press frame (whose tweens ran once).
  const struct {
    int frames;
    float degrees;
  } wiggle[] = {{8, 8}, {15, 15}, {30, -15}, {34, -7}, {38, 0}, {60, 0}};
  int frames = 2;  // the press and release frames
  for (const auto& step : wiggle) {
    test->Frames(step.frames - frames);
    frames = step.frames;
    EXPECT_NEAR(first->localRotationZ, step.degrees, 0.01f) << "after " << step.frames << " frames";
    EXPECT_FLOAT_EQ(second->localRotationZ, 0);
  }
  EXPECT_EQ(editor->m_selectedCrossword, 0);
  EXPECT_NE(first->FindChild("selection_frame"), nullptr);
  EXPECT_EQ(editor->MessageText(), first->Name());

  // Only the layouts that can be on the screen are drawn; scrolling brings the last one in.
  engine::SceneObject* last = editor->m_allCrosswordsVisualization.back().Get();
  const float reach = static_cast<float>(Globals::gGameHeight) / 2 + 380;
  ASSERT_GT(-last->WorldPosition().y, reach) << "the build gives more layouts than fit";
  EXPECT_FALSE(last->ActiveSelf());
  const int notches = static_cast<int>(-last->WorldPosition().y / 100) + 1;
  test->Frame([&](engine::Input& in) { in.Wheel(-static_cast<float>(notches)); });
  EXPECT_TRUE(last->ActiveSelf());
  EXPECT_EQ(first->ActiveSelf(), std::fabs(first->WorldPosition().y) < reach);
  // Far past the end, the last layout stops at the bottom of the screen: no blank band.
  test->Frame([](engine::Input& in) { in.Wheel(-100); });
  const float bottom = last->WorldPosition().y - 190;
  EXPECT_NEAR(bottom, -static_cast<float>(Globals::gGameHeight) / 2 + 40, 0.01f);

  // A new build starts with an empty status line and the list back at its top.
  Press("build_crosswords_button");
  EXPECT_EQ(editor->MessageText(), "");
  test->Frames(1);
  EXPECT_FLOAT_EQ(content->localPosition.y, rest) << "nothing drawn yet: nothing to scroll";
}

// Brings the editor to the point where saving is possible: a finished build with its first layout
// selected. The tests compare the files they save with the text kept in expected.
class EditorSaveTest : public EditorScreenTest {
 protected:
  void SetUp() override {
    EditorScreenTest::SetUp();
    TypeWord("палатка");
    for (const std::string word : {"палатка", "палата", "плакат"}) Pick(word);
    Press("build_crosswords_button");
    FinishBuild();
    ASSERT_FALSE(editor->m_allCrosswordsVisualization.empty());
    // Scrolls before the tap, since the tap uses the world position, and scrolls back by the same
    // three notches afterwards.
    test->Frame([](engine::Input& in) { in.Wheel(-3); });
    test->TapAt(editor->m_allCrosswordsVisualization[0].Get()->WorldPosition());
    ASSERT_EQ(editor->m_selectedCrossword, 0);
    test->Frame([](engine::Input& in) { in.Wheel(3); });
    // Taken before any save, so the tests compare the file with the layout as it was selected.
    expected = EditorSession::SavedLevelText(*editor->m_session.Layouts()[0]);
  }
  // Numbers are padded to four digits, so 3 reads level_0003.txt. The tests take an empty string
  // to mean that no level was written.
  std::string Level(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "Data/crosswords_ru/level_%04d.txt", n);
    return resources.Read(name);
  }
  std::string expected;
};

TEST_F(EditorSaveTest, SavesAtTheNextFreeNumberAsALevelTheGameReadsBack) {
  test->Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Save); });
  EXPECT_EQ(Level(4), expected);
  EXPECT_EQ(editor->MessageText(), "Сохранён уровень 4");
  EXPECT_EQ(editor->m_session.m_checker.m_maxAvailableCrossword, 4) << "the new level is read back into the check";
  EXPECT_FALSE(fs::exists(resources.Path() / "Data/crosswords_ru/level_0004.txt.saving"));
  EXPECT_EQ(LabelOf(editor->m_allWordsButtons[0].Get()), "+палатка+") << "its words are now recently used";
  EXPECT_TRUE(Near(LabelColorOf(editor->m_allWordsButtons[0].Get()), {0, 1, 0, 1})) << "and still picked";
  EXPECT_TRUE(test->LogLines().Contains("Кроссворд сохранён как уровень 4"));

  // The game reads the same words, places and directions.
  const auto saved = LevelFile::Parse(Level(4));
  const auto& layout = *editor->m_session.Layouts()[0];
  ASSERT_EQ(saved->size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_EQ((*saved)[i]->m_word, layout[i]->m_word);
    EXPECT_EQ((*saved)[i]->m_direction, layout[i]->m_direction);
    EXPECT_EQ((*saved)[i]->m_x - (*saved)[0]->m_x, layout[i]->m_x - layout[0]->m_x);
  }
}

// Refused are zero, a number with a letter behind it, a negative one, and 9, which would leave a
// gap after the three existing levels.
TEST_F(EditorSaveTest, ANumberIsReadStrictlyAndALevelIsReplacedOnlyWhenConfirmed) {
  const struct {
    const char* typed;
    const char* message;
  } refused[] = {{"0", "Номер уровня"}, {"12a", "Номер уровня"}, {"-3", "Номер уровня"}, {"9", "без пропусков"}};
  for (const auto& row : refused) {
    TypeLevelNumber(row.typed);
    Press("save_button");
    EXPECT_NE(editor->MessageText().find(row.message), std::string::npos) << row.typed << ": " << editor->MessageText();
  }
  EXPECT_EQ(Level(4), "") << "nothing written";

  TypeLevelNumber("3");
  // The first press on a taken number only asks for confirmation; the second press writes.
  Press("save_button");
  EXPECT_EQ(Level(3), "0 0 кот;0 0 ток;") << "not replaced without confirmation";
  EXPECT_NE(editor->MessageText().find("ещё раз"), std::string::npos) << editor->MessageText();
  Press("save_button");
  EXPECT_EQ(Level(3), expected);
  EXPECT_EQ(editor->MessageText(), "Сохранён уровень 3");
}

TEST_F(EditorSaveTest, ALevelThatFailsTheCheckIsNotSaved) {
  // Level 2 uses лак, level 1 лапа: a crossword with плакат next to a level with плакат fails.
  resources.Write("Data/crosswords_ru/level_0002.txt", "0 0 плакат;");
  // The level file was changed directly, so the check has to read the levels again before it can
  // know that плакат is taken.
  editor->m_session.CheckAllCrosswords();
  Press("save_button");
  EXPECT_NE(editor->MessageText().find("плакат"), std::string::npos) << editor->MessageText();
  EXPECT_EQ(Level(4), "");
}

TEST_F(EditorSaveTest, AWriteThatFailsLeavesWhatWasThere) {
  // The target name is taken by a folder with a file in it: the rename over it fails.
  resources.Write("Data/crosswords_ru/level_0004.txt/keep", "kept");
  // The folder makes number 4 count as taken, so this press asks for confirmation and the writing
  // is tried on the second one.
  Press("save_button");
  EXPECT_NE(editor->MessageText().find("ещё раз"), std::string::npos) << editor->MessageText();
  Press("save_button");
  EXPECT_NE(editor->MessageText().find("Не удалось записать"), std::string::npos) << editor->MessageText();
  EXPECT_EQ(resources.Read("Data/crosswords_ru/level_0004.txt/keep"), "kept");
  // The temporary file must be cleaned up after a failed rename too, not only after a successful
  // save.
  EXPECT_FALSE(fs::exists(resources.Path() / "Data/crosswords_ru/level_0004.txt.saving"));
  EXPECT_EQ(Level(3), "0 0 кот;0 0 ток;");

  // Replacing a level whose temporary file cannot be written keeps the old level whole.
  resources.Write("Data/crosswords_ru/level_0003.txt.saving/block", "x");
  // The file named block turns the temporary name into a folder, so the save fails before level 3
  // is touched. Two presses are needed again, because level 3 exists.
  TypeLevelNumber("3");
  Press("save_button");
  Press("save_button");
  EXPECT_NE(editor->MessageText().find("Не удалось записать"), std::string::npos) << editor->MessageText();
  EXPECT_EQ(Level(3), "0 0 кот;0 0 ток;");
}

// A window that changes shape lays the editor out again, once the shape has held: the word
// buttons, the drawn crosswords and the toolbar take the places a start at that shape gives
// them (a wide window keeps the full height, so the toolbar stays in view).
TEST_F(EditorScreenTest, AWindowThatChangesShapeLaysTheEditorOutAsAStartAtThatShape) {
  const engine::Vec2 wide{1920, 1080};
  const auto build = [this] {
    TypeWord("палатка");
    for (const std::string word : {"палатка", "палата", "плакат"}) Pick(word);
    Press("build_crosswords_button");
    FinishBuild();
  };
  const auto layout = [this] {
    engine::Screen& screen = test->Get().GetScreen();
    if (screen.ResolutionPending()) screen.ApplyResolution({0, 0, screen.DeviceWidth(), screen.DeviceHeight()});
    std::vector<std::string> out;
    const float top = test->Get().MainCamera().orthographicSize;
    const auto add = [&](const std::string& what, const engine::SceneObject* o) {
      const engine::RectF r = engine::WorldRect(*o);
      out.push_back(what + " " + std::to_string(std::lround(r.xMin)) + "," + std::to_string(std::lround(r.yMin)) +
                    ".." + std::to_string(std::lround(r.xMax)) + "," + std::to_string(std::lround(r.yMax)));
      return r;
    };
    for (const char* name : {"InputTextFile", "build_words_button", "save_button", "size_limit_button"})
      EXPECT_LE(add(name, Back(name)).yMax, top + 0.5f) << name << " is in view";
    for (const engine::ObjectRef& button : editor->m_allWordsButtons) add("word", button.Get());
    for (const engine::ObjectRef& root : editor->m_allCrosswordsVisualization) add("crossword", root.Get());
    add("background", test->Scene().Find("editor_background"));
    out.push_back("screen " + std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()));
    return out;
  };
  build();
  ASSERT_GT(editor->m_allCrosswordsVisualization.size(), 1u);
  test->Get().GetScreen().SetDevice(static_cast<int>(wide.x), static_cast<int>(wide.y));
  test->Frames(10);
  EXPECT_FALSE(test->LogLines().Contains("the editor is now laid out")) << "the shape has not settled yet";
  test->Frames(30);
  EXPECT_TRUE(test->LogLines().Contains("the editor is now laid out for 1920x1080"));
  const std::vector<std::string> turned = layout();

  Launch(wide);
  build();
  EXPECT_EQ(turned, layout());
}
