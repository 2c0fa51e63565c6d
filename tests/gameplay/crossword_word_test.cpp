/*
 * Checks how a crossword word opens: which letter lies at a grid position, how a square shared by
 * two words is recorded in both, and when the reveal, coin and shake animations take effect. The
 * fixture draws three crossing words on a board scene, and the cases then drive single words or
 * their visuals directly. An animated change shows only after the scene's time is run forward, so
 * the cases alternate a call, a stretch of time and a look at the square's objects. Those
 * stretches add up within a case: changing one shifts the later checks.
 */
#include <algorithm>

#include "boards/BoardTestScene.h"
#include "boards/CrosswordWordCell.h"
#include "boards/CrosswordWordVisuals.h"
#include "crossword/CrosswordWord.h"
#include "platform/tween/TweenTimer.h"

namespace {

using Cells = std::vector<std::shared_ptr<CrosswordWordCell>>;

// The word starts at x 2, y 5. Read horizontally, position 3,5 is index 1, "a", while 3,6 lies off
// its row and gives an empty string; read vertically the same "a" is at 2,6.
TEST(CrosswordWordModel, LetterByPositionFollowsTheDirection) {
  struct Case {
    Globals::WORD_DIRECTION direction;
    int x, y;
    const char* expected;
  };
  const Case cases[] = {{Globals::HORIZONTAL, 3, 5, "a"},
                        {Globals::HORIZONTAL, 3, 6, ""},
                        {Globals::VERTICAL, 2, 6, "a"},
                        {Globals::VERTICAL, 3, 5, ""},
                        {Globals::HORIZONTAL, 2, 5, "c"}};
  for (const Case& c : cases) {
    CrosswordWord word("cat", c.direction, 2, 5, nullptr, false);
    EXPECT_EQ(word.GetLetterByPos(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

// The scene with a drawn crossword: кот across the top row, кит down from its first letter
// and ток down from its last letter.
class CrosswordOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.board->MoveAndScaleHudElements(true);
    // The list exists before its words because each word is given the pointer to it; the words are
    // then appended one by one, so the list is complete only after the loop.
    crossword = std::make_shared<CrosswordList>();
    for (auto [text, direction, x] : {std::tuple{"кот", Globals::HORIZONTAL, 0},
                                      std::tuple{"кит", Globals::VERTICAL, 0}, std::tuple{"ток", Globals::VERTICAL, 2}})
      crossword->push_back(std::make_shared<CrosswordWord>(text, direction, x, 0, crossword, false));
    root = scene.board->VisualizeCrossword(*crossword, 1000, 1000, false, cells, false);
    root->SetParent(scene.Find("Back"), false);
  }
  CrosswordWord& Word(int i) { return *(*crossword)[static_cast<std::size_t>(i)]; }
  // The letter index counts within the given word, not on the grid. The к is letter 0 of both кот
  // and кит; the т is letter 2 of кот but letter 0 of ток.
  engine::SceneObject* Square(int word, int letter) {
    return Word(word).m_visualizedText[static_cast<std::size_t>(letter)]->m_object.Get();
  }
  // A closed square holds a single space, and an opened one the capital letter, though the words
  // are given in lower case.
  std::string Shown(int word, int letter) {
    return Square(word, letter)->FindChild("text")->GetComponent<engine::Text>()->text;
  }
  // Both backs are checked, so a square caught with the two of them active does not count as open.
  bool ShowsOpen(int word, int letter) {
    return Square(word, letter)->FindChild("back_opened")->ActiveSelf() &&
           !Square(word, letter)->FindChild("back_closed")->ActiveSelf();
  }

  // Declared first and so destroyed last: the words and cells are released while the scene still
  // exists.
  BoardTestScene scene;
  std::shared_ptr<CrosswordList> crossword;
  Cells cells;
  engine::SceneObject* root = nullptr;
};

// Opening without animation takes effect within the call, so no time is run here. The crossing
// words note the index of the shared letter but stay unopened, and their other squares stay
// closed.
TEST_F(CrosswordOpening, OpeningACrossingSquareIsOnlyRecordedByTheOtherWord) {
  Word(0).ShowWord(false, 0);
  EXPECT_TRUE(Word(0).m_opened);
  EXPECT_EQ(Word(1).m_openedSymbols, std::vector<int>{0});
  EXPECT_EQ(Word(2).m_openedSymbols, std::vector<int>{0});
  EXPECT_FALSE(Word(1).m_opened);
  EXPECT_TRUE(ShowsOpen(1, 0));
  EXPECT_EQ(Shown(1, 0), "К");
  EXPECT_FALSE(Word(1).m_visualizedText[1]->m_opened);
  EXPECT_FALSE(ShowsOpen(1, 1));
}

TEST_F(CrosswordOpening, WordOpenedByCrossingsAndHintsWithoutBeingCollected) {
  // ток: its т comes from кот, the о from a hint; the last к then completes it.
  Word(0).ShowWord(false, 0);
  Word(2).ShowRandomLetter(0, 1, engine::Engine::Get().Random());
  EXPECT_FALSE(Word(2).m_opened);
  // With т and о open, к is the one letter left, so even the random choice must return index 2.
  std::shared_ptr<CrosswordWordCell> last =
      Word(2).ShowRandomLetter(0.5f, CrosswordWord::kRandomLetter, engine::Engine::Get().Random());
  EXPECT_EQ(last, Word(2).m_visualizedText[2]);
  EXPECT_TRUE(Word(2).m_opened);
  // Sorted because the check is about which letters are recorded, not in what order.
  std::vector<int> sorted = Word(2).m_openedSymbols;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
}

// An index inside the word opens that letter within the call. Index 7 is outside a three-letter
// word: it is logged, and a random closed letter opens with the animation instead.
TEST_F(CrosswordOpening, ChosenIndexOpensAtOnceAndABadOneFallsBackToARandomAnimatedLetter) {
  std::shared_ptr<CrosswordWordCell> cell = Word(0).ShowRandomLetter(0, 1, engine::Engine::Get().Random());
  EXPECT_EQ(cell, Word(0).m_visualizedText[1]);
  EXPECT_TRUE(cell->m_opened);
  EXPECT_EQ(Shown(0, 1), "О");
  EXPECT_TRUE(ShowsOpen(0, 1));

  // Emptied so that an entry found afterwards can only come from the bad index.
  scene.test.LogLines().entries.clear();
  cell = Word(0).ShowRandomLetter(0, 7, engine::Engine::Get().Random());
  EXPECT_FALSE(scene.test.LogLines().entries.empty());
  ASSERT_NE(cell, nullptr);
  // The о is already open, so the fallback has to pick к or т.
  EXPECT_NE(cell, Word(0).m_visualizedText[1]);
  EXPECT_EQ(cell->m_object->FindChild("text")->GetComponent<engine::Text>()->text, " ");  // animated: not yet
  scene.test.RunFor(0.2f);
  EXPECT_NE(cell->m_object->FindChild("text")->GetComponent<engine::Text>()->text, " ");
  EXPECT_EQ(Word(0).m_openedSymbols.size(), 2u);
}

TEST_F(CrosswordOpening, OpenWordGivesNoLetter) {
  Word(0).ShowWord(false, 0);
  scene.test.LogLines().entries.clear();
  EXPECT_EQ(Word(0).ShowRandomLetter(0.5f, CrosswordWord::kRandomLetter, engine::Engine::Get().Random()), nullptr);
  EXPECT_FALSE(scene.test.LogLines().entries.empty());
}

// The hints record 1 and 2, and opening the whole word then appends only the missing 0, which
// gives 1, 2, 0 without repeats.
TEST_F(CrosswordOpening, ShowWordRecordsEachLetterOnceAndFadesOnlyClosedLetters) {
  Word(1).ShowRandomLetter(0, 1, engine::Engine::Get().Random());
  Word(1).ShowRandomLetter(0, 2, engine::Engine::Get().Random());
  Word(1).ShowWord(true, 0);
  EXPECT_EQ(Word(1).m_openedSymbols, (std::vector<int>{1, 2, 0}));
  scene.test.Frames(1);
  auto textAlpha = [&](int letter) {
    return Square(1, letter)->FindChild("text")->GetComponent<engine::Text>()->color.a;
  };
  EXPECT_EQ(textAlpha(0), 0);  // was closed: fades in
  EXPECT_EQ(textAlpha(1), 1);  // was open: only bounces
  scene.test.RunFor(0.12f);
  // The bounce shrinks all three squares, those opened earlier by hints included.
  for (int letter = 0; letter < 3; ++letter) EXPECT_LT(Square(1, letter)->localScale.x, 1) << letter;
  scene.test.RunFor(1.0f);
  for (int letter = 0; letter < 3; ++letter) {
    EXPECT_FLOAT_EQ(Square(1, letter)->localScale.x, 1);
    EXPECT_FLOAT_EQ(textAlpha(letter), 1);
    EXPECT_TRUE(ShowsOpen(1, letter));
  }
  EXPECT_EQ(Shown(1, 0), "К");
}

// The letters start about 0.05 s apart after the 0.5 s delay. Each check falls between two starts:
// at 0.57 s the second square has begun to shrink and the third is still at full size.
TEST_F(CrosswordOpening, RevealTimelineOfAWordStartsLettersAndStreaksInTurn) {
  Word(0).ShowWord(true, 0.5f);
  auto squareScale = [&](int letter) { return Square(0, letter)->localScale.x; };
  auto streakX = [&](int letter) { return Square(0, letter)->FindChild("blink_image")->localPosition.x; };
  // The streak objects are active from the call on, waiting at x = -100 until their turn.
  for (int letter = 0; letter < 3; ++letter) EXPECT_TRUE(Square(0, letter)->FindChild("blink_image")->ActiveSelf());

  scene.test.RunFor(0.52f);
  EXPECT_LT(squareScale(0), 1);
  EXPECT_FLOAT_EQ(squareScale(1), 1);
  scene.test.RunFor(0.05f);  // 0.57
  EXPECT_LT(squareScale(1), 1);
  EXPECT_FLOAT_EQ(squareScale(2), 1);
  scene.test.RunFor(0.05f);  // 0.62
  EXPECT_LT(squareScale(2), 1);
  EXPECT_EQ(Shown(0, 0), " ");  // the letter appears when the square is down, at 0.65

  // Streaks at 1.1, 1.23875 and 1.3775 s.
  scene.test.RunFor(0.5f);  // 1.12
  EXPECT_GT(streakX(0), -100);
  EXPECT_FLOAT_EQ(streakX(1), -100);
  scene.test.RunFor(0.14f);  // 1.26
  EXPECT_GT(streakX(1), -100);
  EXPECT_FLOAT_EQ(streakX(2), -100);
  scene.test.RunFor(0.14f);  // 1.40
  EXPECT_GT(streakX(2), -100);

  scene.test.RunFor(0.5f);
  for (int letter = 0; letter < 3; ++letter) {
    EXPECT_FALSE(Square(0, letter)->FindChild("blink_image")->ActiveSelf());
    EXPECT_FALSE(Square(0, letter)->GetComponent<engine::Image>()->enabled);
    EXPECT_EQ(Shown(0, letter), std::string(letter == 0 ? "К" : letter == 1 ? "О" : "Т"));
    EXPECT_FALSE(Square(0, letter)->FindChild("back_closed")->ActiveSelf());
  }
}

// The cell lets go of its coin during the call, but the profile is paid only when the coin lands,
// between 0.95 and 1.05 s.
TEST_F(CrosswordOpening, CoinOfAHintedLetterFliesOffAndPaysOnArrival) {
  Word(1).m_additionalWord = true;
  CrosswordWordVisuals::AddCoinsToCells(Word(1));
  for (const auto& cell : Word(1).m_visualizedText) {
    ASSERT_TRUE(cell->m_coin);
    EXPECT_EQ(cell->m_coin->Parent(), cell->m_object.Get());
    EXPECT_FALSE(cell->m_coin->FindChild("crossword_coin_mask")->ActiveSelf());
  }
  const int before = scene.Profile().m_coins;
  std::shared_ptr<CrosswordWordCell> cell =
      Word(1).ShowRandomLetter(0.5f, CrosswordWord::kRandomLetter, engine::Engine::Get().Random());
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->m_coin);
  scene.test.RunFor(0.45f);
  EXPECT_EQ(scene.Profile().m_coins, before);
  scene.test.RunFor(0.5f);  // 0.95: still on its way
  EXPECT_EQ(scene.Profile().m_coins, before);
  scene.test.RunFor(0.1f);
  EXPECT_EQ(scene.Profile().m_coins, before + Globals::gAdditionalWordCoinsCellCount);
}

TEST_F(CrosswordOpening, CoinWordsCrossingOnASquarePayBothTheirCoinsThere) {
  // кот and кит share their к: one coin lies there for the two words.
  const auto coinsLyingOn = [](engine::SceneObject* square) {
    // A coin is recognised by its mask child, which the square's other children lack.
    int coins = 0;
    for (const auto& child : square->Children()) coins += child->FindChild("crossword_coin_mask") != nullptr;
    return coins;
  };
  for (int word : {0, 1}) {
    Word(word).m_additionalWord = true;
    CrosswordWordVisuals::AddCoinsToCells(Word(word));
  }
  EXPECT_EQ(coinsLyingOn(Square(0, 0)), 1);
  const int before = scene.Profile().m_coins;
  Word(0).ShowWord(false, 0);  // the к opens with кот
  scene.test.RunFor(1.0f);
  EXPECT_EQ(coinsLyingOn(Square(0, 0)), 0);
  // Three squares open, but the shared к pays for both words: 3 + 1 = 4 shares. The и and т add 2
  // more later, so the two three-letter words pay 6 in total.
  EXPECT_EQ(scene.Profile().m_coins, before + 4 * Globals::gAdditionalWordCoinsCellCount);
  Word(1).ShowWord(false, 0);  // и and т are left of кит
  scene.test.RunFor(1.0f);
  EXPECT_EQ(scene.Profile().m_coins, before + 6 * Globals::gAdditionalWordCoinsCellCount);
}

// The first coin peaks near 15 at 0.25 s, with the second still lower, and is back down by 0.51 s.
// Once the word is open, neither hopping nor adding coins has an effect.
TEST_F(CrosswordOpening, CoinsHopInTurnUntilTheirWordIsOpen) {
  CrosswordWordVisuals::AddCoinsToCells(Word(1));
  auto coinY = [&](int letter) {
    return Word(1).m_visualizedText[static_cast<std::size_t>(letter)]->m_coin->localPosition.y;
  };
  CrosswordWordVisuals::MakeCoinsJumpAnim(Word(1));
  scene.test.RunFor(0.25f);
  EXPECT_NEAR(coinY(0), 15, 0.5f);
  EXPECT_LT(coinY(1), 15);
  scene.test.RunFor(0.26f);
  EXPECT_NEAR(coinY(0), 0, 0.01f);
  // The glint runs over the first coin from 0.6 s.
  engine::SceneObject* mask = Word(1).m_visualizedText[0]->m_coin->FindChild("crossword_coin_mask");
  EXPECT_TRUE(mask->ActiveSelf());
  scene.test.RunFor(0.5f);
  EXPECT_FALSE(mask->ActiveSelf());
  scene.test.RunFor(1.0f);

  scene.test.LogLines().entries.clear();
  // Index 9 is outside the word, so the call must leave a log entry.
  CrosswordWordVisuals::MakeCellCoinJumpAnim(Word(1), 9, 0);
  EXPECT_FALSE(scene.test.LogLines().entries.empty());

  Word(1).ShowWord(false, 0);
  for (const auto& cell : Word(1).m_visualizedText) EXPECT_FALSE(cell->m_coin);
  // Counted after the opening, which may have started tweens of its own; the two calls below must
  // add none.
  const std::size_t running = scene.test.Get().Tweens().ActiveCount();
  CrosswordWordVisuals::MakeCoinsJumpAnim(Word(1));
  CrosswordWordVisuals::AddCoinsToCells(Word(1));
  EXPECT_EQ(scene.test.Get().Tweens().ActiveCount(), running);
  for (const auto& cell : Word(1).m_visualizedText) EXPECT_FALSE(cell->m_coin);
}

// Letter 1 is used because it is not a crossing square in either word. After the 0.1 s delay it is
// 30 units out at 0.2 s, 21 units to the other side at 0.3 s and home by 0.45 s. The shadow is a
// separate object and has to make the same swing.
TEST_F(CrosswordOpening, WordFoundAgainShakesAlongItsDirection) {
  struct Case {
    int word;
    engine::Vec3 axis;
  };
  for (const Case& c : {Case{0, {1, 0, 0}}, Case{1, {0, 1, 0}}}) {
    engine::SceneObject* square = Square(c.word, 1);
    engine::SceneObject* shadow = Word(c.word).m_visualizedText[1]->m_shadowObject.Get();
    const engine::Vec3 home = square->localPosition, shadowHome = shadow->localPosition;
    CrosswordWordVisuals::PlayWordAlreadyCollectedAnim(Word(c.word), 0.1f);
    scene.test.RunFor(0.2f);
    ExpectNear(square->localPosition, home + c.axis * 30, 0.5f);
    ExpectNear(shadow->localPosition, shadowHome + c.axis * 30, 0.5f);
    scene.test.RunFor(0.1f);
    ExpectNear(square->localPosition, home - c.axis * 21, 0.5f);
    scene.test.RunFor(0.15f);
    ExpectNear(square->localPosition, home);
  }
}

}  // namespace
