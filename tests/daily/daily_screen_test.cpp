// The daily puzzle in the running game: the start screen's button and its badge, the calendar,
// the day's level on the level screen under its own title, its resume record kept apart from
// the numbered levels', and its reward, which a kill before it lands does not lose.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "boards/StartScreenScene.h"
#include "daily/CalendarDialog.h"
#include "daily/DailyLevelMaker.h"
#include "daily/DailyPuzzle.h"
#include "daily/DailyRecord.h"
#include "dialogs/WinDialog.h"
#include "shared/TextIds.h"

namespace {

constexpr std::int64_t kDay = 86'400'000;

// Noon of the day, UTC, with no zone offset.
void SetDate(TestEngine& test, int key) { test.Clock().Set(CalendarDate::FromKey(key)->DayNumber() * kDay + kDay / 2); }

class DailyScreenTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }

  static TestEngineOptions Options(std::shared_ptr<engine::IPreferences> prefs = nullptr) {
    TestEngineOptions options;
    options.language = GetParam();
    options.country = std::string(GetParam()) == "ru" ? "RU" : "US";
    options.preferences = prefs ? prefs : std::make_shared<engine::MemoryPreferences>();
    return options;
  }
  // The scene on 4 January 2027, settled on the start screen.
  static void Settle(StartScreenScene& scene) {
    SetDate(scene.test, 20270104);
    scene.RunFor(2.0f);
  }
  static DailyPuzzle& Daily(StartScreenScene& scene) {
    return *scene.Find(DailyPuzzle::kObjectName)->GetComponent<DailyPuzzle>();
  }
  static std::string BadgeSprite(StartScreenScene& scene) {
    return scene.Find(DailyPuzzle::kObjectName)->FindChild("badge")->GetComponent<engine::Image>()->sprite;
  }
  // From the start screen through the calendar's play button into today's puzzle.
  static void EnterTodaysPuzzle(StartScreenScene& scene) {
    scene.Click(scene.Find(DailyPuzzle::kObjectName));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.app->GetDialog(CALENDAR_DIALOG) != nullptr; }, 1.0f));
    scene.RunFor(1.0f);
    scene.Click(scene.app->GetDialog(CALENDAR_DIALOG)->Owner()->FindPath("back/button_play"));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.level->m_boardActive; }, 3.0f));
    scene.RunFor(2.0f);
  }
  static void SolveAll(StartScreenScene& scene) {
    std::vector<std::string> words;
    for (const auto& word : *scene.level->m_activeUserCrosswordWords) words.push_back(word->m_word);
    for (const std::string& word : words) {
      scene.Spell(word);
      scene.RunFor(0.6f);
    }
  }
};

TEST_P(DailyScreenTest, TheButtonOpensTheCalendarWhosePlayStartsTheDaysPuzzleUnderItsTitle) {
  StartScreenScene scene(Options());
  Settle(scene);
  EXPECT_EQ(BadgeSprite(scene), "sprites/daily_open");
  scene.Click(scene.Find(DailyPuzzle::kObjectName));
  ASSERT_TRUE(scene.RunUntil([&] { return scene.app->GetDialog(CALENDAR_DIALOG) != nullptr; }, 1.0f));
  engine::SceneObject* calendar = scene.app->GetDialog(CALENDAR_DIALOG)->Owner();
  const auto text = [&](const std::string& path) {
    return calendar->FindPath(path)->GetComponent<engine::Text>()->text;
  };
  const bool ru = std::string(GetParam()) == "ru";
  EXPECT_EQ(text("back/month"), ru ? "Январь 2027" : "January 2027");
  EXPECT_EQ(text("back/streak"), ru ? "Серия: 0" : "Streak: 0");
  // 1 January 2027 is a Friday: the fifth cell of the first row; today is ringed.
  EXPECT_EQ(CalendarDialog::FirstCellOf(2027, 1), 4);
  EXPECT_TRUE(calendar->FindPath("back/days/day_4/today")->ActiveSelf());
  EXPECT_FALSE(calendar->FindPath("back/days/day_3/today")->ActiveSelf());

  scene.RunFor(1.0f);
  scene.Click(calendar->FindPath("back/button_play"));
  ASSERT_TRUE(scene.RunUntil([&] { return scene.level->m_boardActive; }, 3.0f));
  ASSERT_TRUE(scene.level->m_sideLevel);
  EXPECT_EQ(scene.level->ProgressId(), "daily-20270104");
  const std::size_t words = scene.level->m_activeUserCrosswordWords->size();
  EXPECT_EQ(scene.level->LevelInfoText(), std::string(ru ? "Головоломка дня, 4 января" : "Daily puzzle, 4 January") +
                                              "  \u00b7  0/" + std::to_string(words));
  // The numbered levels are untouched: the start screen still leads to level 1.
  EXPECT_EQ(scene.user->GetMaxAvailableLevel(), 1);
}

