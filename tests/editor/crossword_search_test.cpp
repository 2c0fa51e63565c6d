/*
 * Exercises the builder's search, which lays words in a given order: the first across from 8,8,
 * the later ones turn by turn down and across, each crossing what already lies there. Results are
 * turned into level texts and compared as ordered lists, so a changed sweep order fails as surely
 * as a missing layout. The expected lists come from fixed texts, from a plain sweep of the whole
 * field, or from an unlimited build filtered by size. The first/last-letter switch is set through
 * a global before a builder is made, because the builders here are not given it directly.
 */
#include <gtest/gtest.h>

#include "CrosswordTestHelpers.h"
#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuilder.h"
#include "editor/builder/CrosswordField.h"
#include "editor/builder/CrosswordLayout.h"
#include "editor/builder/CrosswordPlacement.h"

namespace {

constexpr auto H = Globals::HORIZONTAL;
constexpr auto V = Globals::VERTICAL;

using CrosswordSearchTest = CrosswordTest;

// A level text holds only start and word, not direction, so equal texts alone do not prove equal
// directions. Each held pointer is dereferenced, so the list must contain no null layouts.
std::vector<std::string> Serialized(const CrosswordBuilder& builder) {
  std::vector<std::string> texts;
  for (const auto& layout : builder.m_buildedCrosswords)
    texts.push_back(LevelFile::GetCrosswordSerializationStr(*layout));
  return texts;
}

// Uses a fresh builder per call, so layouts of an earlier search cannot count towards the stop
// limit. The first/last switch has no parameter here; callers set the global first.
std::vector<std::string> Build(const std::vector<std::string>& order, bool sizeLimit = true) {
  CrosswordBuilder builder;
  builder.m_sizeLimitEnabled = sizeLimit;
  builder.TryBuildCrossword(nullptr, order, nullptr, H);
  return Serialized(builder);
}

// The search written the plain way: every square of the field tried for every word, on copies.
void PlainSweep(const CrosswordField& field, std::vector<std::string> rest, std::vector<std::string> words,
                std::vector<std::tuple<int, int, Globals::WORD_DIRECTION>> starts, Globals::WORD_DIRECTION direction,
                std::vector<std::string>& found) {
  // All words are laid. words[i] began at starts[i], so both lists must grow together, and the
  // text must match the level format exactly, as in "8 8 CAT;9 7 TAN;".
  if (rest.empty()) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
      text +=
          std::to_string(std::get<0>(starts[i])) + " " + std::to_string(std::get<1>(starts[i])) + " " + words[i] + ";";
    found.push_back(text);
    return;
  }
  // Columns outside, rows inside: this nesting fixes the order of the found layouts, which the
  // caller compares with the builder's. TAN at 9,7 therefore comes before TAN at 10,8.
  for (int x = 0; x < field.m_fieldSize; ++x)
    for (int y = 0; y < field.m_fieldSize; ++y) {
      int intersections = 0;
      // The test also refuses a word that crosses nothing, so words without a common letter end
      // the branch here with no text recorded. The count itself is not needed.
      if (!IsCanPlaceWordToCrosswordFiled(field, rest.front(), direction, x, y, intersections)) continue;
      // A copy for each placement keeps sibling branches apart: a word tried at one square leaves
      // no letters or flags behind for the next square, and nothing has to be taken away again.
      CrosswordField copy(field.m_fieldSize);
      copy.CopyField(field, field.m_fieldSize);
      PlaceWordToCrosswordFiled(copy, rest.front(), direction, x, y);
      auto nextWords = words;
      nextWords.push_back(rest.front());
      auto nextStarts = starts;
      nextStarts.emplace_back(x, y, direction);
      PlainSweep(copy, {rest.begin() + 1, rest.end()}, nextWords, nextStarts, direction == H ? V : H, found);
    }
}

