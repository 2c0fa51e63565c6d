// The hint on a square the player chooses, through the real buttons and taps on level 2
// (корт, крот, рок, ток; крот is the coin word): what it charges and when it charges nothing,
// the crossing word's shared letter, and the resume record that brings the letter back.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "dialogs/DialogTypes.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "hints/SquareHint.h"
#include "platform/input/Input.h"

namespace {

int OpenedLetters(LevelScreen& screen) {
  int n = 0;
  for (const auto& word : *screen.board->ActiveCrossword()) n += static_cast<int>(word->m_openedSymbols.size());
  return n;
}

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The visual square of letter `letter` of word `word`.
engine::SceneObject* Square(LevelScreen& screen, int word, int letter) {
  return screen.Word(word).m_visualizedText[static_cast<std::size_t>(letter)]->m_object.Get();
}

void PressSquareHint(LevelScreen& screen) {
  screen.Click(screen.board->m_buttonSquareHint.Get());
  screen.RunFor(0.2f);  // the press is handled 0.15 s after the click
}

bool ArmedShown(LevelScreen& screen) {
  return screen.board->m_buttonSquareHint->FindChild("armed")->ActiveSelf() &&
         screen.board->m_squareHintPrompt->ActiveSelf();
}

struct ChargeCase {
  const char* name;
  int coins;
  std::function<void(LevelScreen&)> act;
  int spent;
  int opened;  // letters recorded, over every word
  bool store;
  bool armedAfter;
};

void PrintTo(const ChargeCase& c, std::ostream* out) { *out << c.name; }

class SquareHintCharge : public ::testing::TestWithParam<ChargeCase> {};

// Letter 1 of рок (the о at 2,0) lies on no other word.
TEST_P(SquareHintCharge, ChargesOnlyForAClosedSquare) {
  const ChargeCase& c = GetParam();
  LevelScreen screen(2);
  screen.user->m_coins = c.coins;
  const int openedBefore = OpenedLetters(screen);
  c.act(screen);
  screen.RunFor(1.0f);
  EXPECT_EQ(screen.user->m_coins, c.coins - c.spent);
  EXPECT_EQ(OpenedLetters(screen) - openedBefore, c.opened);
  EXPECT_EQ(Globals::gGameApp->GetDialog(STORE_DIALOG) != nullptr, c.store);
  EXPECT_EQ(screen.board->m_squareHintArmed, c.armedAfter);
  EXPECT_EQ(ArmedShown(screen), c.armedAfter);
  // Whatever happened, the level goes on: the ring still takes words.
  EXPECT_TRUE(screen.board->m_boardActive);
  EXPECT_TRUE(screen.board->CollectedWords().empty());
}

const int kCost = 150;  // Globals::gUseSquareHintCost, above the letter hint's 100

INSTANTIATE_TEST_SUITE_P(Cases, SquareHintCharge,
                         ::testing::Values(ChargeCase{"ClosedSquare", kCost,
                                                      [](LevelScreen& s) {
                                                        PressSquareHint(s);
                                                        s.Click(Square(s, 2, 1));
                                                      },
                                                      kCost, 1, false, false},
                                           ChargeCase{"OpenSquareDoesNothingAndKeepsWaiting", kCost,
                                                      [](LevelScreen& s) {
                                                        s.Word(2).ShowRandomLetter(0, 1,
                                                                                   engine::Engine::Get().Random());
                                                        PressSquareHint(s);
                                                        s.Click(Square(s, 2, 1));
                                                      },
                                                      0, 1, false, true},
                                           ChargeCase{"TapOutsideTheGridCancels", kCost,
                                                      [](LevelScreen& s) {
                                                        PressSquareHint(s);
                                                        // Left of the grid, beside the mascot's place: neither a square
                                                        // nor a button.
                                                        s.Tap({40, 1000});
                                                      },
                                                      0, 0, false, false},
                                           ChargeCase{"TheButtonAgainCancels", kCost,
                                                      [](LevelScreen& s) {
                                                        PressSquareHint(s);
                                                        PressSquareHint(s);
                                                      },
                                                      0, 0, false, false},
                                           ChargeCase{"TheBackKeyCancelsAndStaysOnTheLevel", kCost,
                                                      [](LevelScreen& s) {
                                                        PressSquareHint(s);
                                                        s.Frame([](engine::Input& in) {
                                                          in.KeyPressed(engine::Key::Escape);
                                                        });
                                                      },
                                                      0, 0, false, false},
                                           ChargeCase{"TooFewCoinsOpenTheStore", kCost - 1,
                                                      [](LevelScreen& s) { PressSquareHint(s); }, 0, 0, true, false}),
                         [](const ::testing::TestParamInfo<ChargeCase>& test) { return std::string(test.param.name); });

TEST(SquareHint, APressOnTheRingCancelsAndStartsNoWord) {
  LevelScreen screen(2);
  screen.user->m_coins = kCost;
  PressSquareHint(screen);
  // A press on a ring cell while the hint waits cancels it; it does not start a word.
  Cell* cell = screen.CellsOf("к").front();
  screen.Press(cell);
  EXPECT_FALSE(screen.board->m_squareHintArmed);
  EXPECT_TRUE(screen.board->SelectedWord().empty());
  screen.Release();
  // The next press is the ring's again.
  screen.Trace("ток");
  EXPECT_EQ(screen.board->CollectedWords(), std::vector<std::string>{"ток"});
  EXPECT_EQ(screen.user->m_coins, kCost);
}

TEST(SquareHint, TheCrossingWordOpensItsSharedLetterAndTheCoinOnItIsPaid) {
  LevelScreen screen(2);
  screen.user->m_coins = kCost;
  PressSquareHint(screen);
  // The т at (3,3) ends корт and крот, the coin word.
  ASSERT_EQ(Square(screen, 0, 3), Square(screen, 1, 3));
  screen.Click(Square(screen, 0, 3));
  EXPECT_TRUE(Has(screen.Word(0).m_openedSymbols, 3));
  EXPECT_TRUE(Has(screen.Word(1).m_openedSymbols, 3));
  EXPECT_EQ(OpenedLetters(screen), 2);
  screen.RunFor(2.0f);  // the sparks arrive, the letter shows, the coin flies to the counter
  EXPECT_EQ(Square(screen, 0, 3)->FindChild("text")->GetComponent<engine::Text>()->text, "Т");
  EXPECT_EQ(screen.user->m_coins, Globals::gAdditionalWordCoinsCellCount);
  EXPECT_FALSE(screen.board->m_gameplayFinished);
}

TEST(SquareHint, TheLetterIsKeptInTheResumeRecordAndComesBack) {
  LevelScreen screen(2);
  screen.user->m_coins = kCost;
  PressSquareHint(screen);
  screen.Click(Square(screen, 0, 3));
  screen.RunFor(1.5f);
  screen.test.Get().QueueFocusChange(false);
  screen.Frame();
  const std::string saved = screen.user->GetFlag("active_level");
  // The record the reader has always read: four fields, the letter as word_letter pairs.
  LevelProgress progress;
  ASSERT_TRUE(LevelProgress::Parse(saved, 2, progress)) << saved;
  EXPECT_TRUE(progress.m_collectedWords.empty());
  EXPECT_EQ(progress.m_openedLetters, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}})) << saved;

  const int coins = screen.user->m_coins;
  screen.board->PlayLevelDirectly(2);
  screen.RunFor(1.0f);
  EXPECT_EQ(screen.Word(0).m_openedSymbols, std::vector<int>{3});
  EXPECT_EQ(screen.Word(1).m_openedSymbols, std::vector<int>{3});
  EXPECT_EQ(Square(screen, 0, 3)->FindChild("text")->GetComponent<engine::Text>()->text, "Т");
  // Neither the hint nor the coin on its square is paid again.
  EXPECT_EQ(screen.user->m_coins, coins);
}

