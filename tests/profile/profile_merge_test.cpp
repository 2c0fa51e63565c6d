// Merging this copy's changes into a newer profile another copy of the game stored: each
// value by its rule, nothing either copy gained lost.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "profile/ProfileMerge.h"
#include "store/Purchaser.h"

namespace {

using Flags = std::map<std::string, std::string>;

// Checks a three-way merge: the base tells which values this copy changed, and those changes are
// applied on top of what the other copy stored. Numbers carry over as differences, while flags
// follow the rule chosen by their key.
TEST(ProfileMergeTest, EachValueMergesByItsRule) {
  struct Case {
    const char* what;
    ProfileState base, mine, stored, merged;
  };
  // Coins are stored + (mine - base): 1150 + (180 - 150) = 1180, and 0 + (0 - 100) is held at 0.
  // In the flag row, sound_disabled is gone from mine though still stored, and that removal counts
  // as a change made here.
  const Case cases[] = {
      {"coins earned here and bought there both count", {150, {}}, {180, {}}, {1150, {}}, {1180, {}}},
      {"coins spent here come off the other copy's balance", {500, {}}, {400, {}}, {700, {}}, {600, {}}},
      {"spending what the other copy spent too stops at 0", {100, {}}, {0, {}}, {0, {}}, {0, {}}},
      {"the highest level never goes back, whichever copy is ahead",
       {0, {{"max_level", "3"}}},
       {0, {{"max_level", "5"}}},
       {0, {{"max_level", "9"}}},
       {0, {{"max_level", "9"}}}},
      {"the highest level of this copy when it is the higher",
       {0, {{"max_level", "3"}}},
       {0, {{"max_level", "12"}}},
       {0, {{"max_level", "9"}}},
       {0, {{"max_level", "12"}}}},
      {"every credited purchase is kept, each once",
       {0, {{"credited_purchases", "p1"}}},
       {0, {{"credited_purchases", "p1;p2"}}},
       {0, {{"credited_purchases", "p1;p3"}}},
       {0, {{"credited_purchases", "p1;p3;p2"}}}},
      {"a flag changed here wins, one changed there is kept",
       {0, {{"sound_disabled", "yes"}, {"level_no_ads", "2"}}},
       {0, {{"level_no_ads", "3"}}},
       {0, {{"sound_disabled", "yes"}, {"level_no_ads", "0"}, {"was_rate", "yes"}}},
       {0, {{"level_no_ads", "3"}, {"was_rate", "yes"}}}},
      {"a flag this copy left alone takes the other copy's change, removal included",
       {0, {{"active_level", "4;10;tea;"}}},
       {0, {{"active_level", "4;10;tea;"}, {"was_purchase", "yes"}}},
       {0, {}},
       {0, {{"was_purchase", "yes"}}}},
      {"ad revenue adds up",
       {0, {{"ad_revenue", "1.5"}}},
       {0, {{"ad_revenue", "2"}}},
       {0, {{"ad_revenue", "4"}}},
       {0, {{"ad_revenue", "4.5"}}}},
  };
  for (const Case& c : cases) {
    // All three arguments have one type, so a swap would compile; exchanging base and mine would
    // turn 1180 into 1120.
    const ProfileState merged = MergeProfiles(c.base, c.mine, c.stored);
    EXPECT_EQ(merged.coins, c.merged.coins) << c.what;
    // Whole maps are compared, so a leftover flag fails as surely as a missing one.
    EXPECT_EQ(merged.flags, c.merged.flags) << c.what;
  }
}

// Ties the purchaser's own key to the union rule. Under the rule for ordinary flags, p1;p2 here
// would replace p1;p3 there and p3 would be lost.
TEST(ProfileMergeTest, ThePurchasersCreditedIdsAreKeptFromBothCopies) {
  EXPECT_EQ(MergeRuleFor(Purchaser::kCreditedFlag), MergeRule::UnionOfIds);
}

}  // namespace
