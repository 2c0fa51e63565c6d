// Faults found in play, each from the way it was found: a resume record that opens every word,
// coins paid again at each resume, hinted words lost on resume, a hint bought just before the
// completing word, the win's button lock carried into the next level, an empty dictionary,
// and level files that give nothing to play.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "boards/MapBoard.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogTypes.h"
#include "gameplay/LevelScreenFixture.h"
#include "platform/ui/Components.h"
#include "shared/TextIds.h"

namespace {

// Level 2: корт, крот (the coin word), рок, ток. The к of рок is letter 0 of крот.
constexpr int kKrot = 1;

int CoinsOn(CrosswordWord& word) {
  int coins = 0;
  for (const auto& cell : word.m_visualizedText)
    if (cell && cell->m_coin) ++coins;
  return coins;
}

// The app loses focus and comes back: the resume record is stored, then the level reloads.
void LeaveAndResume(LevelScreen& screen, int level) {
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  screen.board->PlayLevelDirectly(level);
  screen.RunFor(2.0f);
}

TEST(ResumedLevel, ARecordThatOpensEveryWordGoesStraightToTheWin) {
  LevelScreen screen(0);
  screen.user->SetFlag("max_level", "1");
  screen.user->SetFlag("active_level", "1;10;кот ток;");
  screen.board->PlayLevelDirectly(1);
  EXPECT_TRUE(screen.board->m_gameplayFinished);
  screen.RunFor(5.0f);
  EXPECT_NE(Globals::gGameApp->GetDialog(WIN_DIALOG), nullptr);
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 2);
  EXPECT_FALSE(screen.test.LogLines().Contains("tutorial hand"));
}

TEST(ResumedLevel, CoinLettersPayOncePerLevelHoweverOftenItIsResumed) {
  LevelScreen screen(2, 2.0f);
  screen.user->m_coins = 150;
  screen.Trace("рок");  // opens the first letter of the coin word: its coin pays once
  screen.RunFor(2.0f);
  const int paid = screen.user->m_coins;
  EXPECT_EQ(paid, 150 + Globals::gAdditionalWordCoinsCellCount);
  for (int resume = 0; resume < 3; ++resume) {
    SCOPED_TRACE(resume);
    LeaveAndResume(screen, 2);
    EXPECT_EQ(screen.user->m_coins, paid);
    EXPECT_EQ(screen.Word(kKrot).m_openedSymbols, std::vector<int>{0});
    EXPECT_EQ(CoinsOn(screen.Word(kKrot)), 3);  // the three letters still closed keep theirs
  }
}

TEST(ResumedLevel, AWordOpenedByHintsAloneComesBackOpen) {
  LevelScreen screen(2, 2.0f);
  screen.Trace("рок");
  screen.RunFor(1.0f);
  CrosswordWord& tok = screen.Word(3);
  while (!tok.m_opened)
    tok.ShowRandomLetter(0.5f, CrosswordWord::kRandomLetter,
                         engine::Engine::Get().Random());  // what hints do, letter by letter
  screen.RunFor(1.0f);
  LeaveAndResume(screen, 2);
  EXPECT_TRUE(screen.Word(3).m_opened);
  EXPECT_EQ(screen.board->m_collectedWords, std::vector<std::string>{"рок"});
  EXPECT_FALSE(screen.board->m_gameplayFinished);
}

TEST(Hint, PressedJustBeforeTheCompletingWordChargesNothing) {
  LevelScreen screen(1);
  screen.user->m_coins = 150;
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Click(screen.board->m_buttonHint.Get());  // acts 0.15 s later
  screen.Trace("ток");                             // completes the level within those 0.15 s
  ASSERT_TRUE(screen.board->m_gameplayFinished);
  screen.RunFor(0.5f);
  EXPECT_EQ(screen.user->m_coins, 150);
  EXPECT_FALSE(screen.test.LogLines().Contains("a hint with every crossword word open"));
}

