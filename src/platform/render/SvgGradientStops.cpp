#include "platform/render/SvgGradientStops.h"

#include <string_view>
#include <vector>

namespace engine {

namespace {

// The name the rasteriser reads for an element: it takes a tag's name up to the first space,
// so one written without attributes or content ("<stop/>") goes by "stop/" and is no stop.
std::string_view RasterisedName(const pugi::xml_node& node) {
  if (!node.first_attribute() && !node.first_child()) return {};
  return node.name();
}

bool IsGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

// The rasteriser gives each <stop> to the gradient element started last before it, wherever
// either stands in the tree (a stop outside any gradient, or inside another element, still
// counts), so stops are matched in document order, the way it meets the tags.
class FirstStopFinder final : public pugi::xml_tree_walker {
 public:
  std::vector<pugi::xml_node> firstStops;
  bool for_each(pugi::xml_node& node) override {
    if (node.type() != pugi::node_element) return true;
    const std::string_view name = RasterisedName(node);
    if (IsGradient(name)) {
      inGradient = true;
      hasStop = false;
    } else if (name == "stop" && inGradient && !hasStop) {
      hasStop = true;
      firstStops.push_back(node);
    }
    return true;
  }

 private:
  bool inGradient = false;
  bool hasStop = false;
};

// A copy of the stop, placed just before it so that the same gradient takes it. The rasteriser
// applies a stop's attributes to the enclosing group as well; all but a transform only set a
// value, so the copy leaves the transform out and the group is drawn as before.
void AddCopyBefore(const pugi::xml_node& stop) {
  pugi::xml_node copy = stop.parent().insert_child_before(pugi::node_element, stop);
  copy.set_name("stop");
  for (const pugi::xml_attribute& attribute : stop.attributes())
    if (std::string_view(attribute.name()) != "transform") copy.append_attribute(attribute.name()) = attribute.value();
  // A stop with no values of its own is black at offset 0; the copy must carry one to be
  // read as a stop at all.
  if (!copy.first_attribute()) copy.append_attribute("offset") = "0";
}

}  // namespace

int PairFirstGradientStops(pugi::xml_document& document) {
  FirstStopFinder finder;
  document.traverse(finder);
  for (const pugi::xml_node& stop : finder.firstStops) AddCopyBefore(stop);
  return static_cast<int>(finder.firstStops.size());
}

}  // namespace engine
