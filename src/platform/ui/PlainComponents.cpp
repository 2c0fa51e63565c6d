// Stored values of the components that are plain data: image, canvas group, mask and
// pointer target.
#include <pugixml.hpp>

#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

void Image::LoadStored(const pugi::xml_node& node) {
  ReadString(node, "sprite", sprite);
  ReadColor(node, "color", color);
  ReadBool(node, "enabled", enabled);
  ReadBool(node, "raycast", raycastTarget);
  ReadBool(node, "preserve_aspect", preserveAspect);
}

void CanvasGroup::LoadStored(const pugi::xml_node& node) {
  ReadFloat(node, "alpha", alpha);
  ReadBool(node, "interactable", interactable);
  ReadBool(node, "blocks_raycasts", blocksRaycasts);
  ReadBool(node, "ignore_parent_groups", ignoreParentGroups);
}

void Mask::LoadStored(const pugi::xml_node& node) { ReadBool(node, "show_graphic", showMaskGraphic); }

void PointerTarget::LoadStored(const pugi::xml_node& node) { ReadFloat(node, "radius", radius); }

}  // namespace engine
