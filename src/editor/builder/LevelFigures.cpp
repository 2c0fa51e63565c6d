/*
 * Measures a run of levels and writes the result as text, a chart or rows of averages. A level is
 * known here only by its list of crossword words, so its board is rebuilt from its longest word,
 * and its number is its place in the list plus one: the levels must come in playing order. The
 * word policy answers what a board spells, how common a word is and which bonus words remain. The
 * averaged rows feed both the chart and one table of the Markdown report, which walks the levels
 * once for their words and once for their boards before its closing tables. No state outlives a
 * call.
 */
#include "editor/builder/LevelFigures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "editor/builder/LevelCurve.h"
#include "editor/builder/LevelWordPolicy.h"
#include "platform/text/Utf8.h"

namespace {

// Both closing tables of the report use this length, so their rows cover the same levels and can
// be read side by side.
constexpr std::size_t kLevelsPerRow = 100;

// A whole of zero gives "0.0 %" instead of a division by zero, so a report on no levels still
// prints.
std::string Percent(std::size_t part, std::size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", whole ? 100.0 * double(part) / double(whole) : 0.0);
  return text;
}

// "least–most (mean)" of the values.
std::string Spread(const std::vector<std::size_t>& values) {
  // min_element and max_element must not be dereferenced on an empty list, and the mean would
  // divide by zero. The values 3, 4 and 4 give "3–4 (3.7)".
  if (values.empty()) return "-";
  double sum = 0;
  for (std::size_t value : values) sum += double(value);
  char text[64];
  std::snprintf(text, sizeof text, "%zu–%zu (%.1f)", *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), sum / double(values.size()));
  return text;
}

// The boards of `letters` letters whose common words could fill the curve's smallest level: at
// least `words` crossword words and, from four letters on, a bonus word besides. Such boards
// decide how long the short bands can last without a word coming back within 20 levels.
std::size_t CountShortBoards(const LevelWordPolicy& policy, std::size_t letters, std::size_t words) {
  // Sorted letters stand for a board, so words that are anagrams of each other make one entry and
  // the board counts once.
  std::set<std::u32string> boards;
  for (const std::string& word : policy.CrosswordCandidates(static_cast<int>(letters))) {
    // Only a word of exactly `letters` letters uses the whole board; a shorter candidate would
    // stand for a smaller one.
    if (utf8::Length(word) != letters) continue;
    std::u32string board = utf8::Decode(word);
    std::sort(board.begin(), board.end());
    boards.insert(board);
  }
  std::size_t fitting = 0;
  for (const std::u32string& board : boards) {
    const std::vector<std::string> spelled = policy.SpelledWords(board);
    // Only words of three letters or more count towards the crossword, while the size of `spelled`
    // below takes in every word the policy returned.
    const auto common =
        static_cast<std::size_t>(std::count_if(spelled.begin(), spelled.end(), [&](const std::string& w) {
          return utf8::Length(w) >= 3 && policy.IsCommon(w);
        }));
    const std::size_t leastBonus = letters <= static_cast<std::size_t>(LevelWordPolicy::kBonusFreeLetters) ? 0 : 1;
    // The words beyond the fewest crossword words are the bonus words, and their number must lie
    // between the least and the most allowed. With four letters and three words, a board needs
    // three common words and at least four spelled ones.
    fitting += common >= words && spelled.size() >= words + leastBonus &&
                       spelled.size() <= words + static_cast<std::size_t>(LevelWordPolicy::MostBonusWords(letters))
                   ? 1
                   : 0;
  }
  return fitting;
}

// The board is the letters of the level's longest word in sorted order, so levels whose longest
// words are anagrams share a board. Among equally long words the first one decides, and an empty
// level gives an empty board.
std::u32string BoardOf(const std::vector<std::string>& words) {
  std::u32string board;
  for (const std::string& word : words)
    if (utf8::Length(word) > board.size()) board = utf8::Decode(word);
  std::sort(board.begin(), board.end());
  return board;
}

