/*
 * Returns a function that builds a purchase confirmation from a template, fills in its texts and
 * reports the choice through a callback. The call returns while the panel is still open; the
 * answer comes later from a button press, or at once as false when there is no engine or template.
 * Both buttons share one stored callback, which is emptied on first use.
 */
#include "platform/desktop/LocalStorePanel.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"

namespace engine {

namespace {

// A missing object or Text component is passed over, so a template may leave out a label.
void SetText(SceneObject* root, const char* path, const std::string& value) {
  SceneObject* object = root->FindPath(path);
  Text* text = object ? object->GetComponent<Text>() : nullptr;
  if (text) text->text = value;
}

// The panel with a margin, in the units of its template.
constexpr Vec2 kPanelFrame{1000, 900};
// Widens the back on each side beyond the view.
constexpr float kBackMargin = 100;

}  // namespace

LocalStore::ConfirmationPanel MakeLocalStorePanel() {
  return [](const StoreProduct& product, std::function<void(bool)> answer) {
    Engine* engine = Engine::Current();
    SceneObject* panel = engine ? engine->Templates().Instantiate("prefabs/platform/local_store_panel") : nullptr;
    if (!panel) {
      LogError("local store: no confirmation panel template; the purchase is cancelled");
      answer(false);
      return;
    }
    // The dark back covers the whole window; the panel fits the game area whole.
    const Vec2 view = ViewSize(engine->MainCamera(), engine->GetScreen());
    panel->rectSize = {std::max(panel->rectSize.x, view.x + 2 * kBackMargin),
                       std::max(panel->rectSize.y, view.y + 2 * kBackMargin)};
    panel->localPosition = {0, 0, 0};
    // For a view of 607.5 by 1080 units without a stage, the width decides: 607.5 / 1000 gives a
    // scale of about 0.61.
    const float s = FitToStage(engine->MainCamera(), engine->GetScreen(), kPanelFrame.x, kPanelFrame.y);
    if (SceneObject* box = panel->FindChild("panel")) box->localScale = {s, s, 1};
    const PlatformTextTable& texts = engine->PlatformTexts();
    SetText(panel, "panel/title", texts.Get(platform_text::kStoreTitle, "Local store"));
    SetText(panel, "panel/question", texts.Get(platform_text::kStoreQuestion, "Confirm your purchase"));
    // The text key is the prefix followed by the product id, and the bare id is handed over as the
    // fallback.
    SetText(panel, "panel/product", texts.Get(platform_text::kStoreProductPrefix + product.id, product.id));
    SetText(panel, "panel/price", product.localizedPriceString);
    SetText(panel, "panel/buy_button/label", texts.Get(platform_text::kStoreBuy, "Buy"));
    SetText(panel, "panel/cancel_button/label", texts.Get(platform_text::kStoreCancel, "Cancel"));
    // One answer per panel, whichever button is pressed first.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    // The panel may be gone by the time a button is pressed, so it is looked up again through a
    // reference.
    const ObjectRef self(panel);
    const auto respond = [shared, self](bool buy) {
      if (!*shared) return;
      // Moved to a local and cleared before the call, so a second press finds nothing to answer.
      // The panel is destroyed first, which lets the callback open another one.
      const std::function<void(bool)> once = std::move(*shared);
      *shared = nullptr;
      if (SceneObject* object = self.Get(); object && Engine::Current()) Engine::Current()->GetScene().Destroy(object);
      once(buy);
    };
    // Each button is looked up on its own: if one is missing, that is logged and the other still
    // works.
    for (const auto& [path, buy] : {std::pair{"panel/buy_button", true}, std::pair{"panel/cancel_button", false}}) {
      SceneObject* object = panel->FindPath(path);
      Button* button = object ? object->GetComponent<Button>() : nullptr;
      if (button)
        button->AddListener([respond, buy = buy] { respond(buy); });
      else
        LogError(std::string("local store: the confirmation panel has no ") + path);
    }
  };
}

}  // namespace engine
