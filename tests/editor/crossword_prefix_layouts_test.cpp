// What the level generator takes from the layouts of an order without searching: a word too
// long for the size limit in its direction finds no place, every layout the strict rule
// allows is also a layout when words may begin or end on another word's letter, and an order
// laid behind the leading words another order left on the field finds what it finds alone.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CrosswordTestHelpers.h"
#include "editor/builder/CrosswordPrefixLayouts.h"
#include "platform/text/Utf8.h"

namespace {

using CrosswordPrefixLayoutsTest = CrosswordTest;

// The layout texts of each depth of the order, laid word by word until a depth is empty.
std::vector<std::set<std::string>> LayoutsByDepth(const std::vector<std::string>& order, bool canBeFirstLastLetter) {
  CrosswordPrefixLayouts layouts;
  CrosswordPrefixLayouts::Settings settings;
  settings.m_canBeFirstLastLetter = canBeFirstLastLetter;
  layouts.Start(settings, order);
  std::vector<std::set<std::string>> depths;
  for (std::size_t w = 0; w < order.size(); ++w) {
    if (layouts.Extend(static_cast<int>(w)) == 0) break;
    std::set<std::string>& texts = depths.emplace_back();
    for (std::size_t i = 0; i < layouts.LayoutCount(); ++i) texts.insert(layouts.LayoutText(i));
  }
  return depths;
}

TEST_F(CrosswordPrefixLayoutsTest, AWordTooLongForItsDirectionFindsNoPlace) {
  struct Case {
    std::vector<std::string> order;
    bool canLie;  // the last word
  };
  const Case cases[] = {
      {{"internal"}, true},                        // eight across: the width allows it
      {{"internals"}, false},                      // nine across
      {{"trail", "internal"}, false},              // eight down: one more than the height allows
      {{"internal", "retail"}, true},              // six down
      {{"internal", "retail", "relation"}, true},  // eight across again
      {{"трава", "дерево", "карандаш"}, true},     // Russian letters count as one each
      {{"трава", "карандаш"}, false},
  };
  const CrosswordPrefixLayouts::Settings settings;
  for (const Case& c : cases) {
    const std::size_t last = c.order.size() - 1;
    EXPECT_EQ(CrosswordPrefixLayouts::CanLie(settings, engine::utf8::Length(c.order[last]), last), c.canLie)
        << c.order[last];
    const std::vector<std::set<std::string>> depths = LayoutsByDepth(c.order, true);
    // A word that cannot lie ends the order at its depth; CanLie promises nothing beyond that.
    if (!c.canLie) {
      EXPECT_EQ(depths.size(), last) << c.order[last];
    }
  }
  CrosswordPrefixLayouts::Settings unlimited;
  unlimited.m_sizeLimitEnabled = false;
  EXPECT_TRUE(CrosswordPrefixLayouts::CanLie(unlimited, 9, 1));
}

TEST_F(CrosswordPrefixLayoutsTest, TheLooseRuleKeepsEveryStrictLayout) {
  const std::vector<std::vector<std::string>> orders = {
      {"retail", "trail", "later", "alert", "tail", "rail"},
      {"instance", "ancient", "stance", "nice", "sent", "cast"},
      {"катер", "карта", "театр", "река", "акт"},
  };
  for (const std::vector<std::string>& order : orders) {
    const std::vector<std::set<std::string>> strict = LayoutsByDepth(order, false);
    const std::vector<std::set<std::string>> loose = LayoutsByDepth(order, true);
    ASSERT_GE(loose.size(), strict.size()) << order.front();
    for (std::size_t d = 0; d < strict.size(); ++d)
      for (const std::string& layout : strict[d]) EXPECT_TRUE(loose[d].count(layout)) << order.front() << " " << d;
  }
}

// The layout texts of the deepest depth, in their order.
std::vector<std::string> DeepestTexts(const CrosswordPrefixLayouts& layouts) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < layouts.LayoutCount(); ++i) texts.push_back(layouts.LayoutText(i));
  return texts;
}

// The orders of a set one after another on one field setup, each keeping the depths of the
// leading words it shares with the one before (and each cut short at its last depth), list the
// layouts that each order laid from scratch lists, in the same order.
TEST_F(CrosswordPrefixLayoutsTest, AnOrderLaidBehindKeptLeadingWordsFindsWhatItFindsAlone) {
  const std::vector<std::vector<std::string>> sets = {
      {"retail", "trail", "later", "tail", "rail"},
      {"катер", "карта", "театр", "река", "акт"},
  };
  constexpr std::size_t kEnough = 3;  // so that the cut of a last depth matters
  for (bool canBeFirstLastLetter : {false, true}) {
    CrosswordPrefixLayouts::Settings settings;
    settings.m_canBeFirstLastLetter = canBeFirstLastLetter;
    for (const std::vector<std::string>& words : sets) {
      std::vector<int> order(words.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      CrosswordPrefixLayouts shared;
      shared.Start(settings, words);
      std::vector<int> before;
      do {
        SCOPED_TRACE(::testing::Message()
                     << words[static_cast<std::size_t>(order[0])] << " ... "
                     << words[static_cast<std::size_t>(order.back())] << " first/last " << canBeFirstLastLetter);
        const auto layAll = [&](CrosswordPrefixLayouts& layouts, std::size_t from) {
          for (std::size_t w = from; w < order.size(); ++w)
            if (layouts.Extend(order[w], w + 1 == order.size() ? kEnough : SIZE_MAX) == 0) return;
        };
        CrosswordPrefixLayouts alone;
        alone.Start(settings, words);
        layAll(alone, 0);

        std::size_t keep = 0;
        while (!before.empty() && keep + 1 < order.size() && keep < shared.Depth() && before[keep] == order[keep])
          ++keep;
        shared.Truncate(keep);
        if (keep == 0 || shared.LayoutCount() > 0) layAll(shared, keep);
        before = order;
        ASSERT_EQ(shared.Depth() == order.size() && shared.LayoutCount() > 0,
                  alone.Depth() == order.size() && alone.LayoutCount() > 0);
        if (alone.Depth() == order.size()) {
          EXPECT_EQ(DeepestTexts(shared), DeepestTexts(alone));
        }
      } while (std::next_permutation(order.begin(), order.end()));
    }
  }
}

}  // namespace
