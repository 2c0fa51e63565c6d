/*
 * Keeps one list of sorting layers shared by all canvases and finds a layer's drawing position by
 * name; LoadStored reads the name without looking it up.
 */
#include <algorithm>
#include <pugixml.hpp>

#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

std::vector<std::string>& Canvas::SortingLayers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}

int Canvas::SortingLayerIndex(const std::string& name) {
  const auto& layers = SortingLayers();
  const auto it = std::find(layers.begin(), layers.end(), name);
  // A result of 0 means either the first layer or an unknown name.
  return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

void Canvas::LoadStored(const pugi::xml_node& node) {
  ReadBool(node, "override_sorting", overrideSorting);
  ReadString(node, "sorting_layer", sortingLayerName);
  ReadInt(node, "sorting_order", sortingOrder);
}

}  // namespace engine
