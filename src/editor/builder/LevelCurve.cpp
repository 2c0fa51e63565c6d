#include "editor/builder/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The bands of the first 300 levels: from this level on, boards have this many letters.
struct Band {
  int m_firstLevel;
  LevelShape m_shape;
};
constexpr int kBandCount = 5;
using Bands = Band[kBandCount];
// English keeps the bands its players knew: three letters to level 8, four to level 50. Russian
// has only six three-letter boards with two common nouns that a family game keeps (кот/ток,
// сон/нос, ...) and some 60 four-letter boards with three, and no word may come back within 20
// levels, so its short bands end sooner.
constexpr Bands kEnglishBands = {
    {1, {3, 2, 3}}, {9, {4, 3, 4}}, {51, {5, 3, 5}}, {121, {6, 4, 6}}, {211, {7, 5, 8}},
};
constexpr Bands kRussianBands = {
    {1, {3, 2, 3}}, {7, {4, 3, 4}}, {38, {5, 3, 5}}, {121, {6, 4, 6}}, {211, {7, 5, 8}},
};
// Where the word count of the last band stops rising.
constexpr int kLastBandFullFrom = 300;

// After level 300 the word count swings in steps of one around a rising middle; from level 401
// boards have eight letters.
struct LateBand {
  int m_firstLevel;
  LevelShape m_shape;
  int m_swing[4];
};
constexpr int kSwingFrom = kLastBandFullFrom + 1;
constexpr LateBand kLateBands[] = {
    {kSwingFrom, {7, 6, 8}, {7, 6, 7, 8}}, {401, {8, 6, 8}, {7, 6, 7, 8}},   {501, {8, 7, 9}, {7, 8, 7, 8}},
    {667, {9, 7, 9}, {8, 7, 8, 9}},        {834, {9, 8, 10}, {9, 8, 9, 10}},
};

constexpr int kFirstBreather = 325;
constexpr int kBreatherEvery = 25;
constexpr LevelShape kBreatherShape = {5, 4, 4};
constexpr int kBiggerBreathersFrom = 601;
constexpr LevelShape kBiggerBreatherShape = {6, 5, 5};

// A fallback board has at least this many letters.
constexpr int kFewestFallbackLetters = 6;

// Three-letter words grow rarer from here to the last level.
constexpr int kShortWordsFallFrom = 200;
constexpr int kShortWordsFallTo = 1000;
constexpr double kLeastShortWordWeight = 0.25;

const LateBand& LateBandOf(int level) {
  std::size_t band = 0;
  for (std::size_t i = 0; i < std::size(kLateBands); ++i)
    if (level >= kLateBands[i].m_firstLevel) band = i;
  return kLateBands[band];
}

LevelShape BreatherShape(int level) { return level >= kBiggerBreathersFrom ? kBiggerBreatherShape : kBreatherShape; }

const Bands& BandsOf(std::string_view language) { return language == "ru" ? kRussianBands : kEnglishBands; }

std::size_t BandIndex(const Bands& bands, int level) {
  std::size_t band = 0;
  for (std::size_t i = 0; i < std::size(bands); ++i)
    if (level >= bands[i].m_firstLevel) band = i;
  return band;
}

}  // namespace

LevelGridLimit LevelGridLimitForBoard(int boardLetters) {
  constexpr LevelGridLimit kUsual{8, 7}, kNineLetters{9, 8};
  return boardLetters >= kNineLetters.m_width ? kNineLetters : kUsual;
}

bool IsBreatherLevel(int level) { return level >= kFirstBreather && level % kBreatherEvery == 0; }

LevelShape LevelShapeForLevel(int level, std::string_view language) {
  if (IsBreatherLevel(level)) return BreatherShape(level);
  if (level >= kSwingFrom) return LateBandOf(level).m_shape;
  const Bands& bands = BandsOf(language);
  return bands[BandIndex(bands, level)].m_shape;
}

int LevelPreferredWords(int level, std::string_view language) {
  if (IsBreatherLevel(level)) return BreatherShape(level).m_minWords;
  if (level >= kSwingFrom) {
    const LateBand& band = LateBandOf(level);
    return band.m_swing[(level - band.m_firstLevel) % std::size(band.m_swing)];
  }
  // Within a band the count rises from its least to its most.
  const Bands& bands = BandsOf(language);
  const std::size_t band = BandIndex(bands, level);
  const int first = bands[band].m_firstLevel;
  const int next = band + 1 < std::size(bands) ? bands[band + 1].m_firstLevel : kLastBandFullFrom;
  const double progress = next > first ? std::clamp(double(level - first) / double(next - first), 0.0, 1.0) : 1.0;
  const LevelShape& shape = bands[band].m_shape;
  return shape.m_minWords + static_cast<int>(std::lround(progress * (shape.m_maxWords - shape.m_minWords)));
}

int LevelLeastWords(int level, int previousWords, std::string_view language) {
  const LevelShape shape = LevelShapeForLevel(level, language);
  if (IsBreatherLevel(level) || IsBreatherLevel(level - 1) || previousWords <= 0) return shape.m_minWords;
  return std::clamp(previousWords - 1, shape.m_minWords, shape.m_maxWords);
}

double LevelShortWordWeight(int level) {
  const double progress =
      std::clamp(double(level - kShortWordsFallFrom) / double(kShortWordsFallTo - kShortWordsFallFrom), 0.0, 1.0);
  return 1.0 - progress * (1.0 - kLeastShortWordWeight);
}

int LevelMostShortWords(int level) {
  if (level <= 400) return kMostLevelWords;
  if (level < 667) return 3;
  return level < 834 ? 2 : 1;
}

std::vector<LevelShape> LevelFallbackShapes(int level, std::string_view language) {
  std::vector<LevelShape> shapes;
  if (IsBreatherLevel(level)) return shapes;
  for (LevelShape smaller = LevelShapeForLevel(level, language); smaller.m_letters > kFewestFallbackLetters;) {
    --smaller.m_letters;
    smaller.m_minWords = std::max(3, smaller.m_minWords - 1);
    shapes.push_back(smaller);
  }
  return shapes;
}
