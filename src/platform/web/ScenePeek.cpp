/*
 * Walks the scene tree depth first and writes a JSON entry for each active object whose path
 * matches the pattern. The path grows on the way down, and an inactive object ends the walk of its
 * whole branch. Positions go through the main camera to screen units, then by the letterbox scale
 * and margins to canvas pixels.
 */
#include "platform/web/ScenePeek.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "platform/web/BrowserBackend.h"

namespace engine {

namespace {

// A JSON string: quotes and backslashes are escaped, control characters become a four-digit code
// (a newline gives 000a), and other bytes, UTF-8 included, pass unchanged.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Whether the path ends with the pattern's names, "*" standing for any one name.
bool EndsWithPath(std::string_view full, std::string_view pattern) {
  while (!pattern.empty()) {
    const std::size_t patternCut = pattern.rfind('/'), fullCut = full.rfind('/');
    const std::string_view want = pattern.substr(patternCut == std::string_view::npos ? 0 : patternCut + 1);
    const std::string_view have = full.substr(fullCut == std::string_view::npos ? 0 : fullCut + 1);
    if (want != "*" && want != have) return false;
    if (patternCut == std::string_view::npos) return true;
    // The object's path ran out before the pattern did.
    if (fullCut == std::string_view::npos) return false;
    pattern = pattern.substr(0, patternCut);
    full = full.substr(0, fullCut);
  }
  return false;
}

std::string TextOn(const SceneObject& object) {
  // The object's own text wins, even when it is empty.
  if (const Text* own = object.GetComponent<Text>()) return own->text;
  for (const Text* text : object.GetComponentsInChildren<Text>(false))
    if (text) return text->text;
  return "";
}

}  // namespace

std::string FindObjectsAsJson(Engine& engine, const BrowserViewport& viewport, std::string_view path) {
  const Screen& screen = engine.GetScreen();
  // The render resolution is drawn letterboxed into the canvas (SDL's logical size).
  const float scale = std::min(static_cast<float>(viewport.width) / static_cast<float>(screen.Width()),
                               static_cast<float>(viewport.height) / static_cast<float>(screen.Height()));
  // Half of what the scaled picture leaves free: a 500x1000 screen in a 1000x1000 canvas has scale
  // 1, left 250 and top 0.
  const float left = (static_cast<float>(viewport.width) - static_cast<float>(screen.Width()) * scale) / 2;
  const float top = (static_cast<float>(viewport.height) - static_cast<float>(screen.Height()) * scale) / 2;
  std::string json = "[";
  // A lambda cannot name itself, so it is passed to itself to recurse.
  auto visit = [&](auto&& self, const SceneObject& object, const std::string& prefix) -> void {
    for (const auto& child : object.Children()) {
      if (!child->ActiveInHierarchy()) continue;
      const std::string childPath = prefix.empty() ? child->Name() : prefix + "/" + child->Name();
      if (EndsWithPath(childPath, path)) {
        const Vec3 p = engine.MainCamera().WorldToScreen(child->WorldPosition(), screen.Width(), screen.Height());
        const float x = left + p.x * scale;
        // Screen y counts up from the bottom and canvas y down from the top, hence the flip.
        const float y = top + (static_cast<float>(screen.Height()) - p.y) * scale;
        char place[64];
        std::snprintf(place, sizeof place, "\"x\":%.1f,\"y\":%.1f", x, y);
        // The opening bracket alone has size 1; anything longer already holds an entry and needs a
        // comma.
        if (json.size() > 1) json += ",";
        json += "{\"path\":" + Quoted(childPath) + "," + place + ",\"text\":" + Quoted(TextOn(*child)) + "}";
      }
      self(self, *child, childPath);
    }
  };
  visit(visit, engine.GetScene().Root(), "");
  return json + "]";
}

}  // namespace engine