// Started at launch (the --daily flag does so after the first frame, before the start screen's
// first step): the screen still fades in from its dark start and the level screen is the one shown.
TEST_P(DailyScreenTest, StartedAtLaunchThePuzzleIsShownOnceTheDarkStartHasFadedIn) {
  StartScreenScene scene(Options());
  SetDate(scene.test, 20270104);
  ASSERT_TRUE(Daily(scene).LoadOnLevelScreen(*CalendarDate::FromKey(20270104)));
  scene.RunFor(2.0f);
  EXPECT_FLOAT_EQ(scene.FadeAlpha(), 0);
  EXPECT_FALSE(scene.FadeShown());
  EXPECT_TRUE(scene.level->m_boardActive);
  EXPECT_FALSE(scene.map->m_boardActive);
  EXPECT_EQ(scene.level->ProgressId(), "daily-20270104");
  EXPECT_TRUE(scene.Find("circle_back")->ActiveSelf());
  EXPECT_FALSE(scene.Find("button_play")->ActiveSelf());
  EXPECT_FALSE(scene.Find("person")->ActiveSelf());
}

// The first press does not wait for the generator: today's level is made while the start
// screen sits idle (not under a dialog), and it is the level the date makes on demand.
TEST_P(DailyScreenTest, TodaysLevelIsMadeAheadOnTheIdleStartScreen) {
  StartScreenScene scene(Options());
  const CalendarDate today = *CalendarDate::FromKey(20270104);
  SetDate(scene.test, today.Key());
  scene.app->CreateOptionsDialog();
  scene.RunFor(3.0f);
  EXPECT_FALSE(Daily(scene).IsMakingAhead(today) || Daily(scene).HasLevel(today));
  scene.app->GetDialog(OPTIONS_DIALOG)->Close();
  scene.RunFor(2.0f);
  // Made, or on its way on the worker while the frames go on.
  EXPECT_TRUE(Daily(scene).IsMakingAhead(today) || Daily(scene).HasLevel(today));
  EXPECT_FALSE(Daily(scene).IsMakingAhead(today.AddDays(1)) || Daily(scene).HasLevel(today.AddDays(1)));
  const std::optional<DailyLevel> onDemand = DailyLevelMaker::FromResources()->Make(today, 1);
  ASSERT_TRUE(onDemand);
  EXPECT_EQ(Daily(scene).LevelOf(today)->m_text, onDemand->m_text);
}

TEST_P(DailyScreenTest, AnUnfinishedPuzzleResumesOnlyIntoItself) {
  StartScreenScene scene(Options());
  Settle(scene);
  EnterTodaysPuzzle(scene);
  const std::string first = (*scene.level->m_activeUserCrosswordWords)[0]->m_word;
  scene.Spell(first);
  scene.RunFor(1.0f);
  scene.app->OnApplicationFocus(false);
  const std::string record = scene.user->GetFlag("active_level");
  ASSERT_EQ(record.rfind("daily-20270104;", 0), 0u) << record;

  // The daily's record restores into the daily.
  ASSERT_TRUE(Daily(scene).LoadOnLevelScreen(*CalendarDate::FromKey(20270104)));
  EXPECT_EQ(scene.level->m_collectedWords, std::vector<std::string>{first});
  EXPECT_TRUE(scene.level->m_levelResumed);

  // Never into a numbered level: the record is dropped there.
  scene.user->SetFlag("active_level", record);
  ASSERT_TRUE(scene.level->StartLoadCrossword(1));
  EXPECT_TRUE(scene.level->m_collectedWords.empty());
  EXPECT_FALSE(scene.level->m_levelResumed);

  // Nor a numbered level's record into the daily.
  scene.user->SetFlag("active_level", "1;5;" + first + ";");
  ASSERT_TRUE(Daily(scene).LoadOnLevelScreen(*CalendarDate::FromKey(20270104)));
  EXPECT_TRUE(scene.level->m_collectedWords.empty());
  EXPECT_EQ(scene.user->GetFlag("active_level"), "");
}