// The few words used most, as "w1 N, w2 N, w3 N".
std::string MostUsed(const std::map<std::string, std::size_t>& uses, std::size_t count) {
  std::vector<std::pair<std::string, std::size_t>> sorted(uses.begin(), uses.end());
  // The map hands the words over in ascending order and the stable sort keeps that order among
  // equal counts, so the same levels give the same text.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string text;
  for (std::size_t i = 0; i < std::min(count, sorted.size()); ++i)
    text += (i ? ", " : "") + sorted[i].first + " " + std::to_string(sorted[i].second);
  return text;
}

}  // namespace

// Sums each run of levels first and divides at its end. `levelsPerRow` must be at least 1, since
// the loop moves on by it.
std::vector<LevelCurveRow> MeasureLevelCurve(const std::vector<std::vector<std::string>>& levels,
                                             const LevelWordPolicy& policy, std::size_t levelsPerRow) {
  std::vector<LevelCurveRow> rows;
  // 250 levels at 100 a row give the rows 1–100, 101–200 and 201–250; the last one is averaged
  // over its own 50 levels.
  for (std::size_t first = 0; first < levels.size(); first += levelsPerRow) {
    LevelCurveRow row;
    row.m_first = first + 1;
    // As a level number this is the last one included; as an index from zero it is one past the
    // end, which is how the loop below uses it.
    row.m_last = std::min(levels.size(), first + levelsPerRow);
    std::size_t words = 0, letters = 0, shortWords = 0, bonus = 0;
    std::set<std::u32string> boards;
    for (std::size_t k = first; k < row.m_last; ++k) {
      const std::u32string board = BoardOf(levels[k]);
      boards.insert(board);
      // Holds the sum of the board sizes until the division by `count` below.
      row.m_letters += double(board.size());
      for (const std::string& word : levels[k]) {
        ++words;
        letters += utf8::Length(word);
        shortWords += utf8::Length(word) == 3 ? 1 : 0;
      }
      bonus += policy.BonusWords(levels[k]).size();
    }
    // Never zero, because `first` lies below the number of levels.
    const double count = double(row.m_last - first);
    row.m_letters /= count;
    row.m_words = double(words) / count;
    // Averaged over the words of the whole run, not over the levels' own averages, so a level with
    // more words weighs more. A run without words gives 0.
    row.m_wordLength = words ? double(letters) / double(words) : 0;
    row.m_shortShare = words ? double(shortWords) / double(words) : 0;
    row.m_bonus = double(bonus) / count;
    row.m_boards = boards.size();
    rows.push_back(row);
  }
  return rows;
}

