// What the fox says on the start screen follows what happened: a level left unfinished (by
// the back key, or by closing the game) is waiting, and the fox says so, not what it said
// about the last level won, nor the greeting for a new puzzle.
#include <algorithm>
#include <string>
#include <vector>

#include "boards/StartScreenScene.h"
#include "shared/TextIds.h"

namespace {

class PhraseGame : public StartScreenScene {
 public:
  using StartScreenScene::StartScreenScene;

  std::vector<std::string> Group(int first) {
    std::vector<std::string> group;
    for (int id = first; app->IsHaveGameText(id); ++id) group.push_back(Text(id));
    return group;
  }
  bool BubbleSaysOneOf(int first) {
    const std::vector<std::string> group = Group(first);
    return std::find(group.begin(), group.end(), BubbleText()) != group.end();
  }
};

TEST(FoxPhrase, ALevelLeftUnfinishedIsWhatTheFoxTalksAbout) {
  for (const char* language : {"ru", "en"}) {
    SCOPED_TRACE(language);
    TestEngineOptions options = LaunchFrom({{"max_level", "4"}});
    options.language = language;
    {
      PhraseGame game(options);
      game.RunFor(0.6f);
      ASSERT_GE(game.Group(TextIds::kPhrasesLevelInProgress).size(), 2u);
      // As after a fast win: the bubble still praises the speed when the player comes back.
      game.map->SetPersonBuubleTextBySituation("level_passed_fast");
      game.EnterLevel();
      game.Spell(utf8::ToLower((*game.level->ActiveCrossword())[0]->m_word));
      game.RunFor(1.0f);
      game.PressBack();
      ASSERT_TRUE(game.map->m_boardActive);
      game.RunFor(2.5f);
      EXPECT_TRUE(game.BubbleSaysOneOf(TextIds::kPhrasesLevelInProgress))
          << "after the back key: " << game.BubbleText();
      game.test.Get().GetScene().NotifyFocus(false);
    }
    // Launched again with the level stored unfinished.
    PhraseGame again(options);
    again.RunFor(2.0f);
    EXPECT_TRUE(again.BubbleSaysOneOf(TextIds::kPhrasesLevelInProgress)) << "after a relaunch: " << again.BubbleText();
  }
}

TEST(FoxPhrase, WithNothingWaitingForPlayTheFoxGreets) {
  // No level stored; or one that play does not lead to (a level entered some other way).
  for (const char* stored : {"", "2;35;кот;"}) {
    SCOPED_TRACE(stored);
    PhraseGame game(LaunchFrom({{"max_level", "4"}, {"active_level", stored}}));
    game.RunFor(2.0f);
    EXPECT_TRUE(game.BubbleSaysOneOf(TextIds::kPhrasesStartGame)) << game.BubbleText();
  }
}

}  // namespace
