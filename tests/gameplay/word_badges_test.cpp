// The badges that answer an accepted word: "Bonus!" beside the chest for a bonus word only,
// and praise over the letter ring for a long word only; neither changes what the word pays.
#include <gtest/gtest.h>

#include "boards/Cell.h"
#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/WordBadges.h"
#include "gameplay/WordPraise.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"
#include "shared/TextIds.h"

namespace {

using namespace LevelScreenLayout;

// The fixture's levels, and a level 3 of two five-letter words (its bonus words include снос).
const std::string& ResourcesWithLongWords() {
  static TempDir dir;
  static const std::string path = [] {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fixture::ResourcesDir()))
      if (entry.path().filename() != "Data")
        fs::create_directory_symlink(fs::read_symlink(entry.path()), dir.Path() / entry.path().filename());
    fs::create_directories(dir.Path() / "Data/crosswords_ru");
    for (const auto& entry : fs::directory_iterator(fs::path(fixture::ResourcesDir()) / "Data"))
      if (entry.path().filename() != "crosswords_ru")
        fs::create_symlink(fs::read_symlink(entry.path()), dir.Path() / "Data" / entry.path().filename());
    dir.Write("Data/crosswords_ru/level_0001.txt", fixture::kLevel1);
    dir.Write("Data/crosswords_ru/level_0002.txt", fixture::kLevel2);
    dir.Write("Data/crosswords_ru/level_0003.txt", "0 2 сосна;0 0 насос v;");
    return dir.Path().string();
  }();
  return path;
}

TestEngineOptions WithLongWords() {
  TestEngineOptions options = fixture::Options();
  options.resourcesDir = ResourcesWithLongWords();
  return options;
}

std::string LabelOf(const engine::SceneObject* badge) {
  const engine::SceneObject* label = badge ? badge->FindChild("text") : nullptr;
  const engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

engine::SceneObject* Find(LevelScreen& screen, const char* name) { return screen.test.Scene().Find(name); }

TEST(BonusMark, ShowsBesideTheChestForABonusWordOnly) {
  LevelScreen screen(2);
  screen.Trace("ток");  // a crossword word
  screen.RunFor(0.1f);
  EXPECT_EQ(Find(screen, "bonus_mark"), nullptr);

  screen.RunFor(1.0f);
  screen.Trace("кот");  // a bonus word
  screen.RunFor(WordBadges::kPopTime);
  const engine::SceneObject* mark = Find(screen, "bonus_mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(LabelOf(mark), Globals::gGameApp->GetGameText(TextIds::kBonusMark));
  EXPECT_FALSE(LabelOf(mark).empty());
  EXPECT_EQ(mark->Parent(), screen.board->m_chestButton->Parent());
  EXPECT_GT(mark->localPosition.x, screen.board->m_chestButton->localPosition.x) << "beside the chest";
  // It is still there when the chest counts the word, and gone soon after.
  screen.RunFor(kBonusWordInChestDelay - WordBadges::kPopTime);
  EXPECT_NE(Find(screen, "bonus_mark"), nullptr);
  screen.RunFor(WordBadges::kBonusMarkFadeStart + WordBadges::kFadeTime - kBonusWordInChestDelay + 0.05f);
  EXPECT_EQ(Find(screen, "bonus_mark"), nullptr);

  // Found again: the notice and the chest's shake, no badge.
  screen.Trace("кот");
  screen.RunFor(0.1f);
  EXPECT_EQ(Find(screen, "bonus_mark"), nullptr);
}

TEST(BonusMark, TwoBonusWordsInQuickSuccessionShowOneBadge) {
  LevelScreen screen(3, 1.5f, WithLongWords());
  screen.Trace("снос");
  screen.RunFor(0.1f);
  screen.Trace("сон");
  screen.RunFor(0.1f);
  int marks = 0;
  for (std::size_t i = 0; i < screen.board->m_chestButton->Parent()->ChildCount(); ++i)
    marks += screen.board->m_chestButton->Parent()->Child(i)->Name() == "bonus_mark" ? 1 : 0;
  EXPECT_EQ(marks, 1);
}

TEST(WordPraise, OnlyLongWordsArePraised) {
  LevelScreen screen(3, 1.5f, WithLongWords());
  const int coins = screen.user->m_coins;
  screen.Trace("снос");  // a four-letter bonus word
  screen.RunFor(0.1f);
  EXPECT_EQ(Find(screen, "word_praise"), nullptr);

  screen.Trace("сосна");  // as long as the longest word of the level
  screen.RunFor(0.1f);
  const engine::SceneObject* praise = Find(screen, "word_praise");
  ASSERT_NE(praise, nullptr);
  EXPECT_EQ(LabelOf(praise), Globals::gGameApp->GetGameText(TextIds::kPraiseFirst));
  EXPECT_EQ(praise->Parent(), screen.board->m_circleBack->Parent());
  // The word opens as any other: at once in the model, its letters from 0.5 s on, no coins now.
  EXPECT_TRUE(screen.Word(0).m_opened);
  EXPECT_EQ(screen.user->m_coins, coins);
  // It lies over the ring but takes no touches: the next word is spelled through it.
  screen.Trace("сон");
  EXPECT_EQ(screen.board->CollectedWords().back(), "сон");
  screen.RunFor(WordBadges::kPraiseFadeStart + WordBadges::kFadeTime);
  EXPECT_EQ(Find(screen, "word_praise"), nullptr);
}

TEST(WordPraise, NeverCoversTheLetters) {
  LevelScreen screen(3, 1.5f, WithLongWords());
  screen.Trace("сосна");
  const auto overlapped = [&] {
    const engine::SceneObject* praise = Find(screen, "word_praise");
    if (!praise) return std::string("no praise");
    const engine::RectF p = engine::WorldRect(*praise);
    for (const auto& ref : screen.board->m_cells) {
      const engine::RectF c = engine::WorldRect(*ref.Get()->Owner());
      if (c.xMin < p.xMax && p.xMin < c.xMax && c.yMin < p.yMax && p.yMin < c.yMax) return ref.Get()->m_char;
    }
    return std::string();
  };
  // Where it pops up, and where it has floated to when it starts to fade.
  screen.RunFor(WordBadges::kPopTime + 0.02f);
  EXPECT_EQ(overlapped(), "");
  screen.RunFor(WordBadges::kPraiseFadeStart - WordBadges::kPopTime - 0.04f);
  EXPECT_EQ(overlapped(), "");
}

TEST(WordPraise, StepsGrowWithTheLetters) {
  struct Case {
    int letters, longest, step;
  };
  const Case cases[] = {
      {3, 3, -1}, {4, 4, -1},  // short levels praise nothing, not even their longest word
      {5, 5, 0},  {5, 6, -1},  // five letters only when nothing in the crossword is longer
      {6, 8, 1},  {7, 7, 2},  {8, 8, 3}, {12, 12, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WordPraise::PraiseStep(c.letters, c.longest), c.step) << c.letters << " of " << c.longest;
  // Every step has a text in both languages.
  for (const char* language : {"ru", "en"}) {
    TestEngineOptions options = fixture::Options();
    options.language = language;
    LevelScreen screen(0, 0, options);
    for (int step = 0; step < WordPraise::kSteps; ++step)
      EXPECT_FALSE(Globals::gGameApp->GetGameText(TextIds::kPraiseFirst + step).empty()) << language << step;
    EXPECT_FALSE(Globals::gGameApp->GetGameText(TextIds::kBonusMark).empty()) << language;
  }
}

}  // namespace
