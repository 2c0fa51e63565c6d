#include <algorithm>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <vector>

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

bool Fits(const std::string& text, int size, const TextStyle& style, Vec2 box) {
  const Vec2 measured = MeasureTextBlock(text, size, style);
  return measured.x <= box.x && measured.y <= box.y;
}

// Greedy breaking between words: a line takes words while it fits; a single word wider than
// the box stands on a line of its own. Gives the number of lines made.
int WrapLine(std::string_view line, int size, const TextStyle& style, float width, std::string& out) {
  std::string current;
  int lines = 1;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(start, end - start);
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (!current.empty() && MeasureTextBlock(candidate, size, style).x > width) {
      out += current;
      out += '\n';
      ++lines;
      current = std::string(word);
    } else {
      current = std::move(candidate);
    }
    start = end + 1;
  }
  out += current;
  return lines;
}

// Even breaking: the same number of lines as greedy breaking needs (so the block is no
// taller), with the breaks chosen to minimise the sum of the squared gaps between each line
// and the width. A last line of one lonely word leaves a large gap, so it loses to a more even
// break. On equal cost the longer first line wins.
void WrapLineBalanced(std::string_view line, int size, const TextStyle& style, float width, std::string& out) {
  std::string greedy;
  const int lineCount = WrapLine(line, size, style, width, greedy);
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  const int n = static_cast<int>(words.size());
  // Beyond a bubble's few dozen words the quadratic search is not worth it.
  constexpr int kMaxBalancedWords = 80;
  if (lineCount < 2 || n > kMaxBalancedWords) {
    out += greedy;
    return;
  }
  // The cost of words [i, j] on one line: its squared gap, or none when it is too wide
  // (a single word always may stand alone).
  auto lineCost = [&](int i, int j) -> std::optional<double> {
    const std::size_t from = static_cast<std::size_t>(words[static_cast<std::size_t>(i)].data() - line.data());
    const std::string_view last = words[static_cast<std::size_t>(j)];
    const std::size_t to = static_cast<std::size_t>(last.data() - line.data()) + last.size();
    const float w = MeasureTextBlock(line.substr(from, to - from), size, style).x;
    if (w > width) return i == j ? std::optional<double>(0.0) : std::nullopt;
    const double gap = static_cast<double>(width - w);
    return gap * gap;
  };
  constexpr double kNone = std::numeric_limits<double>::infinity();
  // best[l][i]: the least cost of words i.. in exactly l lines; next[l][i]: the first line's last word.
  const auto lines = static_cast<std::size_t>(lineCount);
  std::vector<std::vector<double>> best(lines + 1, std::vector<double>(static_cast<std::size_t>(n) + 1, kNone));
  std::vector<std::vector<int>> next(lines + 1, std::vector<int>(static_cast<std::size_t>(n) + 1, -1));
  best[0][static_cast<std::size_t>(n)] = 0;
  for (std::size_t l = 1; l <= lines; ++l)
    for (int i = n - 1; i >= 0; --i)
      for (int j = i; j < n; ++j) {
        const double rest = best[l - 1][static_cast<std::size_t>(j) + 1];
        if (rest == kNone) continue;
        const std::optional<double> cost = lineCost(i, j);
        if (!cost) break;  // longer lines are wider still
        if (*cost + rest <= best[l][static_cast<std::size_t>(i)]) {
          best[l][static_cast<std::size_t>(i)] = *cost + rest;
          next[l][static_cast<std::size_t>(i)] = j;
        }
      }
  if (best[lines][0] == kNone) {
    out += greedy;
    return;
  }
  int i = 0;
  for (std::size_t l = lines; l >= 1; --l) {
    const int j = next[l][static_cast<std::size_t>(i)];
    for (int k = i; k <= j; ++k) {
      if (k > i) out += ' ';
      out += words[static_cast<std::size_t>(k)];
    }
    if (l > 1) out += '\n';
    i = j + 1;
  }
}

}  // namespace

Vec2 Text::InnerBox() const {
  const SceneObject* owner = Owner();
  if (!owner || !owner->hasRect) return {-1, -1};
  return {std::max(0.0f, owner->rectSize.x - 2 * margin.x), std::max(0.0f, owner->rectSize.y - 2 * margin.y)};
}

std::string Text::LaidOutText(int size) const {
  const TextStyle style = Style();
  std::string shown = ShownText(text, style);
  const SceneObject* owner = Owner();
  if (!wrap || !owner || !owner->hasRect) return shown;
  const Vec2 box = InnerBox();
  if (m_layout.size == size && m_layout.text == text && m_layout.box == box && m_layout.style == style &&
      m_layout.balance == balanceLines)
    return m_layout.laidOut;
  const float width = box.x;
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = shown.find('\n', start);
    const std::string_view line =
        std::string_view(shown).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (balanceLines)
      WrapLineBalanced(line, size, style, width, out);
    else
      WrapLine(line, size, style, width, out);
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  m_layout = {text, size, box, style, balanceLines, out};
  return out;
}

float Text::PreferredWidth() const { return MeasureTextBlock(ShownText(text, Style()), fontSize, Style()).x; }

float Text::PreferredHeight() const { return MeasureTextBlock(ShownText(text, Style()), fontSize, Style()).y; }

int Text::DrawnFontSize() const {
  if (!bestFit) return fontSize;
  const Vec2 box = InnerBox();
  if (m_fit.size >= 0 && m_fit.text == text && m_fit.box == box && m_fit.minSize == bestFitMinSize &&
      m_fit.maxSize == bestFitMaxSize && m_fit.wrap == wrap && m_fit.balance == balanceLines && m_fit.style == Style())
    return m_fit.size;
  m_fit = {text, box, bestFitMinSize, bestFitMaxSize, wrap, balanceLines, Style(), FitFontSize()};
  return m_fit.size;
}

int Text::FitFontSize() const {
  const int low = std::max(1, std::min(bestFitMinSize, bestFitMaxSize));
  const int high = std::max(low, bestFitMaxSize);
  const SceneObject* owner = Owner();
  if (!owner || !owner->hasRect) return high;
  const Vec2 box = InnerBox();
  const TextStyle style = Style();
  if (Fits(LaidOutText(high), high, style, box)) return high;
  // Text grows with its size, so the largest fitting size is found by bisection;
  // when even the smallest does not fit, the smallest is drawn.
  int fits = low, tooBig = high;
  while (tooBig - fits > 1) {
    const int middle = fits + (tooBig - fits) / 2;
    (Fits(LaidOutText(middle), middle, style, box) ? fits : tooBig) = middle;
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
  ReadBool(node, "balance_lines", balanceLines);
  if (node.attribute("margin")) {
    float both = 0;
    ReadFloat(node, "margin", both);
    margin = {both, both};
  }
  ReadFloat(node, "margin_x", margin.x);
  ReadFloat(node, "margin_y", margin.y);
  if (margin.x < 0 || margin.y < 0) {
    LogWarning("a text's margin is negative; no margin kept");
    margin = {std::max(0.0f, margin.x), std::max(0.0f, margin.y)};
  }
  if (const pugi::xml_attribute faceName = node.attribute("face")) {
    const std::string_view wanted = faceName.value();
    if (wanted == "display") {
      face = TextFace::Display;
    } else if (wanted == "body") {
      face = TextFace::Body;
    } else {
      LogWarning(std::string("unknown text face \"") + std::string(wanted) + "\", body face used");
    }
  }
}

}  // namespace engine
