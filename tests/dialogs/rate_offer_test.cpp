// The play button offers the rate dialog at some levels, unless the player has
// rated or another dialog is open.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/RateOffer.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/templates/TemplateLibrary.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Writes a saved profile with the given level and rating, loads the game scene on it and tells
// whether a rate dialog is up after five frames. The profile has to be stored before the scene
// loads.
bool RateDialogOffered(int maxLevel, bool rated) {
  auto preferences = std::make_shared<engine::MemoryPreferences>();
  std::string flags = "<flag name=\"max_level\" value=\"" + std::to_string(maxLevel) + "\"/>";
  if (rated) flags += "<flag name=\"was_rate\" value=\"yes\"/>";
  preferences->SetString(User::kSaveKey, "<root coins=\"150\"><flags>" + flags + "</flags></root>");
  TestEngineOptions options;
  options.preferences = preferences;
  TestEngine test(options);
  RegisterGameBehaviours();
  EXPECT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
  test.Frames(5);
  // A missing app also reads as no offer, so the check on LoadScene above is what reveals a failed
  // start.
  return Globals::gGameApp && Globals::gGameApp->GetDialog(RATE_DIALOG) != nullptr;
}

TEST(RateOfferTest, TheOfferLevelsOfferItAndTheirNeighboursDoNot) {
  // The loop takes its levels from the same table, so without this line a changed table would go
  // unnoticed.
  static_assert(RateOffer::kOfferLevels == std::array<int, 3>{15, 25, 35});
  for (const int level : RateOffer::kOfferLevels) {
    EXPECT_TRUE(RateDialogOffered(level, false)) << level;
    EXPECT_FALSE(RateDialogOffered(level - 1, false)) << level - 1;
    EXPECT_FALSE(RateDialogOffered(level + 1, false)) << level + 1;
  }
  // Level 25 is offered in the loop above, so only the rating can make the difference here.
  EXPECT_FALSE(RateDialogOffered(RateOffer::kOfferLevels[1], true)) << "a player who rated is not asked again";
}

}  // namespace
