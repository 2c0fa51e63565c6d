#include "platform/render/SvgSize.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <set>
#include <sstream>

#include "platform/render/SvgGradientStops.h"

namespace engine {

namespace {

bool IsSvgElement(const pugi::xml_node& node) { return std::string_view(node.name()) == "svg"; }

// What the rasteriser (SDL_image's) would read otherwise than written: it ends a tag at the
// first '>', even inside a quoted value or CDATA; it takes the size of every <svg> element for
// the picture's; of a repeated attribute (which XML forbids) it takes the last, this reader the
// first. Each way the stated size could be lost or replaced (by a crafted one of gigabytes).
class MisreadFinder final : public pugi::xml_tree_walker {
 public:
  int svgElements = 0;
  bool misread = false;
  bool for_each(pugi::xml_node& node) override {
    if (node.type() == pugi::node_cdata && std::strchr(node.value(), '>')) misread = true;
    if (node.type() == pugi::node_element && IsSvgElement(node)) ++svgElements;
    std::set<std::string_view> names;
    for (const pugi::xml_attribute& attribute : node.attributes())
      if (std::strchr(attribute.value(), '>') || !names.insert(attribute.name()).second) misread = true;
    return !misread && svgElements <= 1;
  }
};

// Parses the document; pugixml never loads external entities or files. A document the
// rasteriser would misread is refused.
bool LoadSvg(pugi::xml_document& doc, const std::string& text, pugi::xml_node& root) {
  const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!result) return false;
  root = doc.document_element();
  if (!IsSvgElement(root)) return false;
  MisreadFinder finder;
  doc.traverse(finder);
  return !finder.misread && finder.svgElements == 1;
}

// A length such as "120", "120px" or "120.5"; percentages and other units are not a size.
std::optional<float> ParseLength(const char* value) {
  if (!value || !*value) return std::nullopt;
  const char* last = value + std::strlen(value);
  float v = 0;
  const auto [end, error] = std::from_chars(value, last, v);
  if (error != std::errc() || !(v > 0) || v > 1e6f) return std::nullopt;
  const std::string_view unit(end, static_cast<std::size_t>(last - end));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

std::optional<Vec2> ParseViewBoxSize(const char* value) {
  if (!value) return std::nullopt;
  std::string text(value);
  for (char& c : text)
    if (c == ',') c = ' ';
  std::istringstream in(text);
  float x = 0, y = 0, w = 0, h = 0;
  if (!(in >> x >> y >> w >> h) || !(w > 0) || !(h > 0)) return std::nullopt;
  return Vec2{w, h};
}

std::optional<Vec2> StatedSize(const pugi::xml_node& root) {
  const auto w = ParseLength(root.attribute("width").value());
  const auto h = ParseLength(root.attribute("height").value());
  if (w && h) return Vec2{*w, *h};
  return ParseViewBoxSize(root.attribute("viewBox").value());
}

std::string FormatNumber(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

}  // namespace

std::optional<Vec2> SvgNaturalSize(const std::string& svgText) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (!LoadSvg(doc, svgText, root)) return std::nullopt;
  return StatedSize(root);
}

std::optional<std::string> SvgAtSize(const std::string& svgText, int width, int height) {
  pugi::xml_document doc;
  pugi::xml_node root;
  if (!LoadSvg(doc, svgText, root) || width <= 0 || height <= 0) return std::nullopt;
  if (!root.attribute("viewBox")) {
    const auto w = ParseLength(root.attribute("width").value());
    const auto h = ParseLength(root.attribute("height").value());
    if (!w || !h) return std::nullopt;
    root.append_attribute("viewBox") = ("0 0 " + FormatNumber(*w) + " " + FormatNumber(*h)).c_str();
  }
  auto setAttribute = [&root](const char* name, const std::string& value) {
    pugi::xml_attribute a = root.attribute(name);
    if (!a) a = root.append_attribute(name);
    a = value.c_str();
  };
  setAttribute("width", std::to_string(width));
  setAttribute("height", std::to_string(height));
  setAttribute("preserveAspectRatio", "none");
  PairFirstGradientStops(doc);
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

}  // namespace engine
