// The platform's own screens over the game, the desktop's ad card and its store's
// confirmation, speak the game's language: their texts come from the game texts, and the
// confirmation names the coin pack and its price instead of the store's product id.
#include <memory>
#include <string>
#include <vector>

#include "boards/StartScreenScene.h"
#include "platform/desktop/HouseAdsSdk.h"
#include "platform/desktop/LocalStorePanel.h"

namespace {

struct LanguageCase {
  const char* language;
  std::vector<std::pair<const char*, const char*>> panel;  // path under the panel, text
  std::vector<std::pair<const char*, const char*>> card;   // path under the card, text
};

TEST(PlatformScreenTexts, TheAdCardAndTheStoresConfirmationSpeakTheGamesLanguage) {
  const LanguageCase cases[] = {
      {"ru",
       {{"panel/title", "Магазин"},
        {"panel/question", "Подтвердите покупку"},
        {"panel/product", "2 500 монет"},
        {"panel/price", "3,99 €"},
        {"panel/cancel_button/label", "Отмена"},
        {"panel/buy_button/label", "Купить"}},
       {{"card/kind", "Реклама"}, {"card/install_button/label", "Играть бесплатно"}, {"card/title", "Corvale 2"}}},
      {"en",
       {{"panel/title", "Store"},
        {"panel/question", "Confirm your purchase"},
        {"panel/product", "2 500 coins"},
        {"panel/price", "3,99 €"},
        {"panel/cancel_button/label", "Cancel"},
        {"panel/buy_button/label", "Buy"}},
       {{"card/kind", "Advertisement"}, {"card/install_button/label", "Play free"}, {"card/title", "Corvale 2"}}},
  };
  for (const LanguageCase& c : cases) {
    TestEngineOptions options;
    options.language = c.language;
    StartScreenScene game(options);
    game.RunFor(1.0f);
    const auto text = [](engine::SceneObject* root, const char* path) {
      engine::SceneObject* object = root ? root->FindPath(path) : nullptr;
      engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
      return label ? label->text : std::string("(none)");
    };

    engine::MakeLocalStorePanel()({"com.orvelcraft.wordstoreoffer2", "3,99 €", "EUR", 3.99, true}, [](bool) {});
    game.Frame();
    engine::SceneObject* panel = game.Find("local_store_panel");
    ASSERT_NE(panel, nullptr);
    for (const auto& [path, expected] : c.panel) EXPECT_EQ(text(panel, path), expected) << c.language << " " << path;
    game.test.Scene().Destroy(panel);
    game.Frame();

    // The sibling game's card, with the name the game's launcher gives it.
    engine::HouseAdsSdk sdk({}, {{"Corvale 2", "sprites/dialogs/game_corvale2", ""}}, game.test.OpenedUrls(), 1);
    std::unique_ptr<engine::IAdLoader> loader = sdk.CreateLoader(engine::AdKind::Interstitial);
    std::shared_ptr<engine::IAd> ad;
    loader->SetEvents({[&](std::shared_ptr<engine::IAd> loaded) { ad = std::move(loaded); }, nullptr});
    loader->Load("unit");
    for (int i = 0; i < 110 && !ad; ++i) sdk.Advance(0.01f);
    ASSERT_NE(ad, nullptr);
    ad->Show();
    sdk.Advance(0.01f);
    engine::SceneObject* card = game.Find("house_ad_card");
    ASSERT_NE(card, nullptr);
    for (const auto& [path, expected] : c.card) EXPECT_EQ(text(card, path), expected) << c.language << " " << path;
  }
}

}  // namespace
