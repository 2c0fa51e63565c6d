#include "words/SpelledLines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// How often each letter of the set may still be used. Latin and Cyrillic letters (below
// U+0800) are counted in a table, any other letter in a short list.
class LetterBudget {
 public:
  explicit LetterBudget(std::string_view letters) {
    for (std::size_t pos = 0, length = 0; pos < letters.size(); pos += length) {
      const std::int32_t codePoint = utf8::DecodeAt(letters, pos, length);
      const char32_t letter = codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint);
      m_letterBytes += utf8::Encode(letter).size();
      if (letter < kTableSize) {
        ++m_table[letter];
        continue;
      }
      const auto other =
          std::find_if(m_others.begin(), m_others.end(), [&](const auto& known) { return known.first == letter; });
      if (other == m_others.end())
        m_others.emplace_back(letter, 1);
      else
        ++other->second;
    }
  }

  // Whether every letter of the line comes out of the set. When not, `refused` is the
  // beginning of the line up to and including the first letter the set lacks, provided it is
  // valid UTF-8 (any line starting with those bytes has those letters first); else empty.
  bool Spells(std::string_view line, std::string_view& refused) {
    refused = {};
    // A line longer in bytes than the set is never spelled (an invalid byte, read as U+FFFD,
    // is shorter than U+FFFD itself).
    if (line.size() > m_letterBytes) return false;
    bool spelled = true;
    bool valid = true;
    std::size_t pos = 0;
    std::size_t length = 0;
    for (; pos < line.size(); pos += length) {
      const std::int32_t codePoint = utf8::DecodeAt(line, pos, length);
      valid = valid && codePoint >= 0;
      if (!Take(codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint))) {
        spelled = false;
        break;
      }
    }
    // Give back what this line took: every letter before `pos`.
    for (std::size_t back = 0, backLength = 0; back < pos; back += backLength) {
      const std::int32_t codePoint = utf8::DecodeAt(line, back, backLength);
      GiveBack(codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint));
    }
    if (!spelled && valid) refused = line.substr(0, pos + length);
    return spelled;
  }

 private:
  static constexpr char32_t kTableSize = 0x800;

  bool Take(char32_t letter) {
    if (letter < kTableSize) {
      if (m_table[letter] == 0) return false;
      --m_table[letter];
      return true;
    }
    for (auto& [known, left] : m_others) {
      if (known != letter) continue;
      if (left == 0) return false;
      --left;
      return true;
    }
    return false;
  }

  void GiveBack(char32_t letter) {
    if (letter < kTableSize) {
      ++m_table[letter];
      return;
    }
    for (auto& [known, left] : m_others)
      if (known == letter) ++left;
  }

  std::array<std::uint32_t, kTableSize> m_table{};
  std::vector<std::pair<char32_t, std::uint32_t>> m_others;
  std::size_t m_letterBytes = 0;
};

// Whether the line starts with a non-empty beginning: a byte loop, for the beginning is a
// letter or two, where a call of memcmp costs more than the comparison.
bool StartsWith(std::string_view line, std::string_view beginning) {
  if (beginning.empty() || beginning.size() > line.size()) return false;
  for (std::size_t i = 0; i < beginning.size(); ++i)
    if (line[i] != beginning[i]) return false;
  return true;
}

}  // namespace

std::string LinesSpelledFrom(std::string_view text, std::string_view letters) {
  LetterBudget budget(letters);
  // The shipped lists end their lines with LF alone, and a search for one byte is much
  // quicker than one for either of two.
  const bool lineFeedsOnly = text.find('\r') == std::string_view::npos;
  std::string kept;
  // In a sorted list the lines after a refused one mostly share the beginning that made it
  // refused, and are refused with one comparison.
  std::string_view refused;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.size();
    if (lineFeedsOnly) {
      if (const void* end = std::memchr(text.data() + start, '\n', text.size() - start))
        stop = static_cast<std::size_t>(static_cast<const char*>(end) - text.data());
    } else {
      stop = std::min(text.find_first_of("\r\n", start), text.size());
    }
    const std::string_view line = text.substr(start, stop - start);
    start = stop + 1;
    if (line.empty() || StartsWith(line, refused)) continue;
    if (budget.Spells(line, refused)) {
      kept.append(line);
      kept.push_back('\n');
    }
  }
  return kept;
}
