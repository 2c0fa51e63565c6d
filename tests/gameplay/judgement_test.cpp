// The four answers to a released word, with their sounds and timings.
#include <gtest/gtest.h>

#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/TextIds.h"

namespace {

using namespace LevelScreenLayout;

// Counts the root and all its descendants whose name contains the fragment, so a longer name with
// the fragment inside it counts too.
int CountNamed(engine::SceneObject* root, const std::string& fragment) {
  int n = root->Name().find(fragment) != std::string::npos ? 1 : 0;
  for (const auto& child : root->Children()) n += CountNamed(child.get(), fragment);
  return n;
}

// The text of the red field of a wrong word under `root`, empty when there is none.
std::string RedFieldText(const engine::SceneObject* root) {
  if (root->Name().find("red") != std::string::npos)
    if (const engine::SceneObject* label = root->FindChild("text")) return label->GetComponent<engine::Text>()->text;
  for (const auto& child : root->Children()) {
    const std::string text = RedFieldText(child.get());
    if (!text.empty()) return text;
  }
  return {};
}

TEST(WordCollection, ACrosswordWordOpensAndAFoundWordIsAnsweredWithANotice) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  screen.Trace("ток");
  EXPECT_TRUE(screen.Word(3).m_opened);
  EXPECT_EQ(board.m_collectedWords, std::vector<std::string>{"ток"});
  EXPECT_FALSE(screen.SoundAskedFor("word_opened"));
  // The sound is checked 0.05 s before and 0.05 s after its due time, so it may come neither early
  // nor late.
  screen.RunFor(kWordOpenedSoundDelay - 0.05f);
  EXPECT_FALSE(screen.SoundAskedFor("word_opened"));
  screen.RunFor(0.1f);
  EXPECT_TRUE(screen.SoundAskedFor("word_opened"));
  // A crossword word is collected but does not count as a bonus word.
  EXPECT_EQ(board.GetCollectedNotInCrosswordWordsCount(), 0);

  screen.RunFor(1.0f);
  // Taken after the reveal has had a second to finish; otherwise the resting place compared below
  // could be a point in the middle of an animation.
  const engine::Vec3 square = screen.Word(3).m_visualizedText[0]->m_object->localPosition;
  screen.Trace("ток");
  EXPECT_EQ(board.m_collectedWords.size(), 1u);
  EXPECT_TRUE(screen.SoundAskedFor("already_collected_word"));
  // The pill says that the word was found before, not the word itself.
  const engine::SceneObject* notice = screen.test.Get().GetScene().Find("word_field_copy");
  ASSERT_NE(notice, nullptr);
  const engine::SceneObject* label = notice->FindChild("text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text,
            utf8::ToUpper(Globals::gGameApp->GetGameText(TextIds::kAlreadyFound)));
  screen.RunFor(0.15f);  // the vertical word jolts along its own direction
  EXPECT_NE(screen.Word(3).m_visualizedText[0]->m_object->localPosition.y, square.y);
  // The chest turns only for a repeated bonus word; here the word in the grid gives the answer.
  EXPECT_EQ(board.m_chestButton->localRotationZ, 0);
  screen.RunFor(0.5f);
  EXPECT_EQ(screen.Word(3).m_visualizedText[0]->m_object->localPosition, square);
}

TEST(WordCollection, TheChestCountsTheBonusWordsFoundAndOnOffer) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  const engine::SceneObject* label = board.m_chestButton->FindChild("text_label");
  ASSERT_NE(label, nullptr);
  ASSERT_GT(board.GetBonusWordsOnOffer(), 0);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0/" + std::to_string(board.GetBonusWordsOnOffer()));
  EXPECT_TRUE(label->ActiveSelf());

  // The same level with only its crossword words on offer: no "0/0", and no empty pill either,
  // but the bonus words found so far.
  board.m_allPossibleWords.clear();
  for (const auto& word : *board.m_activeUserCrosswordWords) board.m_allPossibleWords.push_back(word->m_word);
  board.UpdateGameTexts();
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(label->GetComponent<engine::Text>()->text, "0");
}

