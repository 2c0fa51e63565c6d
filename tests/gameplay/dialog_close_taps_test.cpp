// Closing a dialog over the level screen: the dialog leaves at once, and the screen beneath
// takes a tap wherever the leaving dialog no longer covers the touched point.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelScreenFixture.h"
#include "dialogs/Dialog.h"
#include "platform/ui/DrawList.h"

namespace {

TEST(ClosingDialog, TheScreenBeneathTakesTapsWhereTheLeavingDialogNoLongerCovers) {
  struct Case {
    const char* what;
    float after;  // seconds from the tap on the close button to the tap on the level screen
    bool letter;  // the middle letter of the ring, else the shuffle button
    bool covered;
  };
  const Case cases[] = {
      {"the shuffle button, beside the dialog, at once", 0.05f, false, false},
      {"a letter the dialog still covers", 0.05f, true, true},
      {"that letter once the dialog has moved off it", 0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelScreen level(2, 3.0f);
    level.Click(level.board->m_optionsButton.Get());
    level.RunFor(1.0f);
    Dialog* options = Globals::gGameApp->GetDialog(OPTIONS_DIALOG);
    ASSERT_NE(options, nullptr);
    level.Click(options->BackKeyButton());
    level.RunFor(c.after);
    ASSERT_TRUE(options->IsOnClose()) << "the close button has not acted yet";

    if (!c.letter) {
      level.Click(level.board->m_buttonShuffle.Get());
      level.RunFor(0.2f);
      EXPECT_FALSE(level.board->SymbolCellsShown()) << "the shuffle did not start";
      continue;
    }
    // The letter nearest the middle, which the dialog leaves last but one.
    Cell* middle = nullptr;
    for (const auto& ref : level.board->m_cells)
      if (Cell* cell = ref.Get(); cell && (!middle || std::fabs(cell->Owner()->WorldPosition().x) <
                                                          std::fabs(middle->Owner()->WorldPosition().x)))
        middle = cell;
    ASSERT_NE(middle, nullptr);
    const engine::RectF panel = engine::WorldRect(*options->Owner()->FindChild("back"));
    ASSERT_EQ(panel.Contains(middle->Owner()->WorldPosition()), c.covered);
    level.Press(middle);
    EXPECT_EQ(level.board->SelectedWord().empty(), c.covered);
    level.Release();
  }
}

}  // namespace
