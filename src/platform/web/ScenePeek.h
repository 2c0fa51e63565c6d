#pragma once
// What the page's tests read of the scene, through Module._LumbrixFindObjects(path): every
// active object whose path from the top level ends with the given one ("cell",
// "coins_button/text_label", "crossword/*" where "*" is any one name), as a JSON list of {"path", "x", "y", "text"},
// where x and y are the object's centre in canvas pixels from the top left (what a touch there hits) and text the first
// text drawn on it or under it. The tests touch what they found like a player.
#include <string>
#include <string_view>

namespace engine {

class Engine;
struct BrowserViewport;

std::string FindObjectsAsJson(Engine& engine, const BrowserViewport& viewport, std::string_view path);

}  // namespace engine