TEST(EmptyDictionary, IsLoggedAtStartAndTheLevelIsWonWithItsOwnWords) {
  TempDir dir;
  const TestEngineOptions options = fixture::OptionsWith(dir, {{"Data/dictionary_ru.txt", ""}});
  LevelScreen screen(1, 1.5f, options);
  EXPECT_TRUE(screen.test.LogLines().Contains("Data/dictionary_ru holds no words"));
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  EXPECT_TRUE(screen.board->m_gameplayFinished);
  EXPECT_EQ(screen.board->m_collectedWords, (std::vector<std::string>{"кот", "ток"}));
}

// A level file that gives nothing to play: never won, the player is told and goes on.
struct UnplayableCase {
  const char* name;
  std::optional<std::string> text;  // none: no file
};

void PrintTo(const UnplayableCase& c, std::ostream* out) { *out << c.name; }

class UnplayableLevel : public ::testing::TestWithParam<UnplayableCase> {
 protected:
  // Levels 1 and 3 are the fixture's first two; level 2 is the case's.
  UnplayableLevel()
      : screen(0, 0,
               fixture::OptionsWith(dir, {{"Data/crosswords_ru/level_0002.txt", GetParam().text},
                                          {"Data/crosswords_ru/level_0003.txt", fixture::kLevel2}})) {}
  MapBoard& Map() { return *Globals::gGameApp->m_mapBoard.Get(); }
  // The notice about the level: the info dialog with its header.
  bool NoticeShown() {
    const Dialog* info = Globals::gGameApp->GetDialog(INFO_DIALOG);
    const engine::SceneObject* header = info ? info->Owner()->FindPath("back/header_text") : nullptr;
    const engine::Text* text = header ? header->GetComponent<engine::Text>() : nullptr;
    return text && text->text == Globals::gGameApp->GetGameText(TextIds::kLevelUnavailableHeader);
  }
  TempDir dir;
  LevelScreen screen;
};

// Files that play picks (a missing one ends the levels before it, so play never picks it).
class UnplayableLevelFile : public UnplayableLevel {};

TEST_P(UnplayableLevelFile, PlayShowsANoticeKeepsTheStartScreenAndGoesOnWithTheNextLevel) {
  screen.user->SetFlag("max_level", "2");
  const int coins = screen.user->m_coins;
  screen.RunFor(0.6f);
  screen.Click(Map().m_buttonPlay.Get());
  screen.RunFor(1.5f);
  EXPECT_FALSE(screen.board->m_boardActive);
  EXPECT_TRUE(Map().m_boardActive);
  EXPECT_TRUE(NoticeShown());
  EXPECT_TRUE(screen.test.LogLines().Contains("level 2 cannot be played"));
  // Passed over, not won: no reward, no win dialog, nothing to tap on.
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 3);
  EXPECT_EQ(Globals::gGameApp->GetDialog(WIN_DIALOG), nullptr);
  EXPECT_FALSE(screen.board->IsCrosswordFullyOpened());
  screen.RunFor(3.0f);
  EXPECT_EQ(screen.user->m_coins, coins);
  EXPECT_FALSE(screen.test.LogLines().Contains("level 2 won"));
  // The fox no longer speaks of the first level but of the game going on.
  const std::string phrase = screen.test.Get()
                                 .GetScene()
                                 .Find("person")
                                 ->FindPath("character_root/character_bubble/text_label")
                                 ->GetComponent<engine::Text>()
                                 ->text;
  std::vector<std::string> startPhrases;
  for (int id = TextIds::kPhrasesStartGame; Globals::gGameApp->IsHaveGameText(id); ++id)
    startPhrases.push_back(Globals::gGameApp->GetGameText(id));
  EXPECT_NE(std::find(startPhrases.begin(), startPhrases.end(), phrase), startPhrases.end()) << phrase;

  Dialog* notice = Globals::gGameApp->GetDialog(INFO_DIALOG);
  ASSERT_NE(notice, nullptr);
  notice->Close();
  screen.RunFor(2.0f);  // the notice slides out, then the dark layer goes
  screen.Click(Map().m_buttonPlay.Get());
  screen.RunFor(1.5f);
  EXPECT_TRUE(screen.board->m_boardActive);
  EXPECT_EQ(screen.board->m_levelId, 3);
  EXPECT_FALSE(screen.board->m_cells.empty());
}

