/*
 * Decides whether an SVG text may go on to the rasteriser, answering with the first problem found
 * or with nothing. SvgProblem rejects by text size, then by parsing, then by root element, and
 * only then lets a Checker walk the tree. The walk scans attribute values and text for numbers and
 * multiplies transforms down from parent to child, comparing both with the limits. Each problem is
 * worded as a phrase without a subject, such as "has more than 20000 elements", for the caller to
 * put a name before.
 */
#include "platform/render/SvgCheck.h"

#include <pugixml.hpp>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number written at text[pos] (sign, digits, fraction, exponent), 0 when
// none starts there. A number stops where the next one starts: "1.5.5" is 1.5 and .5.
std::size_t NumberLength(std::string_view text, std::size_t pos) {
  // The exponent is taken only when a digit follows it, so "12em" gives 2 and leaves the unit
  // alone, while "1e-5" gives 4. A lone sign or point gives 0.
  std::size_t i = pos;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      while (e < text.size() && IsDigit(text[e])) ++e;
      i = e;
    }
  }
  return i - pos;
}

// The value of a number NumberLength found; infinity when it is beyond a double.
double NumberValue(std::string_view number) {
  bool negative = false;
  // The sign is taken off here and put back at the end because from_chars does not accept a
  // leading plus.
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Tiny numbers underflow harmlessly; only large ones are a danger.
    const std::size_t e = number.find_first_of("eE");
    value = e != std::string_view::npos && number.substr(e + 1).find('-') == 0 ? 0.0 : INFINITY;
  }
  return negative ? -value : value;
}

// The first number in text that is out of bounds, as written; "" when all are fine. A colour
// "#1e9999" or a reference "url(#g1e9)" is a name, not a number.
std::string_view OversizedNumber(std::string_view text, double maxNumber) {
  // A number is looked for at every position outside a "#" name, even inside a word: "x1e9" yields
  // 1e9. In path data "M10-5" yields 10 and then -5. The result is a view into text, so it lasts
  // only as long as text does.
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '#') {
      ++i;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' || text[i] == '-'))
        ++i;
      continue;
    }
    const std::size_t length = NumberLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    const std::string_view number = text.substr(i, length);
    const double value = NumberValue(number);
    // The bound itself is allowed; only a larger magnitude is returned. A returned number has at
    // least one character, so an empty result can only mean that none was found.
    if (!std::isfinite(value) || std::fabs(value) > maxNumber) return number;
    i += length;
  }
  return {};
}

// An affine matrix (a b c d e f), the way SVG writes one.
using Matrix = std::array<double, 6>;
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

// Gives the matrix that applies n first and m second. With translate(10 20) as m and scale(2) as n
// the offset stays 10, 20; the other way round it becomes 20, 40.
Matrix Multiply(const Matrix& m, const Matrix& n) {
  return {m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],        m[0] * n[2] + m[2] * n[3],
          m[1] * n[2] + m[3] * n[3], m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5]};
}

// The matrix of a transform list such as "translate(10 20) scale(2)". Unknown functions are
// skipped, as the rasteriser skips them.
Matrix ParseTransform(std::string_view text) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  Matrix result = kIdentity;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t nameStart = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    const std::string_view name = text.substr(nameStart, i - nameStart);
    if (name.empty()) {
      ++i;
      continue;
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // A word without a bracket is dropped; i already stands past it, so the loop still moves on.
    if (i >= text.size() || text[i] != '(') continue;
    double args[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    while (i < text.size() && text[i] != ')') {
      const std::size_t length = NumberLength(text, i);
      if (length == 0) {
        ++i;
        continue;
      }
      const double value = NumberValue(text.substr(i, length));
      // Arguments past the sixth are counted but not stored, so a matrix with seven fails the
      // count == 6 test and leaves m as the identity.
      if (count < 6) args[count] = value;
      ++count;
      i += length;
    }
    Matrix m = kIdentity;
    if (name == "matrix" && count == 6) {
      m = {args[0], args[1], args[2], args[3], args[4], args[5]};
    } else if (name == "translate" && count >= 1) {
      m = {1, 0, 0, 1, args[0], count > 1 ? args[1] : 0};
    } else if (name == "scale" && count >= 1) {
      m = {args[0], 0, 0, count > 1 ? args[1] : args[0], 0, 0};
    } else if (name == "rotate" && count >= 1) {
      const double c = std::cos(args[0] * kRadiansPerDegree), s = std::sin(args[0] * kRadiansPerDegree);
      const double cx = count >= 3 ? args[1] : 0, cy = count >= 3 ? args[2] : 0;
      // The offset keeps the centre in place: rotate(90 10 0) gives the offset 10, -10, and the
      // point 10, 0 maps to itself.
      m = {c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy};
    } else if (name == "skewX" && count >= 1) {
      // A small number can still give a huge coefficient: the tangent for 90 degrees comes out
      // near 1.6e16, which the number check cannot see but WithinBound refuses at the default
      // limit.
      m = {1, 0, std::tan(args[0] * kRadiansPerDegree), 1, 0, 0};
    } else if (name == "skewY" && count >= 1) {
      m = {1, std::tan(args[0] * kRadiansPerDegree), 0, 1, 0, 0};
    }
    result = Multiply(result, m);
  }
  return result;
}