TEST(WordCollection, ABonusWordGoesToTheChestAndAgainShakesIt) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  // The bonus path needs a word that the dictionary knows and the crossword of this level lacks.
  ASSERT_TRUE(CommonFunctions::IsWord("кот"));
  const int coins = screen.user->m_coins;
  screen.Trace("кот");
  EXPECT_EQ(board.GetCollectedNotInCrosswordWordsCount(), 1);
  screen.RunFor(kBonusWordInChestDelay - 0.05f);
  EXPECT_FALSE(screen.SoundAskedFor("word_to_chest"));
  screen.RunFor(0.1f);
  EXPECT_TRUE(screen.SoundAskedFor("word_to_chest"));
  EXPECT_EQ(screen.user->m_coins, coins);  // bonus words pay at the end of the level

  screen.Trace("кот");
  // The repeat leaves the count at 1, and the chest shakes in reply: turned by more than 1 after
  // 0.1 s, upright again a second later.
  EXPECT_EQ(board.GetCollectedNotInCrosswordWordsCount(), 1);
  screen.RunFor(0.1f);
  EXPECT_GT(board.m_chestButton->localRotationZ, 1.0f);
  screen.RunFor(1.0f);
  EXPECT_EQ(board.m_chestButton->localRotationZ, 0);
}

TEST(WordCollection, WrongWordsShakeARedFieldAndSingleLettersDoNothing) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  engine::SceneObject& back = *board.m_back.Get();
  ASSERT_FALSE(CommonFunctions::IsWord("кр"));
  // Objects with red in their names may already be on the board, so the test compares with this
  // count and not with zero.
  const int before = CountNamed(&back, "red");
  screen.Trace("кр");
  EXPECT_TRUE(screen.SoundAskedFor("wrong_word"));
  EXPECT_TRUE(board.m_collectedWords.empty());
  EXPECT_EQ(CountNamed(&back, "red"), before + 1);
  // The red field is held, then shrinks, and must be removed from the scene afterwards, not merely
  // hidden; 0.15 s is the margin for that.
  screen.RunFor(kWrongWordHoldTime + kWrongWordShrinkTime + 0.15f);
  EXPECT_EQ(CountNamed(&back, "red"), before);

  screen.Trace("к");
  EXPECT_TRUE(board.m_collectedWords.empty());
}

// кто is a common word but no noun: the first time in a launch the red field says why instead
// of shaking the word; later the plain shake. A word that is simply wrong keeps the shake and
// leaves the reason for later.
TEST(WordCollection, ANonNounSaysOncePerLaunchThatOnlyNounsCount) {
  LevelScreen screen(2);
  GameBoard& board = *screen.board;
  ASSERT_FALSE(CommonFunctions::IsWord("кто"));
  const auto redText = [&] { return RedFieldText(board.m_back.Get()); };
  const std::string reason = utf8::ToUpper(Globals::gGameApp->GetGameText(TextIds::kOnlyNouns));
  ASSERT_FALSE(reason.empty());
  struct Step {
    const char* word;
    std::string shown;
  };
  const Step steps[] = {{"кр", "КР"}, {"кто", reason}, {"кто", "КТО"}, {"кр", "КР"}};
  for (const Step& step : steps) {
    screen.Trace(step.word);
    EXPECT_TRUE(screen.SoundAskedFor("wrong_word")) << step.word;
    EXPECT_TRUE(board.m_collectedWords.empty());
    EXPECT_EQ(redText(), step.shown) << step.word;
    screen.RunFor(kNotANounReasonHoldTime + kWrongWordShrinkTime + 0.15f);
  }
}

TEST(WordCollection, AWordOpenedByHintsIsAcceptedWithoutAFlight) {
  LevelScreen screen(2);
  CrosswordWord& rock = screen.Word(2);
  while (!rock.m_opened) rock.ShowRandomLetter(0, CrosswordWord::kRandomLetter, engine::Engine::Get().Random());
  screen.RunFor(1.0f);
  screen.Trace("рок");
  EXPECT_EQ(screen.board->m_collectedWords, std::vector<std::string>{"рок"});
  screen.RunFor(0.6f);
  EXPECT_FALSE(screen.SoundAskedFor("word_opened"));
}

}  // namespace