TEST_F(CrosswordSearchTest, ASingleWordLiesAloneInTheMiddleEvenPastTheLayoutLimit) {
  CrosswordBuilder builder;
  // Fills the list with 101 null pointers, one past the stop at 100, which is enough to halt a
  // longer search. Only the entry added afterwards may be dereferenced.
  builder.m_buildedCrosswords.resize(101);
  builder.TryBuildCrossword(nullptr, {"кот"}, nullptr, H);
  ASSERT_EQ(builder.m_buildedCrosswords.size(), 102u);
  const CrosswordList& layout = *builder.m_buildedCrosswords.back();
  ASSERT_EQ(layout.size(), 1u);
  EXPECT_EQ(layout[0]->m_word, "кот");
  EXPECT_EQ(layout[0]->m_direction, H);
  EXPECT_EQ(Starts(layout), (std::vector<std::pair<int, int>>{{8, 8}}));
  EXPECT_FALSE(layout[0]->m_additionalWord);
  // The word points back to the very list that holds it, not to a copy with the same content.
  EXPECT_EQ(layout[0]->m_parentCrossword.lock().get(), &layout);
}

struct SearchCase {
  std::vector<std::string> order;
  bool canBeFirstLastLetter;
  bool sizeLimit;
  std::vector<std::string> layouts;  // level texts, in the order found
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  for (const std::string& word : c.order) *os << word << " ";
  *os << "switch " << c.canBeFirstLastLetter << " limit " << c.sizeLimit;
}

class SearchCaseTest : public CrosswordTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCaseTest, FindsExactlyTheseLayoutsInThisOrder) {
  const SearchCase& c = GetParam();
  // Must come before Build, which creates its builder itself and leaves the switch alone.
  Globals::gCanBeFirstLastLetter = c.canBeFirstLastLetter;
  EXPECT_EQ(Build(c.order, c.sizeLimit), c.layouts);
}

// TAN down from 9,7 puts its A on CAT's A at 9,8 and is strict; down from 10,8 it begins on CAT's
// T and needs the switch. An order counts only when all its words are laid: кот and ток alone
// would fit with the switch off, yet adding кто leaves an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCaseTest,
    ::testing::Values(
        SearchCase{{"CAT", "DOG"}, true, true, {}},
        // TOP can only cross CAT on its own first letter.
        SearchCase{{"CAT", "TOP"}, false, true, {}}, SearchCase{{"CAT", "TOP"}, true, true, {"8 8 CAT;10 8 TOP;"}},
        SearchCase{{"CAT", "TAN"}, false, true, {"8 8 CAT;9 7 TAN;"}},
        SearchCase{{"CAT", "TAN"}, true, true, {"8 8 CAT;9 7 TAN;", "8 8 CAT;10 8 TAN;"}},
        // ток crosses on о; кто then finds no strict place with the switch off.
        SearchCase{{"кот", "ток", "кто"}, false, true, {}},
        SearchCase{{"кот", "ток", "кто"}, true, true, {"8 8 кот;8 6 ток;7 6 кто;", "8 8 кот;10 8 ток;10 10 кто;"}},
        // Nine squares wide: dropped by the size limit, kept without it.
        SearchCase{{"ABCDEFGHI"}, false, true, {}}, SearchCase{{"ABCDEFGHI"}, false, false, {"8 8 ABCDEFGHI;"}},
        SearchCase{{"ABCDEFGH"}, false, true, {"8 8 ABCDEFGH;"}}));

// Carries no expected texts, unlike SearchCase: the plain sweep works them out while the test
// runs.
struct StrictCase {
  std::vector<std::string> order;
  bool canBeFirstLastLetter;
};

void PrintTo(const StrictCase& c, std::ostream* os) {
  for (const std::string& word : c.order) *os << word << " ";
  *os << "switch " << c.canBeFirstLastLetter;
}

class StrictLayoutsTest : public CrosswordTest, public ::testing::WithParamInterface<StrictCase> {};