TEST_P(DailyScreenTest, TheWinPaysOnceAndAKillBeforeTheRewardLandsLosesNothing) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  int coinsAtWin = 0;
  {
    StartScreenScene scene(Options(prefs));
    Settle(scene);
    EnterTodaysPuzzle(scene);
    SolveAll(scene);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.app->GetDialog(WIN_DIALOG) != nullptr; }, 10.0f));
    auto* win = static_cast<WinDialog*>(scene.app->GetDialog(WIN_DIALOG));
    EXPECT_EQ(win->m_coinsRewardCount,
              Globals::gDailyPuzzleReward + win->m_collectedBounsWordsCount * Globals::gBonusWordReward);
    // Its own title, not the numbered levels' "Level complete!".
    EXPECT_EQ(win->Owner()->FindPath("back/title")->GetComponent<engine::Text>()->text,
              std::string(GetParam()) == "ru" ? "Головоломка дня решена!" : "Daily puzzle solved!");
    const DailyRecord record = DailyRecord::Read(*scene.user);
    EXPECT_TRUE(record.IsSolvedOnItsDay(*CalendarDate::FromKey(20270104)));
    EXPECT_EQ(record.m_owedCoins, Globals::gDailyPuzzleReward);
    EXPECT_EQ(record.CurrentStreak(*CalendarDate::FromKey(20270104)), 1);
    coinsAtWin = scene.user->m_coins;
    // The process ends here, before continue: what was saved is all there is.
  }
  Globals::ResetForTests();
  StartScreenScene again(Options(prefs));
  Settle(again);
  EXPECT_EQ(again.user->m_coins, coinsAtWin + Globals::gDailyPuzzleReward);
  EXPECT_EQ(DailyRecord::Read(*again.user).m_owedCoins, 0);
  EXPECT_EQ(BadgeSprite(again), "sprites/daily_solved");
  // Solved: the calendar's button has nothing left to play, and the puzzle pays no more.
  EXPECT_FALSE(Daily(again).Play(*CalendarDate::FromKey(20270104)));
}

TEST_P(DailyScreenTest, TheContinueButtonPaysTheRewardAndSettlesWhatWasOwed) {
  StartScreenScene scene(Options());
  Settle(scene);
  EnterTodaysPuzzle(scene);
  SolveAll(scene);
  ASSERT_TRUE(scene.RunUntil([&] { return scene.app->GetDialog(WIN_DIALOG) != nullptr; }, 10.0f));
  auto* win = static_cast<WinDialog*>(scene.app->GetDialog(WIN_DIALOG));
  scene.RunFor(4.0f);
  const int reward = win->m_coinsRewardCount;
  const int before = scene.user->m_coins;
  scene.Click(win->m_continueButton.Get());
  ASSERT_TRUE(scene.RunUntil([&] { return scene.user->m_coins != before; }, 3.0f));
  EXPECT_EQ(scene.user->m_coins, before + reward);
  EXPECT_EQ(DailyRecord::Read(*scene.user).m_owedCoins, 0);
  scene.RunFor(2.0f);
  EXPECT_EQ(BadgeSprite(scene), "sprites/daily_solved");
  EXPECT_EQ(scene.user->GetMaxAvailableLevel(), 1);
}

TEST_P(DailyScreenTest, APuzzleFinishedAfterMidnightPaysAsYesterdaysAndKeepsNoStreak) {
  StartScreenScene scene(Options());
  Settle(scene);
  EnterTodaysPuzzle(scene);
  // Midnight passes while the player is still at it.
  SetDate(scene.test, 20270105);
  SolveAll(scene);
  ASSERT_TRUE(scene.RunUntil([&] { return scene.app->GetDialog(WIN_DIALOG) != nullptr; }, 10.0f));
  const DailyRecord record = DailyRecord::Read(*scene.user);
  EXPECT_TRUE(record.IsSolved(*CalendarDate::FromKey(20270104)));
  EXPECT_FALSE(record.IsSolvedOnItsDay(*CalendarDate::FromKey(20270104)));
  EXPECT_EQ(record.CurrentStreak(*CalendarDate::FromKey(20270105)), 0);
  EXPECT_EQ(record.m_owedCoins, Globals::gDailyPuzzleReward);
  // The new day's puzzle is still to play.
  EXPECT_EQ(CalendarDialog::ChoosePlay(record, *CalendarDate::FromKey(20270105)), CalendarDialog::PlayChoice::Today);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DailyScreenTest, ::testing::Values("en", "ru"));

}  // namespace
