// Every screen at every window shape, from a tall 9:21 phone to a 21:9 landscape window: each
// button of the screen lies inside the game area the window shows, and a tap at its centre
// hits it. A landscape window keeps a portrait game area in its middle, so nothing of a
// screen, dialog, ad card or store panel is left outside the window or cut off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdRewardDialog.h"
#include "boards/StartScreenScene.h"
#include "consent/UserConsentController.h"
#include "dialogs/Dialog.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "platform/desktop/HouseAdsSdk.h"
#include "platform/desktop/LocalStorePanel.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "shared/TextIds.h"

namespace {

struct Shape {
  int width, height;
};

// Tall phones, the reference phone, a tablet, a square, and three landscape windows.
constexpr Shape kShapes[] = {{1080, 2520}, {1080, 2340}, {540, 960},  {1536, 2048},
                             {1024, 1024}, {1280, 800},  {1280, 720}, {2520, 1080}};

std::string Label(const Shape& shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

class ShapedGame : public StartScreenScene {
 public:
  ShapedGame(const Shape& shape, const std::string& country)
      : StartScreenScene(Options(shape, country)), m_label(Label(shape)) {
    // The render resolution the game asked for takes effect, as a back end does it.
    engine::Screen& screen = test.Get().GetScreen();
    screen.ApplyResolution({0, 0, shape.width, shape.height});
  }

  // The part of the view the game is laid out in, in world units.
  engine::RectF GameArea() {
    const engine::Vec2 size = engine::StageSize(test.Get().MainCamera(), test.Get().GetScreen());
    return {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
  }

  // Each button is shown inside the game area, and a tap at its centre reaches it.
  void ExpectReachable(const std::string& screen, const std::vector<engine::SceneObject*>& buttons) {
    const std::string where = screen + " at " + m_label;
    ASSERT_FALSE(buttons.empty()) << where;
    const engine::RectF area = GameArea();
    for (engine::SceneObject* button : buttons) {
      ASSERT_NE(button, nullptr) << where;
      const std::string what = button->Name() + " of the " + where;
      EXPECT_TRUE(button->ActiveInHierarchy()) << what;
      const engine::RectF r = engine::WorldRect(*button);
      if (r.xMin <= area.xMin && r.yMin <= area.yMin && r.xMax >= area.xMax && r.yMax >= area.yMax) {
        // A backdrop that closes its dialog: a tap beside the dialog, near a corner, reaches it.
        EXPECT_EQ(SelectedAt({area.xMin + 10, area.yMin + 10, 0}, button), button) << what;
        continue;
      }
      constexpr float kRounding = 0.5f;
      EXPECT_GE(r.xMin, area.xMin - kRounding) << what;
      EXPECT_LE(r.xMax, area.xMax + kRounding) << what;
      EXPECT_GE(r.yMin, area.yMin - kRounding) << what;
      EXPECT_LE(r.yMax, area.yMax + kRounding) << what;
      const engine::Vec3 centre{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2, 0};
      EXPECT_EQ(SelectedAt(centre, button), button) << "a tap at the centre of " << what << " misses it";
    }
  }
  // The button when a tap at the world point reaches it (or something inside it), else what it reaches.
  engine::SceneObject* SelectedAt(engine::Vec3 point, engine::SceneObject* button) {
    engine::SceneObject* hit = test.Get().Events().HitTest(test.Get(), point);
    for (engine::SceneObject* o = hit; o; o = o->Parent())
      if (o == button) return button;
    return hit;
  }
  // Every button shown under root.
  static std::vector<engine::SceneObject*> ButtonsUnder(engine::SceneObject* root) {
    std::vector<engine::SceneObject*> out;
    if (!root) return out;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(false))
      if (button->Owner()->ActiveInHierarchy()) out.push_back(button->Owner());
    return out;
  }
  std::vector<engine::SceneObject*> Named(std::initializer_list<const char*> names) {
    std::vector<engine::SceneObject*> out;
    for (const char* name : names) out.push_back(Find(name));
    return out;
  }
  void EnterLevel() {
    Click(Find("button_play"));
    ASSERT_TRUE(RunUntil([&] { return level->m_boardActive; }, 1.2f));
    RunFor(2.0f);
  }

 private:
  static TestEngineOptions Options(const Shape& shape, const std::string& country) {
    TestEngineOptions options;
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    options.country = country;
    return options;
  }
  std::string m_label;
};

TEST(WindowShapes, TheStartScreenTheLevelAndTheWinDialog) {
  for (const Shape& shape : kShapes) {
    ShapedGame game(shape, "RU");
    game.RunFor(1.5f);
    game.ExpectReachable("start screen", game.Named({"button_play", "settings_button", "coins_button"}));
    game.EnterLevel();
    game.ExpectReachable("level screen", game.Named({"button_hint", "button_square_hint", "button_shuffle",
                                                     "settings_button", "coins_button", "chest_button"}));
    // Level 1 is won with its two words; its win dialog counts up, then offers its buttons.
    game.Spell("кот");
    game.RunFor(0.1f);
    game.Spell("ток");
    ASSERT_TRUE(game.RunUntil([&] { return game.app->GetDialog(WIN_DIALOG) != nullptr; }, 6.0f)) << Label(shape);
    game.RunFor(4.0f);
    game.ExpectReachable("win dialog", ShapedGame::ButtonsUnder(game.app->GetDialog(WIN_DIALOG)->Owner()));
  }
}

struct DialogCase {
  const char* name;
  std::function<Dialog*(GameApp&)> open;
};

TEST(WindowShapes, EveryDialogOfTheStartScreen) {
  const DialogCase dialogs[] = {
      {"store", [](GameApp& a) { return a.CreateStoreDialog(); }},
      {"options", [](GameApp& a) -> Dialog* { return a.CreateOptionsDialog(); }},
      {"more games", [](GameApp& a) -> Dialog* { return a.CreateMoreGamesDialog(); }},
      {"rate", [](GameApp& a) -> Dialog* { return a.CreateRateDialog(); }},
      {"info",
       [](GameApp& a) -> Dialog* {
         return a.CreateInfoDialog(TextIds::kNoConnectionHeader, TextIds::kNoStoreConnection);
       }},
      {"ad reward", [](GameApp& a) -> Dialog* { return a.CreateAdRewardDialog(false); }},
      {"bonus words",
       [](GameApp& a) {
         return a.CreateBonusWordsDialog({"кот", "ток"});
       }},
  };
  for (const Shape& shape : kShapes) {
    ShapedGame game(shape, "RU");
    game.RunFor(1.5f);
    for (const DialogCase& c : dialogs) {
      Dialog* dialog = c.open(*game.app);
      ASSERT_NE(dialog, nullptr) << c.name;
      game.RunFor(0.8f);  // slid in
      game.ExpectReachable(std::string(c.name) + " dialog", ShapedGame::ButtonsUnder(dialog->Owner()));
      dialog->Close();
      game.RunFor(1.0f);
    }
  }
}

TEST(WindowShapes, TheConsentQuestion) {
  for (const Shape& shape : kShapes) {
    ShapedGame game(shape, "DE");  // a listed country: the question opens at launch
    game.RunFor(0.5f);
    ASSERT_TRUE(UserConsentController::Instance && UserConsentController::Instance->IsAwaitingConsent());
    engine::SceneObject* dialog = game.Find("GDPRVertical");
    if (!dialog) dialog = game.Find("GDPRHorizontal");
    const std::vector<engine::SceneObject*> buttons = ShapedGame::ButtonsUnder(dialog);
    EXPECT_EQ(buttons.size(), 3u) << Label(shape);
    game.ExpectReachable("consent question", buttons);
  }
}

TEST(WindowShapes, TheAdCardAndTheStoresConfirmation) {
  for (const Shape& shape : kShapes) {
    ShapedGame game(shape, "RU");
    game.RunFor(1.0f);
    // A rewarded card shows its close button from the start, beside its store button.
    engine::HouseAdsSdk sdk({}, {{"Corvale 2", "sprites/dialogs/game_corvale2", "https://example.org"}},
                            game.test.OpenedUrls(), 1);
    std::unique_ptr<engine::IAdLoader> loader = sdk.CreateLoader(engine::AdKind::Rewarded);
    std::shared_ptr<engine::IAd> ad;
    loader->SetEvents({[&](std::shared_ptr<engine::IAd> loaded) { ad = std::move(loaded); }, nullptr});
    loader->Load("unit");
    for (int i = 0; i < 110 && !ad; ++i) {
      sdk.Advance(0.01f);
      game.Frame();
    }
    ASSERT_NE(ad, nullptr);
    ad->Show();
    sdk.Advance(0.01f);
    game.Frame();
    engine::SceneObject* card = game.Find("house_ad_card");
    ASSERT_NE(card, nullptr);
    game.ExpectReachable("ad card", ShapedGame::ButtonsUnder(card));
    game.test.Scene().Destroy(card);
    game.Frame();

    engine::MakeLocalStorePanel()({"com.orvelcraft.wordstoreoffer2", "3,99 €", "EUR", 3.99, true}, [](bool) {});
    game.Frame();
    engine::SceneObject* panel = game.Find("local_store_panel");
    ASSERT_NE(panel, nullptr);
    game.ExpectReachable("store confirmation", ShapedGame::ButtonsUnder(panel));
  }
}

}  // namespace
