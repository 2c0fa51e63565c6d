// The search for one strict layout of a set of words in any order: it finds one exactly when
// the full build of every order does, and what it finds is a layout the builder lists for that
// order (same words on the same squares), within the size limit.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CrosswordTestHelpers.h"
#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuildDriver.h"
#include "editor/builder/CrosswordBuilder.h"
#include "editor/builder/CrosswordFirstLayout.h"
#include "editor/builder/CrosswordLayout.h"

namespace {

using CrosswordFirstLayoutTest = CrosswordTest;

std::vector<std::string> ShippedLevelWords(const std::string& language, int level) {
  char name[64];
  std::snprintf(name, sizeof name, "/Data/crosswords_%s/level_%04d.txt", language.c_str(), level);
  std::ifstream in(std::string(LUMBRIX_RESOURCES_DIR) + name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
  for (const auto& word : *crossword) words.push_back(word->m_word);
  return words;
}

bool SamePlaces(const CrosswordList& a, const CrosswordList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i]->m_word != b[i]->m_word || a[i]->m_direction != b[i]->m_direction || a[i]->m_x != b[i]->m_x ||
        a[i]->m_y != b[i]->m_y)
      return false;
  return true;
}

TEST_F(CrosswordFirstLayoutTest, FindsALayoutExactlyWhenTheFullBuildDoesAndOneTheBuilderLists) {
  std::vector<std::vector<std::string>> sets = {
      {"кот"},
      {"кот", "ток"},
      {"cat", "top"},  // only when a word may begin on another's letter
      {"cat", "dog"},  // no letter in common
      {"палатка", "лапка", "плата"},
      {"палатка", "палата", "плакат", "палка", "плата"},
      {"stop", "spot", "pots", "tops", "post"},
  };
  // Shipped sets of five to eight words, some with no strict layout at all.
  for (int level : {90, 150, 180, 240, 270, 300}) sets.push_back(ShippedLevelWords("en", level));
  for (int level : {200, 400}) sets.push_back(ShippedLevelWords("ru", level));
  for (const std::vector<std::string>& words : sets) {
    ASSERT_FALSE(words.empty());
    for (bool canBeFirstLastLetter : {false, true}) {
      std::string name;
      for (const std::string& word : words) name += word + " ";
      SCOPED_TRACE(name + (canBeFirstLastLetter ? "(first/last on)" : "(first/last off)"));
      CrosswordBuildDriver driver;
      driver.m_builder.m_canBeFirstLastLetter = canBeFirstLastLetter;
      driver.StartBuildProccess(words);
      while (driver.m_inBuildProccess) driver.BuildStep();
      const bool buildFinds = !driver.m_builder.m_buildedCrosswords.empty();

      CrosswordFirstLayout search;
      CrosswordFirstLayout::Settings settings;
      settings.m_canBeFirstLastLetter = canBeFirstLastLetter;
      const std::vector<CrosswordFirstLayout::Placed> placed = search.Find(settings, words);
      ASSERT_EQ(!placed.empty(), buildFinds);
      if (placed.empty()) continue;
      ASSERT_EQ(placed.size(), words.size());
      const std::shared_ptr<CrosswordList> layout = CrosswordFirstLayout::MakeLayout(placed, words);
      EXPECT_EQ(StrictRuleViolations(*layout, canBeFirstLastLetter), std::vector<std::string>{});
      int width = 0, height = 0;
      CalcCrosswordSize(*layout, width, height);
      EXPECT_LE(width, 8);
      EXPECT_LE(height, 7);

      // The builder's search of the order laid lists the same layout.
      CrosswordBuilder builder;
      builder.m_canBeFirstLastLetter = canBeFirstLastLetter;
      std::vector<std::string> order;
      for (const auto& word : *layout) order.push_back(word->m_word);
      builder.TryBuildCrossword(nullptr, order, nullptr, Globals::HORIZONTAL);
      bool listed = false;
      for (const auto& built : builder.m_buildedCrosswords) listed = listed || SamePlaces(*built, *layout);
      EXPECT_TRUE(listed) << GetCrosswordHashString(*layout);
    }
  }
}

}  // namespace
