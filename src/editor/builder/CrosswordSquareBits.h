#pragma once
// One bit per square of a field of side at most 16: square (x, y) is bit x * 16 + y, so bits in
// ascending order are the squares column by column, each column from the top. Moving a set of
// squares one row up or down, or a column left or right, is a shift; shifting a mask towards
// lower bits by the step of a square tells, for each start, whether that square is in it.
#include <array>
#include <bit>
#include <cstdint>

struct CrosswordSquareBits {
  static constexpr int kSide = 16;
  static constexpr int kBits = kSide * kSide;

  std::array<std::uint64_t, 4> m_words{};

  static constexpr int Index(int x, int y) { return x * kSide + y; }
  void Set(int index) { m_words[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64); }
  bool Any() const { return (m_words[0] | m_words[1] | m_words[2] | m_words[3]) != 0; }

  // Bit i of the result is bit i + n of this (n from 0 to 255). Without branches: the words
  // past the end read as zero from a padded copy, and the carried bits are shifted in two
  // steps so that a shift by a whole word needs no special case.
  CrosswordSquareBits Lower(int n) const {
    const std::array<std::uint64_t, 9> padded{m_words[0], m_words[1], m_words[2], m_words[3], 0, 0, 0, 0, 0};
    const auto whole = static_cast<std::size_t>(n / 64);
    const int part = n % 64;
    CrosswordSquareBits out;
    for (std::size_t i = 0; i < 4; ++i)
      out.m_words[i] = (padded[i + whole] >> part) | ((padded[i + whole + 1] << 1) << (63 - part));
    return out;
  }
  // Bit i + n of the result is bit i of this (n from 0 to 255).
  CrosswordSquareBits Higher(int n) const {
    const std::array<std::uint64_t, 9> padded{0, 0, 0, 0, 0, m_words[0], m_words[1], m_words[2], m_words[3]};
    const auto whole = static_cast<std::size_t>(n / 64);
    const int part = n % 64;
    CrosswordSquareBits out;
    for (std::size_t i = 0; i < 4; ++i)
      out.m_words[i] = (padded[5 + i - whole] << part) | ((padded[4 + i - whole] >> 1) >> (63 - part));
    return out;
  }

  CrosswordSquareBits operator&(const CrosswordSquareBits& o) const {
    CrosswordSquareBits out;
    for (std::size_t i = 0; i < 4; ++i) out.m_words[i] = m_words[i] & o.m_words[i];
    return out;
  }
  CrosswordSquareBits operator|(const CrosswordSquareBits& o) const {
    CrosswordSquareBits out;
    for (std::size_t i = 0; i < 4; ++i) out.m_words[i] = m_words[i] | o.m_words[i];
    return out;
  }
  CrosswordSquareBits operator~() const {
    CrosswordSquareBits out;
    for (std::size_t i = 0; i < 4; ++i) out.m_words[i] = ~m_words[i];
    return out;
  }
  CrosswordSquareBits& operator&=(const CrosswordSquareBits& o) { return *this = *this & o; }
  CrosswordSquareBits& operator|=(const CrosswordSquareBits& o) { return *this = *this | o; }

  // Calls visit(index) for every set bit, in ascending order, while it returns true.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (std::size_t i = 0; i < 4; ++i)
      for (std::uint64_t bits = m_words[i]; bits != 0; bits &= bits - 1)
        if (!visit(static_cast<int>(i * 64) + std::countr_zero(bits))) return;
  }

  // The squares (x, y) with x0 <= x <= x1 and y0 <= y <= y1 (none when a range is empty).
  static CrosswordSquareBits Rect(int x0, int x1, int y0, int y1) {
    CrosswordSquareBits out;
    x0 = x0 < 0 ? 0 : x0;
    y0 = y0 < 0 ? 0 : y0;
    x1 = x1 >= kSide ? kSide - 1 : x1;
    y1 = y1 >= kSide ? kSide - 1 : y1;
    if (x0 > x1 || y0 > y1) return out;
    const std::uint64_t rows = ((std::uint64_t{1} << (y1 + 1)) - 1) & ~((std::uint64_t{1} << y0) - 1);
    for (int x = x0; x <= x1; ++x) out.m_words[static_cast<std::size_t>(x / 4)] |= rows << (16 * (x % 4));
    return out;
  }
  // The squares (x, y) with x < columns and y < rows.
  static CrosswordSquareBits Box(int columns, int rows) { return Rect(0, columns - 1, 0, rows - 1); }
};
