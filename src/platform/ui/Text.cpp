#include <algorithm>
#include <pugixml.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"
#include "platform/ui/TextMeasure.h"

namespace engine {

namespace {

struct AlignName {
  const char* name;
  TextAlign align;
};
constexpr AlignName kAlignNames[] = {
    {"upper_left", TextAlign::UpperLeft},       {"upper_center", TextAlign::UpperCenter},
    {"upper_right", TextAlign::UpperRight},     {"middle_left", TextAlign::MiddleLeft},
    {"middle_center", TextAlign::MiddleCenter}, {"middle_right", TextAlign::MiddleRight},
    {"lower_left", TextAlign::LowerLeft},       {"lower_center", TextAlign::LowerCenter},
    {"lower_right", TextAlign::LowerRight},
};

bool Fits(const std::string& text, int size, Vec2 box) {
  const Vec2 measured = MeasureTextBlock(text, size);
  return measured.x <= box.x && measured.y <= box.y;
}

// Greedy breaking between words: a line takes words while it fits; a single word wider than
// the box stands on a line of its own.
void WrapLine(std::string_view line, int size, float width, std::string& out) {
  std::string current;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(start, end - start);
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (!current.empty() && MeasureTextBlock(candidate, size).x > width) {
      out += current;
      out += '\n';
      current = std::string(word);
    } else {
      current = std::move(candidate);
    }
    start = end + 1;
  }
  out += current;
}

}  // namespace

std::string Text::LaidOutText(int size) const {
  const SceneObject* owner = Owner();
  if (!wrap || !owner || !owner->hasRect) return text;
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    WrapLine(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start), size,
             owner->rectSize.x, out);
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

float Text::PreferredWidth() const { return MeasureTextBlock(text, fontSize).x; }

float Text::PreferredHeight() const { return MeasureTextBlock(text, fontSize).y; }

int Text::DrawnFontSize() const {
  if (!bestFit) return fontSize;
  const SceneObject* owner = Owner();
  const Vec2 box = owner && owner->hasRect ? owner->rectSize : Vec2{-1, -1};
  if (m_fit.size >= 0 && m_fit.text == text && m_fit.box == box && m_fit.minSize == bestFitMinSize &&
      m_fit.maxSize == bestFitMaxSize && m_fit.wrap == wrap && m_fit.bold == bold)
    return m_fit.size;
  m_fit = {text, box, bestFitMinSize, bestFitMaxSize, wrap, bold, FitFontSize()};
  return m_fit.size;
}

int Text::FitFontSize() const {
  const int low = std::max(1, std::min(bestFitMinSize, bestFitMaxSize));
  const int high = std::max(low, bestFitMaxSize);
  const SceneObject* owner = Owner();
  if (!owner || !owner->hasRect) return high;
  const Vec2 box = owner->rectSize;
  if (Fits(LaidOutText(high), high, box)) return high;
  // Text grows with its size, so the largest fitting size is found by bisection;
  // when even the smallest does not fit, the smallest is drawn.
  int fits = low, tooBig = high;
  while (tooBig - fits > 1) {
    const int middle = fits + (tooBig - fits) / 2;
    (Fits(LaidOutText(middle), middle, box) ? fits : tooBig) = middle;
  }
  return fits;
}

void Text::LoadStored(const pugi::xml_node& node) {
  // The text may be an attribute or, for several lines, the element's content.
  if (node.attribute("text")) {
    text = utf8::ReplaceInvalid(node.attribute("text").value());
  } else if (const char* content = node.text().get(); *content) {
    text = utf8::ReplaceInvalid(content);
  }
  ReadInt(node, "font_size", fontSize);
  ReadColor(node, "color", color);
  if (const pugi::xml_attribute align = node.attribute("align")) {
    const std::string_view wanted = align.value();
    const auto* found = std::find_if(std::begin(kAlignNames), std::end(kAlignNames),
                                     [&](const AlignName& a) { return wanted == a.name; });
    if (found != std::end(kAlignNames)) {
      alignment = found->align;
    } else {
      LogWarning(std::string("unknown text alignment \"") + std::string(wanted) + "\"");
    }
  }
  ReadBool(node, "best_fit", bestFit);
  ReadInt(node, "best_fit_min", bestFitMinSize);
  ReadInt(node, "best_fit_max", bestFitMaxSize);
  ReadBool(node, "bold", bold);
  ReadBool(node, "raycast", raycastTarget);
  ReadBool(node, "wrap", wrap);
}

}  // namespace engine