std::string DrawLevelCurveSvg(const std::vector<LevelCurveRow>& rows, const std::string& title) {
  constexpr int kWidth = 900, kHeight = 440, kLeft = 60, kRight = 60, kTop = 60, kBottom = 50;
  constexpr double kMostCount = 12.0;  // the left axis: letters, words, word length
  constexpr int kShareTick = 5;        // the right axis: 5 % a unit of the left, up to 60 %
  // The plot area is 780 wide and 330 high, what the margins leave for the axis figures, title and
  // legend.
  const int plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  // The 1 keeps the divisions by `lastLevel` defined when there are no rows; the axes are then
  // drawn without curves.
  const std::size_t lastLevel = rows.empty() ? 1 : rows.back().m_last;
  // A row's point lies at the middle of its levels: levels 1–100 of 1000 stand at 50.5, which is
  // about 99 across.
  const auto x = [&](const LevelCurveRow& row) {
    return kLeft + plotWidth * (double(row.m_first + row.m_last) / 2.0) / double(lastLevel);
  };
  // Values past the axis stay on its top line.
  const auto y = [&](double value, double most) { return kTop + plotHeight * (1.0 - std::min(value, most) / most); };
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n";
  // Each line carries a figure at both ends, the right one five times the left as a percentage: 6
  // faces 30 %, and 12 faces 60 %. The 4 added to the text's height brings the figure level with
  // its line.
  for (int tick = 0; tick <= 12; tick += 2) {
    const double at = y(tick, kMostCount);
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << at << "\" x2=\"" << kLeft + plotWidth << "\" y2=\"" << at
        << "\" stroke=\"#ddd\"/>\n";
    svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << at + 4 << "\" text-anchor=\"end\">" << tick << "</text>\n";
    svg << "<text x=\"" << kLeft + plotWidth + 8 << "\" y=\"" << at + 4 << "\">" << tick * kShareTick << " %</text>\n";
  }
  for (std::size_t level = 0; level <= lastLevel; level += 100) {
    const double at = kLeft + plotWidth * double(level) / double(lastLevel);
    svg << "<text x=\"" << at << "\" y=\"" << kTop + plotHeight + 18 << "\" text-anchor=\"middle\">" << level
        << "</text>\n";
  }
  svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << kHeight - 10
      << "\" text-anchor=\"middle\">level</text>\n";
  // `value` is a plain function pointer, so the lambdas given for it must capture nothing. `most`
  // is the value that reaches the top line of the plot.
  struct Series {
    const char* name;
    const char* colour;
    double (*value)(const LevelCurveRow&);
    double most;
  };
  // The share runs from 0 to 1, so its top is 12 * 5 / 100 = 0.6. A share of 0.3 then lies at half
  // height, beside the 30 % mark.
  const Series series[] = {
      {"letters", "#1f77b4", [](const LevelCurveRow& r) { return r.m_letters; }, kMostCount},
      {"crossword words", "#d62728", [](const LevelCurveRow& r) { return r.m_words; }, kMostCount},
      {"letters a word", "#2ca02c", [](const LevelCurveRow& r) { return r.m_wordLength; }, kMostCount},
      {"3-letter share (right, %)", "#ff7f0e", [](const LevelCurveRow& r) { return r.m_shortShare; },
       kMostCount * kShareTick / 100.0},
  };
  int legend = 0;
  for (const Series& line : series) {
    svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << line.colour << "\" points=\"";
    // SVG heights grow downwards, which `y` turns round: 0 lies at 390, 6 of 12 at 225 and 12 at
    // 60.
    for (const LevelCurveRow& row : rows) svg << x(row) << "," << y(line.value(row), line.most) << " ";
    svg << "\"/>\n";
    // The four legend entries start at 70, 270, 470 and 670, so a fifth would run past the plot's
    // right edge.
    const int lx = kLeft + 10 + 200 * legend++;
    svg << "<rect x=\"" << lx << "\" y=\"" << kTop - 22 << "\" width=\"14\" height=\"4\" fill=\"" << line.colour
        << "\"/><text x=\"" << lx + 18 << "\" y=\"" << kTop - 16 << "\">" << line.name << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// The first pass gathers the word figures and the second the board figures; the tables are written
// in between and after. `repeatWindow` is a number of levels, and 0 means that no earlier level
// counts as recent.
std::string DescribeLevelFigures(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                                 int repeatWindow) {
  std::size_t words = 0, outsideBand = 0, unranked = 0, repeating = 0, inflectionPairs = 0;
  std::size_t leftOutLevels = 0, leftOutPairs = 0, mostCommonOfLength = 0;
  std::map<std::string, std::size_t> uses;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    std::unordered_set<std::string> recent;
    // The window ends just before level k and is cut off at the first level. With a window of 20,
    // index 25 looks at indices 5 to 24 and index 20 at 0 to 19; the comparison comes first
    // because the unsigned subtraction would wrap.
    for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
      recent.insert(levels[back].begin(), levels[back].end());
    const std::size_t pairs = policy.CommonWordsLeftOut(levels[k], recent).size();
    // The words are added up while the level counts once, however many words it leaves out.
    leftOutPairs += pairs;
    leftOutLevels += pairs > 0 ? 1 : 0;
    // A crossword word is the most common of its length when no word the board spells, free to
    // use and in the common band, is more common.
    std::vector<std::string> couldBeInGrid;
    for (const std::string& word : policy.BonusWords(levels[k]))
      if (!recent.count(word) && policy.IsCommon(word)) couldBeInGrid.push_back(word);
    // A word also counts when it has no rival of its length or only equally common ones, since a
    // rival must be strictly more common.
    for (const std::string& word : levels[k])
      mostCommonOfLength += std::none_of(couldBeInGrid.begin(), couldBeInGrid.end(),
                                         [&](const std::string& other) {
                                           return utf8::Length(other) == utf8::Length(word) &&
                                                  policy.Commonness(other) > policy.Commonness(word);
                                         })
                                ? 1
                                : 0;
    for (const std::string& word : levels[k]) {
      ++words;
      ++uses[word];
      outsideBand += policy.IsCommon(word) ? 0 : 1;
      // A rank of zero or less means that the word has no place in the frequency list.
      unranked += policy.Rank(word) > 0 ? 0 : 1;
      bool seen = false;
      // Covers the same window as `recent`. The flag makes a word count once even when several
      // levels of the window hold it.
      for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
        seen = seen || std::find(levels[back].begin(), levels[back].end(), word) != levels[back].end();
      repeating += seen ? 1 : 0;
    }
    inflectionPairs += static_cast<std::size_t>(policy.InflectionPairs(levels[k]));
  }
  std::string mostRepeated;
  std::size_t mostUses = 0;
  // With equal counts the first word in the map's order wins, because only a higher count replaces
  // it. Without any words the name stays empty and the count 0.
  for (const auto& [word, count] : uses)
    if (count > mostUses) {
      mostRepeated = word;
      mostUses = count;
    }

  std::ostringstream out;
  out << "| figure | value |\n|---|---|\n";
  out << "| levels | " << levels.size() << " |\n";
  out << "| crossword words (distinct) | " << words << " (" << uses.size() << ") |\n";
  out << "| outside the common band | " << outsideBand << " (" << Percent(outsideBand, words) << ") |\n";
  out << "| not in the frequency list | " << unranked << " (" << Percent(unranked, words) << ") |\n";
  out << "| repeating a word of the previous " << repeatWindow << " levels | " << repeating << " |\n";
  out << "| word-and-inflection pairs | " << inflectionPairs << " |\n";
  out << "| levels leaving a very common word out for a rarer one | " << leftOutLevels << " (" << leftOutPairs
      << " words) |\n";
  out << "| crossword words the most common of their length on the board | " << mostCommonOfLength << " ("
      << Percent(mostCommonOfLength, words) << ") |\n";
  out << "| boards of three letters with two common words, of four with three | " << CountShortBoards(policy, 3, 2)
      << ", " << CountShortBoards(policy, 4, 3) << " |\n";
  // The blank line after this row ends the Markdown table, so that the next heading starts a new
  // one.
  out << "| most repeated word | " << mostRepeated << " (" << mostUses << " levels) |\n\n";

  // Variety: how often a board comes back, and with how many of its words.
  std::map<std::u32string, std::vector<std::size_t>> boardLevels;
  std::size_t mostBoardUses = 0, similarRepeats = 0, largestBoard = 0;
  std::u32string mostUsedBoard;
  std::map<std::size_t, std::size_t> levelsOfLength;
  std::size_t belowCurve = 0;
  std::map<int, std::size_t> belowCurveBy;  // levels by how many letters their board lacks
  std::map<std::size_t, std::set<std::u32string>> boardsOfLength;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const std::u32string board = BoardOf(levels[k]);
    // A reference into the map, created empty at the board's first level; the push_back below adds
    // this level to it.
    std::vector<std::size_t>& dealt = boardLevels[board];
    // Compares with the board's earlier levels only, as level k joins the list afterwards. The
    // share is taken of the later level's words and in whole numbers: of seven words six must come
    // back (24 >= 21), as five are too few (20 < 21). One match is enough, so a level counts once.
    for (std::size_t before : dealt)
      if (4 * LevelWordPolicy::SharedWords(levels[k], levels[before]) >= 3 * levels[k].size()) {
        ++similarRepeats;
        break;
      }
    dealt.push_back(k);
    // Among boards used equally often, the first to reach that number keeps the place.
    if (dealt.size() > mostBoardUses) {
      mostBoardUses = dealt.size();
      mostUsedBoard = board;
    }
    largestBoard = std::max(largestBoard, board.size());
    // The curve counts levels from 1, and its first bands depend on the language, so both must be
    // those the levels were made for.
    const int curveLetters = LevelShapeForLevel(static_cast<int>(k) + 1, policy.Language()).m_letters;
    if (static_cast<int>(board.size()) < curveLetters) {
      ++belowCurve;
      // The key is the number of letters lacking: an eight-letter board where the curve asks for
      // nine counts under 1.
      ++belowCurveBy[curveLetters - static_cast<int>(board.size())];
    }
    ++levelsOfLength[board.size()];
    boardsOfLength[board.size()].insert(board);
  }
  std::string mostUsedLevels;
  // Without levels this looks up the empty board, which adds an empty entry, and the list of
  // levels stays empty.
  for (std::size_t k : boardLevels[mostUsedBoard])
    mostUsedLevels += (mostUsedLevels.empty() ? "" : ", ") + std::to_string(k + 1);
  out << "| finding | value |\n|---|---|\n";
  for (const auto& [length, count] : levelsOfLength)
    if (length >= 6)
      out << "| " << length << "-letter levels / distinct " << length << "-letter boards | " << count << " / "
          << boardsOfLength[length].size() << " |\n";
  out << "| most uses of one board | " << mostBoardUses << " (" << utf8::Encode(mostUsedBoard) << ": " << mostUsedLevels
      << ") |\n";
  out << "| later levels repeating an earlier board with ≥ 75 % of its words | " << similarRepeats << " |\n";
  out << "| distinct crossword words in " << levels.size() << " levels | " << uses.size() << " |\n";
  out << "| most used crossword words | " << MostUsed(uses, 3) << " |\n";
  out << "| largest board | " << largestBoard << " letters |\n";
  out << "| levels on a smaller board than the curve's (its boards had served their turns) | " << belowCurve;
  // The map runs from the fewest lacking letters up, so its first key opens the bracket and later
  // ones follow a comma, as in " (12 by 1 letter, 3 by 2 letters)". The bracket closes below only
  // if the map has entries.
  for (const auto& [lacking, count] : belowCurveBy)
    out << (lacking == belowCurveBy.begin()->first ? " (" : ", ") << count << " by " << lacking
        << (lacking == 1 ? " letter" : " letters");
  out << (belowCurveBy.empty() ? "" : ")") << " |\n";
  // The boards each length had to offer: the boards of common words that could fill the
  // smallest level of their band (its fewest words, and a fitting number of bonus words).
  constexpr std::size_t kLeastWordsOfLength[] = {0, 0, 0, 2, 3, 3, 4, 5, 6, 7};
  // The table is indexed by board length, so its size less one is the longest length, here 9. An
  // entry added for ten letters would extend both this heading and the loop.
  out << "| boards each length had to offer (3 to " << std::size(kLeastWordsOfLength) - 1 << " letters) | ";
  for (std::size_t length = 3; length < std::size(kLeastWordsOfLength); ++length)
    out << (length > 3 ? ", " : "") << length << ": " << CountShortBoards(policy, length, kLeastWordsOfLength[length]);
  out << " |\n\n";

  out << "| levels | letters | words | letters a word | 3-letter share | bonus words on offer | distinct boards |\n"
         "|---|---|---|---|---|---|---|\n";
  // The means of each hundred levels; the table after this one gives the range of the same kind of
  // figures.
  for (const LevelCurveRow& row : MeasureLevelCurve(levels, policy, kLevelsPerRow)) {
    char line[160];
    std::snprintf(line, sizeof line, "| %zu–%zu | %.1f | %.1f | %.2f | %.0f %% | %.1f | %zu |\n", row.m_first,
                  row.m_last, row.m_letters, row.m_words, row.m_wordLength, 100.0 * row.m_shortShare, row.m_bonus,
                  row.m_boards);
    out << line;
  }
  out << "\n";
  out << "| levels | letters | crossword words | bonus words on offer |\n|---|---|---|---|\n";
  for (std::size_t first = 0; first < levels.size(); first += kLevelsPerRow) {
    std::vector<std::size_t> letters, counts, bonus;
    for (std::size_t k = first; k < std::min(levels.size(), first + kLevelsPerRow); ++k) {
      std::size_t longest = 0;
      // The longest word's length is the board's size, the same measure as in BoardOf, without
      // sorting its letters.
      for (const std::string& word : levels[k]) longest = std::max(longest, utf8::Length(word));
      letters.push_back(longest);
      counts.push_back(levels[k].size());
      bonus.push_back(policy.BonusWords(levels[k]).size());
    }
    // The last row may cover fewer than a hundred levels, so its end is cut to the number of
    // levels there are.
    out << "| " << first + 1 << "–" << std::min(levels.size(), first + kLevelsPerRow) << " | " << Spread(letters)
        << " | " << Spread(counts) << " | " << Spread(bonus) << " |\n";
  }
  return out.str();
}
