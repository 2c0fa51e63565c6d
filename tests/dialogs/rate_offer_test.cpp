// The play button offers the rate dialog at levels 15, 25 and 35, unless the player has
// rated or another dialog is open.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/templates/TemplateLibrary.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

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
  return Globals::gGameApp && Globals::gGameApp->GetDialog(RATE_DIALOG) != nullptr;
}

TEST(RateOfferTest, LevelsFifteenTwentyFiveAndThirtyFiveOfferIt) {
  const std::pair<int, bool> offered[] = {{15, true}, {25, true}, {35, true}, {14, false}, {16, false}, {26, false}};
  for (const auto& [level, expected] : offered) EXPECT_EQ(RateDialogOffered(level, false), expected) << level;
  EXPECT_FALSE(RateDialogOffered(25, true)) << "a player who rated is not asked again";
}

}  // namespace