TEST_P(StrictLayoutsTest, EveryLayoutIsStrictAndTheSweepOrderIsKept) {
  const StrictCase& c = GetParam();
  Globals::gCanBeFirstLastLetter = c.canBeFirstLastLetter;
  CrosswordBuilder builder;
  // The plain sweep knows no size limit, so the builder must run without one for the lists to
  // agree.
  builder.m_sizeLimitEnabled = false;
  builder.TryBuildCrossword(nullptr, c.order, nullptr, H);
  // Without this, an empty result would skip every check in the loop below.
  ASSERT_FALSE(builder.m_buildedCrosswords.empty());

  for (const auto& layout : builder.m_buildedCrosswords) {
    ASSERT_EQ(layout->size(), c.order.size());
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      EXPECT_EQ((*layout)[i]->m_word, c.order[i]);
      EXPECT_EQ((*layout)[i]->m_parentCrossword.lock(), layout);
    }
    // Checked apart from the sweep, which relies on the placement test and so could not reveal a
    // wrong rule there.
    EXPECT_EQ(StrictRuleViolations(*layout, c.canBeFirstLastLetter), std::vector<std::string>{})
        << LevelFile::GetCrosswordSerializationStr(*layout);
  }

  // Against the plain sweep over every square: the same layouts, in the same order (up to
  // the stop after more than 100 layouts).
  CrosswordField field(16);
  PlaceWordToCrosswordFiled(field, c.order.front(), H, 8, 8);
  std::vector<std::string> expected;
  PlainSweep(field, {c.order.begin() + 1, c.order.end()}, {c.order.front()}, {{8, 8, H}}, V, expected);
  // The builder stops only once it holds more than 100, so the 101st layout is still kept. The
  // sweep runs to its end and is cut to the same length.
  if (expected.size() > 101) expected.resize(101);
  EXPECT_EQ(Serialized(builder), expected);
}

INSTANTIATE_TEST_SUITE_P(RussianWordSets, StrictLayoutsTest,
                         ::testing::Values(StrictCase{{"палатка", "лапка", "плата", "палка", "тапка"}, false},
                                           StrictCase{{"палатка", "лапка", "плата", "палка", "тапка"}, true},
                                           StrictCase{{"картина", "нитка", "карта", "кран"}, false},
                                           StrictCase{{"нитка", "картина", "карта", "кран", "тина"}, true}));

// The second search adds to the list the first one left. On its own, ток would cross кот at 8,6,
// 9,7 and 10,8, so an unchanged count of 101 shows that it was not tried.
TEST_F(CrosswordSearchTest, StopsOnceMoreThanAHundredLayoutsAreHeld) {
  Globals::gCanBeFirstLastLetter = true;
  CrosswordBuilder builder;
  builder.m_sizeLimitEnabled = false;
  builder.TryBuildCrossword(nullptr, {"палатка", "лапка", "плата", "палка", "тапка", "лапа"}, nullptr, H);
  EXPECT_EQ(builder.m_buildedCrosswords.size(), 101u);
  // Already past the limit: no word after the first is tried any more.
  builder.TryBuildCrossword(nullptr, {"кот", "ток"}, nullptr, H);
  EXPECT_EQ(builder.m_buildedCrosswords.size(), 101u);
}

// кот is already on the field and in the used list, so the search starts with the second word and
// direction V. The result must equal that of the whole order кот, ток, кто.
TEST_F(CrosswordSearchTest, GoesOnFromAGivenFieldWithoutChangingIt) {
  Globals::gCanBeFirstLastLetter = true;
  auto field = std::make_shared<CrosswordField>(16);
  PlaceWordToCrosswordFiled(*field, "кот", H, 8, 8);
  // A copy of the cells, since the builder gets the shared field itself. The comparison below
  // covers the letters, not the placement flags.
  const std::vector<CrosswordCell> before = field->m_field;
  auto used = MakeLayout({{8, 8, "кот", H}});

  CrosswordBuilder builder;
  builder.TryBuildCrossword(field, {"ток", "кто"}, used, V);
  EXPECT_EQ(Serialized(builder), (std::vector<std::string>{"8 8 кот;8 6 ток;7 6 кто;", "8 8 кот;10 8 ток;10 10 кто;"}));
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(field->m_field[i].m_symbol, before[i].m_symbol);
  EXPECT_TRUE(builder.m_fieldPool.m_crosswordFiledsUsedPool.empty());
}