// NaN needs the isfinite test because it compares false with any bound. It can arise when a long
// list of large scales overflows to infinity and is then multiplied by 0.
bool WithinBound(const Matrix& m, double bound) {
  for (double v : m)
    if (!std::isfinite(v) || std::fabs(v) > bound) return false;
  return true;
}

// Names that hold names, never numbers for the rasteriser.
bool IsNameAttribute(std::string_view name) {
  // The rfind from position 0 is a prefix test, so "xmlns:xlink" counts as well as "xmlns".
  return name == "id" || name == "class" || name == "href" || name == "xlink:href" || name.rfind("xmlns", 0) == 0;
}

// Walks one document; the element count and the first problem are shared by the whole recursion,
// so each document needs a new Checker. It keeps a reference to the limits, which must outlive it.
class Checker {
 public:
  explicit Checker(const SvgLimits& limits) : m_limits(limits) {}

  // Checks the node and everything below it, with the matrix its parents apply.
  void Visit(const pugi::xml_node& node, const Matrix& parent, int depth) {
    // Once a problem is set, the remaining siblings return here at once, so the first message is
    // kept.
    if (!m_problem.empty()) return;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      CheckNumbers(node.value(), "the text of an element");
      return;
    }
    if (node.type() != pugi::node_element) return;
    if (++m_elements > m_limits.maxElements) {
      m_problem = "has more than " + std::to_string(m_limits.maxElements) + " elements";
      return;
    }
    // The root comes in at depth 0, so a limit of 100 admits 101 elements nested in one another.
    // This also bounds the recursion.
    if (depth > m_limits.maxDepth) {
      m_problem = "nests elements deeper than " + std::to_string(m_limits.maxDepth);
      return;
    }
    Matrix own = parent;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      if (IsNameAttribute(name)) continue;
      CheckNumbers(attribute.value(), std::string("the attribute ") + attribute.name() + " of <" + node.name() + ">");
      // Stops before a transform is built from numbers already found to be out of bounds.
      if (!m_problem.empty()) return;
      if (name == "transform" || name == "gradientTransform" || name == "patternTransform") {
        // Composing with the parent catches growth that no single element shows: scale(2000)
        // around scale(1000) makes 2000000, above the default limit, though each passes alone.
        const Matrix composed = Multiply(parent, ParseTransform(attribute.value()));
        if (!WithinBound(composed, m_limits.maxTransform)) {
          m_problem = std::string("has a transform out of bounds at <") + node.name() + ">";
          return;
        }
        // Gradient and pattern transforms are checked but not handed down; children inherit only
        // "transform".
        if (name == "transform") own = composed;
      }
    }
    for (const pugi::xml_node& child : node.children()) Visit(child, own, depth + 1);
  }

  const std::string& Problem() const { return m_problem; }

 private:
  void CheckNumbers(std::string_view text, const std::string& where) {
    const std::string_view bad = OversizedNumber(text, m_limits.maxNumber);
    if (!bad.empty()) m_problem = "has the number " + std::string(bad) + " in " + where + ", out of bounds";
  }

  const SvgLimits& m_limits;
  int m_elements = 0;
  std::string m_problem;
};

}  // namespace

std::optional<std::string> SvgProblem(const std::string& svgText, const SvgLimits& limits) {
  // The size is tested before parsing, so an overlong text costs no parse.
  if (svgText.size() > limits.maxBytes) return "is larger than " + std::to_string(limits.maxBytes) + " bytes";
  pugi::xml_document doc;
  // pugixml never loads external entities or files.
  const pugi::xml_parse_result parsed = doc.load_buffer(svgText.data(), svgText.size(), pugi::parse_default);
  if (!parsed) return std::string("is not well-formed XML (") + parsed.description() + ")";
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "svg") return std::string("is not an SVG document");
  Checker checker(limits);
  checker.Visit(root, kIdentity, 0);
  if (!checker.Problem().empty()) return checker.Problem();
  return std::nullopt;
}

}  // namespace engine
