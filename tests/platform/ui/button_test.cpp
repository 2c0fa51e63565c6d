// Buttons: clicks through the event system, the selected object, listener order and tints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Feeds pointer input to buttons one frame at a time and checks the clicks, the selected object
// and the button states that follow. MakeButton gives each button a listener that notes its name
// and the current selection in clicks, which the tests compare and clear. The last two tests use
// no pointer: they call Click or set the state directly to check listener order and tint.
class ButtonTest : public ::testing::Test {
 protected:
  // Has to be declared before the engine, which takes its path. Members are destroyed in reverse
  // order, so the folder also outlasts the engine.
  TempDir folder;
  TestEngine test{{.resourcesDir = folder.Path().string(), .fixedWidthText = true, .pixelCamera = true}};

  Button& MakeButton(const std::string& name, float x) {
    SceneObject* object = test.Rect(name, {x, 0}, {100, 100});
    object->AddComponent<Image>();
    Button& button = object->AddComponent<Button>();
    // The name is captured by copy because the listener outlives this call. The selection is read
    // inside the listener, so the record shows what was selected at the moment of the click.
    button.AddListener([this, name] {
      const SceneObject* selected = test.Get().Events().CurrentSelectedObject();
      clicks.push_back(name + " selected=" + (selected ? selected->Name() : "none"));
    });
    return button;
  }
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, AReleaseOverThePressedButtonClicksItWithItSelected) {
  MakeButton("play", -200);
  MakeButton("hint", 200);
  // A press on the button's label reaches the button through its parents.
  SceneObject* label = test.Rect("text_label", {0, 0}, {50, 50}, test.Scene().Find("play"));
  label->AddComponent<Text>().raycastTarget = true;

  test.PressAt({-200, 0});
  EXPECT_EQ(test.Get().Events().CurrentSelectedObject(), test.Scene().Find("play")) << "selected on press";
  EXPECT_TRUE(clicks.empty());
  test.ReleaseAt({-200, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"play selected=play"}));

  clicks.clear();
  test.PressAt({-200, 0});
  test.ReleaseAt({200, 0});
  EXPECT_TRUE(clicks.empty()) << "a release over another button clicks neither";
  test.PressAt({0, 400});
  EXPECT_EQ(test.Get().Events().CurrentSelectedObject(), nullptr) << "a press on nothing clears the selection";
  test.ReleaseAt({0, 400});

  test.Frame([&](Input& in) {  // press and release within one frame still click
    in.PointerDown(test.ScreenPoint({200, 0}));
    in.PointerUp(test.ScreenPoint({200, 0}));
  });
  EXPECT_EQ(clicks, (std::vector<std::string>{"hint selected=hint"}));
}

TEST_F(ButtonTest, StatesFollowHoverPressAndInteractability) {
  Button& play = MakeButton("play", 0);
  test.MoveTo({0, 0});
  EXPECT_EQ(play.State(), SelectionState::Highlighted);
  test.PressAt({0, 0});
  EXPECT_EQ(play.State(), SelectionState::Pressed);
  // The pointer is still down and moves 300 units away, well outside the 100-unit button. The
  // press has already selected the button, so it falls back to Selected and not to Normal.
  test.Frame([&](Input& in) { in.PointerMove(test.ScreenPoint({0, 300})); });
  EXPECT_EQ(play.State(), SelectionState::Selected) << "held but dragged off: no longer pressed";
  test.ReleaseAt({0, 300});
  EXPECT_TRUE(clicks.empty());
  play.interactable = false;
  test.MoveTo({0, 0});
  EXPECT_EQ(play.State(), SelectionState::Disabled);
  test.TapAt({0, 0});
  EXPECT_TRUE(clicks.empty()) << "a disabled button does not click";
}

TEST_F(ButtonTest, ClickCallsListenersInOrderAndNewOnesWaitForTheNextClick) {
  Button& button = MakeButton("b", 0);
  std::vector<int> order;
  // Removes the listener MakeButton added, leaving only the two that write to order.
  button.onClick.clear();
  button.AddListener([&] { order.push_back(1); });
  // Adds to the listener list while Click is going through it, so the call must not be upset by
  // the list growing.
  button.AddListener([&] {
    order.push_back(2);
    button.AddListener([&] { order.push_back(3); });
  });
  button.Click();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  button.Click();
  // The second click runs the 3 added by the first and adds another one, which waits in turn. That
  // is why only one 3 appears.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(ButtonTint, StateColourTimesMultiplierClampedToOne) {
  // A button outside any scene is enough, since the tint is worked out from its colours, state and
  // interactable flag.
  Button button;
  button.colors.normalColor = {0.5f, 0.5f, 0.5f, 1};
  button.colors.pressedColor = {0.2f, 0.4f, 0.6f, 0.5f};
  button.colors.colorMultiplier = 2;
  EXPECT_EQ(button.CurrentTint(), (Color{1, 1, 1, 1}));
  button.SetState(SelectionState::Pressed);
  // Doubled, 0.2 and 0.4 become 0.4 and 0.8, while 0.6 becomes 1.2 and is cut to 1. The alpha is
  // multiplied too: 0.5 becomes 1.
  EXPECT_EQ(button.CurrentTint(), (Color{0.4f, 0.8f, 1, 1}));
  // Back to 1 so that the disabled colour can be compared unscaled. The button is still in the
  // Pressed state, which the flag below has to override.
  button.colors.colorMultiplier = 1;
  button.interactable = false;
  EXPECT_EQ(button.CurrentTint(), button.colors.disabledColor) << "not interactable wins over any state";
}

}  // namespace