// An empty used pool means that every field taken for a search was handed back. The free pool may
// hold at most five fields here, one per word, however many placements were tried.
TEST_F(CrosswordSearchTest, FieldsGoBackToTheFreePoolAndStayFewOverManySearches) {
  Globals::gCanBeFirstLastLetter = true;
  const std::vector<std::string> words = {"нитка", "картина", "карта", "кран", "тина"};
  for (int run = 0; run < 20; ++run) {
    CrosswordBuilder builder;
    builder.TryBuildCrossword(nullptr, words, nullptr, H);
    ASSERT_FALSE(builder.m_buildedCrosswords.empty());
    EXPECT_TRUE(builder.m_fieldPool.m_crosswordFiledsUsedPool.empty());
    // The search works on one field, placing and taking away words.
    EXPECT_LE(builder.m_fieldPool.m_crosswordFiledsFreePool.size(), words.size());
  }
}

// Partial layouts beyond the size limit are cut early; the layouts that come out must be those
// of the full search, filtered by size afterwards, in the same order.
TEST_F(CrosswordSearchTest, CuttingOversizedPartialLayoutsKeepsTheSameLayouts) {
  const std::vector<std::vector<std::string>> orders = {{"картина", "нитка", "карта", "кран"},
                                                        {"тина", "картина", "нитка"},
                                                        {"палатка", "плата", "лапка"},
                                                        {"плата", "палатка", "тапка", "лапа"},
                                                        {"самовар", "сова", "омар"},
                                                        {"триангл", "ангел", "тигр"},
                                                        {"кошка", "кок", "шок"},
                                                        {"дорога", "город", "рог", "дог"}};
  for (bool canBeFirstLastLetter : {false, true}) {
    Globals::gCanBeFirstLastLetter = canBeFirstLastLetter;
    for (const auto& order : orders) {
      CrosswordBuilder unlimited;
      unlimited.m_sizeLimitEnabled = false;
      unlimited.TryBuildCrossword(nullptr, order, nullptr, H);
      // A list of 101 was cut short, so filtering it could miss small layouts that the limited
      // search still reaches, having spent none of its count on oversized ones. Only complete
      // lists can be compared.
      if (unlimited.m_buildedCrosswords.size() > CrosswordBuilder::kStopCollectingAfter) continue;
      std::vector<std::string> expected;
      for (const auto& layout : unlimited.m_buildedCrosswords) {
        int sizeX = 0, sizeY = 0;
        CalcCrosswordSize(*layout, sizeX, sizeY);
        // Width and height have different limits, 8 and 7, so swapping them would change which
        // layouts are expected.
        if (sizeX <= 8 && sizeY <= 7) expected.push_back(LevelFile::GetCrosswordSerializationStr(*layout));
      }
      EXPECT_EQ(Build(order), expected) << order.front() << " " << canBeFirstLastLetter;
    }
  }
}

// There is no first word to lay, so the search must return without reading one and without keeping
// a field in use.
TEST_F(CrosswordSearchTest, NoWordsGiveNoLayoutAndOnlyALogLine) {
  CrosswordBuilder builder;
  builder.TryBuildCrossword(nullptr, {}, nullptr, H);
  EXPECT_TRUE(builder.m_buildedCrosswords.empty());
  EXPECT_TRUE(builder.m_fieldPool.m_crosswordFiledsUsedPool.empty());
}

}  // namespace
