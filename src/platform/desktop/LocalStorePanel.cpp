/*
 * Turns a purchase request into a panel in the scene and reports the player's choice through the
 * answer callback. Both buttons share one holder for that callback; the first press empties it,
 * removes the panel and then answers. If the panel cannot be built, the purchase is refused at
 * once, so the caller is not left waiting.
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

// A missing object or text component is skipped, leaving the rest of the panel usable.
void SetText(SceneObject* root, const char* path, const std::string& value) {
  SceneObject* object = root->FindPath(path);
  Text* text = object ? object->GetComponent<Text>() : nullptr;
  if (text) text->text = value;
}

// Panels are laid out for a 1080-unit wide screen; a narrower view shrinks them.
float FitScale(Engine& engine) {
  const Screen& screen = engine.GetScreen();
  if (screen.Height() <= 0) return 1;
  // For example, a half height of 960 at 1080 by 1920 shows 1080 units, so the scale is 1; at 540
  // it is 0.5625.
  const float visibleWidth = 2 * engine.MainCamera().orthographicSize * static_cast<float>(screen.Width()) /
                             static_cast<float>(screen.Height());
  return std::min(1.0f, visibleWidth / 1080.0f);
}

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
    const float s = FitScale(*engine);
    panel->localScale = {s, s, 1};
    panel->localPosition = {0, 0, 0};
    SetText(panel, "panel/product", product.id);
    SetText(panel, "panel/price", product.localizedPriceString);
    // One answer per panel, whichever button is pressed first.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    // The listeners keep a reference rather than a raw pointer, as the panel may be gone by the
    // time one runs.
    const ObjectRef self(panel);
    const auto respond = [shared, self](bool buy) {
      if (!*shared) return;
      // Emptied before anything else happens, so a second press, even one caused by the answer
      // itself, returns early.
      const std::function<void(bool)> once = std::move(*shared);
      *shared = nullptr;
      if (SceneObject* object = self.Get(); object && Engine::Current()) Engine::Current()->GetScene().Destroy(object);
      once(buy);
    };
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
