// A tap on the chest during a level lists the bonus words found so far; the list closes with
// its close button, a tap outside its panel or the back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/BonusWordsDialog.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/ui/Components.h"
#include "shared/TextIds.h"

namespace {

// Drives the bonus word list in a running level scene. The helpers press the real chest button and
// read the dialog's texts by object path, so tests see what a player would. Simulated time has to
// pass between steps, because a press acts late and the dialog slides in and out over several
// frames. The closing cases share one body and differ only in the action stored with their name.
// The tests of the length limit skip the chest and hand over made-up words.
std::string TextAt(Dialog* dialog, const char* path) {
  return dialog->Owner()->FindPath(path)->GetComponent<engine::Text>()->text;
}

// Gives null when no list has opened, so callers assert on the result before using it.
Dialog* OpenList(LevelScreen& screen) {
  screen.Click(screen.board->m_chestButton.Get());
  screen.RunFor(0.8f);  // the press delay, then the slide in
  return Globals::gGameApp->GetDialog(BONUS_WORDS_DIALOG);
}

TEST(BonusWordsList, ATapOnTheChestListsTheBonusWordsFoundSoFar) {
  LevelScreen screen(2);
  Dialog* empty = OpenList(screen);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(TextAt(empty, "back/header"), Globals::gGameApp->GetGameText(TextIds::kBonusWordsHeader));
  EXPECT_EQ(TextAt(empty, "back/words"), Globals::gGameApp->GetGameText(TextIds::kNoBonusWordsYet));
  empty->Close();
  // The first list must be gone before the chest is pressed again, or the second lookup could find
  // the old one.
  screen.RunFor(1.0f);
  ASSERT_EQ(Globals::gGameApp->GetDialogsCount(), 0);

  // A crossword word is not a bonus word; кот is.
  screen.Trace("рок");
  screen.RunFor(0.2f);
  screen.Trace("кот");
  screen.RunFor(1.0f);
  Dialog* list = OpenList(screen);
  ASSERT_NE(list, nullptr);
  // The whole text is compared, so this also shows that рок was left out.
  EXPECT_EQ(TextAt(list, "back/words"), "КОТ");
  EXPECT_EQ(TextAt(list, "back/more"), "");
}

struct CloseCase {
  const char* name;
  std::function<void(LevelScreen&, Dialog&)> close;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class BonusWordsListCloses : public ::testing::TestWithParam<CloseCase> {};

TEST_P(BonusWordsListCloses, AndTheLevelGoesOn) {
  LevelScreen screen(2);
  Dialog* list = OpenList(screen);
  ASSERT_NE(list, nullptr);
  GetParam().close(screen, *list);
  // Long enough for the press to act, short enough that the dialog still exists and can be asked.
  // After the longer run below, the pointer is not used again.
  screen.RunFor(0.2f);
  EXPECT_TRUE(list->IsOnClose());
  screen.RunFor(1.0f);
  EXPECT_EQ(Globals::gGameApp->GetDialogsCount(), 0);
  EXPECT_TRUE(screen.board->m_boardActive);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BonusWordsListCloses,
    ::testing::Values(
        CloseCase{"close_button", [](LevelScreen& s, Dialog& d) { s.Click(d.Owner()->FindPath("back/button_close")); }},
        CloseCase{"tap_outside",
                  [](LevelScreen& s, Dialog&) {
                    // A fixed screen pixel: the case holds only while the panel does not cover it.
                    s.Tap({540, 150});
                  }},
        CloseCase{"back_key", [](LevelScreen& s,
                                 Dialog&) { s.Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Escape); }); }}),
    [](const ::testing::TestParamInfo<CloseCase>& test) { return std::string(test.param.name); });

TEST(BonusWordsList, ATapOnThePanelLeavesItOpen) {
  LevelScreen screen(2);
  Dialog* list = OpenList(screen);
  ASSERT_NE(list, nullptr);
  screen.Click(list->Owner()->FindPath("back/words"));
  screen.RunFor(0.3f);
  EXPECT_FALSE(list->IsOnClose());
}

TEST(BonusWordsList, ALongListShowsTheLatestWordsAndHowManyMore) {
  std::vector<std::string> words;
  for (int i = 1; i <= BonusWordsDialog::kMaxShownWords + 3; ++i) words.push_back("с" + std::to_string(i));
  const std::string text = BonusWordsDialog::ListText(words);
  // Newest first, in upper case; the three oldest are left out.
  EXPECT_EQ(text.rfind("С" + std::to_string(BonusWordsDialog::kMaxShownWords + 3), 0), 0u) << text;
  // The space ends the number, so a longer one such as С30 does not match.
  EXPECT_EQ(text.find("С3 "), std::string::npos) << text;
  EXPECT_NE(text.find("С4"), std::string::npos) << text;
  EXPECT_EQ(BonusWordsDialog::LeftOutCount(words), 3);
  EXPECT_EQ(BonusWordsDialog::LeftOutCount({"кот"}), 0);
  EXPECT_EQ(BonusWordsDialog::ListText({}), "");
}

TEST(BonusWordsList, TheLeftOutCountIsWrittenIntoItsLine) {
  LevelScreen screen(2);
  std::vector<std::string> words(BonusWordsDialog::kMaxShownWords + 5, "кот");
  Dialog* list = Globals::gGameApp->CreateBonusWordsDialog(words);
  ASSERT_NE(list, nullptr);
  std::string expected = Globals::gGameApp->GetGameText(TextIds::kMoreBonusWords);
  // A text without the placeholder makes replace throw std::out_of_range, which fails the test.
  expected.replace(expected.find("{0}"), 3, "5");
  EXPECT_EQ(TextAt(list, "back/more"), expected);
}

}  // namespace