TEST(SquareHint, OnTheFirstLevelTheInvitationAndTheHandStepAside) {
  LevelScreen screen(1, 2.0f);  // the invitation to drag shows 1.5 s after the load
  ASSERT_TRUE(screen.board->m_tutorialTextLabel->ActiveSelf());
  screen.user->m_coins = kCost;
  PressSquareHint(screen);
  screen.RunFor(0.6f);
  // Where the invitation lay, the line that asks for a square is alone.
  EXPECT_FALSE(screen.board->m_tutorialTextLabel->ActiveSelf());
  EXPECT_TRUE(ArmedShown(screen));
  // However long the hint waits, no hand comes to demonstrate a drag.
  screen.RunFor(LevelScreenLayout::kTutorialIdleTime * 2);
  EXPECT_FALSE(GameBoardTestAccess::TutorialHand(*screen.board));
  EXPECT_TRUE(screen.board->m_squareHintArmed);
}

TEST(SquareHintRules, TheLetterATapOpens) {
  auto crossword = std::make_shared<CrosswordList>();
  // кот across from (0,0); ток down from (2,0): they share the т at (2,0).
  crossword->push_back(std::make_shared<CrosswordWord>("кот", Globals::HORIZONTAL, 0, 0, crossword, false));
  crossword->push_back(std::make_shared<CrosswordWord>("ток", Globals::VERTICAL, 2, 0, crossword, false));
  using SquareHint::Letter;
  struct Case {
    int x, y;
    std::optional<Letter> letter;
  };
  const Case cases[] = {
      {1, 0, Letter{0, 1}},  // on one word
      {2, 0, Letter{0, 2}},  // shared: the first word in list order
      {2, 2, Letter{1, 2}},  // the second word alone
      {5, 5, std::nullopt},  // no word there
  };
  for (const Case& c : cases) EXPECT_EQ(SquareHint::ClosedLetterAt(*crossword, c.x, c.y), c.letter) << c.x << c.y;
  (*crossword)[1]->m_openedSymbols.push_back(0);  // the shared т, recorded by ток only
  EXPECT_EQ(SquareHint::ClosedLetterAt(*crossword, 2, 0), std::nullopt);

  using SquareHint::Press;
  EXPECT_EQ(SquareHint::OnButton(false, true, 150, 150), Press::Arm);
  EXPECT_EQ(SquareHint::OnButton(false, true, 149, 150), Press::OpenStore);
  EXPECT_EQ(SquareHint::OnButton(true, true, 0, 150), Press::Cancel);
  EXPECT_EQ(SquareHint::OnButton(false, false, 1000, 150), Press::Nothing);
}

}  // namespace