TEST_P(UnplayableLevel, EnteredDirectlyItHandsThePlayerToTheStartScreen) {
  screen.user->SetFlag("max_level", "3");
  screen.RunFor(0.6f);
  screen.board->PlayLevelDirectly(2);
  screen.RunFor(1.5f);
  EXPECT_FALSE(screen.board->m_boardActive);
  EXPECT_TRUE(Map().m_boardActive);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(screen.user->GetMaxAvailableLevel(), 3);  // an earlier level: nothing to pass over
  EXPECT_TRUE(Map().m_buttonPlay->ActiveInHierarchy());
  // The level's buttons stay out of sight.
  EXPECT_LT(screen.board->m_buttonHint->localPosition.y, -Globals::gGameHeight / 2.0f);
}

const UnplayableCase kUnplayableFiles[] = {
    {"Empty", ""},
    {"NoUsableRecord", "0 0;x 1 кот h x;;0  0 ток;"},
    // Each word fits the ring, both together need 14 letters.
    {"MoreLettersThanTheRingHolds", "0 0 абвгдеж;3 0 зийклмн;"},
};
std::string CaseName(const ::testing::TestParamInfo<UnplayableCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, UnplayableLevelFile, ::testing::ValuesIn(kUnplayableFiles), CaseName);
INSTANTIATE_TEST_SUITE_P(Files, UnplayableLevel,
                         ::testing::Values(kUnplayableFiles[0], kUnplayableFiles[1], kUnplayableFiles[2],
                                           UnplayableCase{"NoFile", std::nullopt}),
                         CaseName);

TEST(CutDictionary, TheChestCountsTheBonusWordsItHolds) {
  // Level 2 is корт, крот, рок, ток: only рок is left of them, and кот is the one bonus word.
  TempDir dir;
  LevelScreen screen(2, 1.5f, fixture::OptionsWith(dir, {{"Data/dictionary_ru.txt", "кот\nрок\n"}}));
  EXPECT_TRUE(screen.test.LogLines().Contains("Data/dictionary_ru holds only 2 words"));
  EXPECT_EQ(screen.board->GetBonusWordsOnOffer(), 1);
  const engine::SceneObject* label = screen.board->m_chestButton->FindChild("text_label");
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0/1");
  screen.Trace("корт");  // not in the dictionary, a crossword word all the same
  EXPECT_TRUE(screen.Word(0).m_opened);
}

TEST(NextLevel, TheButtonLockOfTheWinDoesNotCarryOver) {
  LevelScreen screen(1);
  screen.user->m_coins = 150;
  screen.Trace("кот");
  screen.RunFor(0.1f);
  screen.Trace("ток");
  screen.RunFor(4.0f);  // the win dialog is open; the lock has about 2.5 s left
  ASSERT_GT(screen.board->m_ignoreInputTimeLeft, 1.0f);
  Dialog* win = Globals::gGameApp->GetDialog(WIN_DIALOG);
  ASSERT_NE(win, nullptr);
  win->Close();
  screen.RunFor(0.5f);
  ASSERT_EQ(Globals::gGameApp->GetDialogsCount(), 0);
  screen.board->PlayLevelDirectly(2);
  EXPECT_LE(screen.board->m_ignoreInputTimeLeft, 0.0f);
  screen.RunFor(1.5f);
  screen.Click(screen.board->m_buttonHint.Get());
  screen.RunFor(0.3f);
  EXPECT_EQ(screen.user->m_coins, 150 - Globals::gUseHintCost);
}

}  // namespace
