/*
 * Backtracking search that places the words of one order on a working field and collects every
 * layout that comes out complete. TryBuildCrossword fills the shared m_state and a pooled field,
 * then Search and TryPosition call each other, one level per word, switching direction each time.
 * The number of placed words is the depth: it picks the next entry of words, letters and
 * candidates, so those lists must stay in step with placed. Each level restores the field and the
 * lists before it returns. Because m_state belongs to the builder, one builder can run only one
 * search at a time.
 */
#include "editor/builder/CrosswordBuilder.h"

#include <bit>

#include "editor/builder/CrosswordField.h"
#include "editor/builder/CrosswordFieldPool.h"
#include "editor/builder/CrosswordPlacement.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

Globals::WORD_DIRECTION Other(Globals::WORD_DIRECTION direction) {
  return direction == Globals::HORIZONTAL ? Globals::VERTICAL : Globals::HORIZONTAL;
}

// Malformed input becomes U+FFFD, so it still takes up a square. The loop advances by the length
// DecodeAt reports, which must be at least one byte.
void DecodeInto(std::string_view word, std::u32string& letters) {
  letters.clear();
  for (std::size_t pos = 0, length = 0; pos < word.size(); pos += length) {
    const std::int32_t codePoint = utf8::DecodeAt(word, pos, length);
    letters.push_back(codePoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codePoint));
  }
}

}  // namespace

void CrosswordBuilder::TryBuildCrossword(const std::shared_ptr<CrosswordField>& crosswordFiled,
                                         std::vector<std::string> wordsToUse,
                                         const std::shared_ptr<CrosswordList>& usedWords,
                                         Globals::WORD_DIRECTION direction) {
  // The state of the last search is reused: its lists keep their room, so a build of many
  // orders allocates next to nothing per order.
  SearchState& state = m_state;
  state.Clear();
  // Read once here, so a change of the global setting during a search has no effect on it.
  state.canBeFirstLastLetter = m_canBeFirstLastLetter.value_or(Globals::gCanBeFirstLastLetter);
  if (crosswordFiled) {
    if (usedWords) {
      for (const auto& word : *usedWords) {
        // A null entry is left out of both the words and the spans, since placed[i] must describe
        // words[i].
        if (!word) continue;
        state.AddWord(word->m_word);
        state.placed.push_back({word->m_x, word->m_y, word->Length(), word->m_direction});
      }
    }
    for (const std::string& word : wordsToUse) state.AddWord(word);
    // The letters come from the field itself, not from usedWords, so any letter lying there can be
    // crossed.
    for (const CrosswordCell& cell : crosswordFiled->m_field)
      if (!cell.IsFree()) state.lettered.push_back({cell.m_x, cell.m_y, cell.m_symbol});
    // The search works on a copy of its own, placing and taking away words.
    const int side = crosswordFiled->m_fieldSize;
    // No reset is asked for: a recycled field may still hold old letters, but the full copy below
    // overwrites every square.
    const std::shared_ptr<CrosswordField> field = m_fieldPool.ObtainCrosswordField(side, false);
    field->CopyField(*crosswordFiled, side);
    if (!ExceedsSizeLimit(state)) Search(*field, state, direction);
    m_fieldPool.ReleaseCrosswordField(field);
    return;
  }

  // The code below takes the first word's letters, so an empty list ends here with no layout
  // added.
  if (!CommonFunctions::myassert(!wordsToUse.empty(), "TryBuildCrossword: no words to build from")) return;
  for (const std::string& word : wordsToUse) state.AddWord(word);
  const std::shared_ptr<CrosswordField> field = m_fieldPool.ObtainCrosswordField(m_crosswrodFieldSize, true);
  // The first word starts at the middle square and is not centred on it: with side 16, five
  // horizontal letters cover x 8 to 12 at y 8.
  const int middle = m_crosswrodFieldSize / 2;
  PlaceWordToCrosswordFiled(*field, state.letters.front(), direction, middle, middle, state.canBeFirstLastLetter);
  state.placed.push_back({middle, middle, static_cast<int>(state.letters.front().size()), direction});
  state.AddLetters(state.letters.front(), state.placed.back());
  if (!ExceedsSizeLimit(state)) Search(*field, state, Other(direction));
  m_fieldPool.ReleaseCrosswordField(field);
}

bool CrosswordBuilder::ExceedsSizeLimit(const SearchState& state) const {
  if (!m_sizeLimitEnabled) return false;
  int sizeX = 0;
  int sizeY = 0;
  CalcCrosswordSize(state.placed, sizeX, sizeY);
  // A layout exactly as large as the limit passes: with a limit of 8 columns, 8 are accepted and 9
  // are not.
  return sizeX > m_crosswordXSixeLimit || sizeY > m_crosswordYSixeLimit;
}

void CrosswordBuilder::Search(CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction) {
  const std::size_t next = state.placed.size();
  if (next >= state.wordCount) {
    AcceptLayout(state);
    return;
  }
  const std::u32string& word = state.letters[next];
  const int side = field.m_fieldSize;
  if (state.candidates.size() < state.wordCount) state.candidates.resize(state.wordCount);
  std::vector<std::uint64_t>& candidates = state.candidates[next];
  CollectCandidates(state, side, word, direction, candidates);

  for (std::size_t block = 0; block < candidates.size(); ++block) {
    // Clearing the lowest set bit each time visits the starts in ascending order.
    for (std::uint64_t bits = candidates[block]; bits != 0; bits &= bits - 1) {
      // Layouts held from earlier orders count too. The test comes before each trial and a last
      // word adds at most one layout, so collecting stops at 101.
      if (m_buildedCrosswords.size() > kStopCollectingAfter) return;
      // With side 16, bit 8 of block 2 is position 136, which is x 8, y 8.
      const int position = static_cast<int>(block * 64) + std::countr_zero(bits);
      TryPosition(field, state, direction, position / side, position % side);
    }
  }
}

void CrosswordBuilder::TryPosition(CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction, int x,
                                   int y) {
  // Taken before the span is pushed; afterwards the same index would name the following word.
  const std::u32string& word = state.letters[state.placed.size()];
  int intersections = 0;
  if (!IsCanPlaceWordToCrosswordFiled(field, word, direction, x, y, intersections)) return;

  // Pushed before the size test so that the measured box includes this word.
  state.placed.push_back({x, y, static_cast<int>(word.size()), direction});
  if (ExceedsSizeLimit(state)) {  // every layout on from here would be dropped
    state.placed.pop_back();
    return;
  }
  // The squares the placement may change, as they are: after the deeper search the field is
  // put back, so the next positions are tried against the same state.
  const std::size_t undoFrom = state.undo.size();
  const int alongX = direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  const int length = static_cast<int>(word.size());
  const auto save = [&](int sx, int sy) {
    if (const CrosswordCell* cell = field.GetCell(sx, sy)) state.undo.push_back(*cell);
  };
  // The saved squares must cover everything the placement changes, or a change would outlive the
  // undo. Three horizontal letters at (4, 5) save the ends (3, 5) and (7, 5), then x 4 to 6 on
  // rows 4, 5 and 6; squares off the field are skipped.
  save(x - alongX, y - alongY);
  save(x + alongX * length, y + alongY * length);
  for (int i = 0; i < length; ++i) {
    const int sx = x + alongX * i;
    const int sy = y + alongY * i;
    save(sx, sy);
    save(sx + alongY, sy + alongX);
    save(sx - alongY, sy - alongX);
  }
  PlaceWordToCrosswordFiled(field, word, direction, x, y, state.canBeFirstLastLetter);
  const std::size_t letteredBefore = state.lettered.size();
  state.AddLetters(word, state.placed.back());

  Search(field, state, Other(direction));

  // Deeper levels have already removed their own entries, so the tail from undoFrom belongs to
  // this word alone. Comparing before the decrement keeps the unsigned index from wrapping when
  // undoFrom is 0.
  for (std::size_t i = state.undo.size(); i-- > undoFrom;) {
    const CrosswordCell& saved = state.undo[i];
    *field.GetCell(saved.m_x, saved.m_y) = saved;
  }
  // Erased rather than resized, because a cell has no default constructor.
  state.undo.erase(state.undo.begin() + static_cast<std::ptrdiff_t>(undoFrom), state.undo.end());
  state.lettered.resize(letteredBefore);
  state.placed.pop_back();
}

void CrosswordBuilder::CollectCandidates(const SearchState& state, int side, std::u32string_view word,
                                         Globals::WORD_DIRECTION direction, std::vector<std::uint64_t>& candidates) {
  // A placement needs a shared letter, so only starts that put some letter of the word onto the
  // same letter on the field can pass the test. Trying just those, in the order of the full
  // sweep (x outer, y inner: ascending x * side + y), finds the same layouts in the same order.
  candidates.assign((static_cast<std::size_t>(side) * static_cast<std::size_t>(side) + 63) / 64, 0);
  const int alongX = direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  for (const SearchState::Letter& letter : state.lettered) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != letter.symbol) continue;
      // If a vertical word's letter 2 matches a letter at (8, 8), the word starts at (8, 6); with
      // side 16 that is position 134, bit 6 of block 2.
      const int x = letter.x - alongX * static_cast<int>(i);
      const int y = letter.y - alongY * static_cast<int>(i);
      // Only the start is checked here; whether the rest of the word fits is left to the placement
      // test.
      if (x < 0 || y < 0 || x >= side || y >= side) continue;
      const auto position = static_cast<std::size_t>(x * side + y);
      // A start reached through several shared letters sets the same bit, so it is tried once.
      candidates[position / 64] |= std::uint64_t{1} << (position % 64);
    }
  }
}

// Old words and letters stay in their lists beyond wordCount, so loops must stop at wordCount and
// not at the lists' sizes.
void CrosswordBuilder::SearchState::Clear() {
  wordCount = 0;
  placed.clear();
  lettered.clear();
  undo.clear();
}

void CrosswordBuilder::SearchState::AddWord(const std::string& word) {
  // The lists grow only when an order is longer than any before; otherwise the old strings are
  // overwritten in place.
  if (wordCount == words.size()) {
    words.emplace_back();
    letters.emplace_back();
  }
  words[wordCount] = word;
  DecodeInto(word, letters[wordCount]);
  ++wordCount;
}

void CrosswordBuilder::SearchState::AddLetters(std::u32string_view word, const CrosswordWordSpan& span) {
  const int alongX = span.m_direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  for (std::size_t i = 0; i < word.size(); ++i)
    lettered.push_back({span.m_x + alongX * static_cast<int>(i), span.m_y + alongY * static_cast<int>(i), word[i]});
}

void CrosswordBuilder::AcceptLayout(const SearchState& state) {
  if (m_sizeLimitEnabled) {
    int sizeX = 0;
    int sizeY = 0;
    CalcCrosswordSize(state.placed, sizeX, sizeY);
    if (sizeX > m_crosswordXSixeLimit || sizeY > m_crosswordYSixeLimit) return;
  }
  auto layout = std::make_shared<CrosswordList>();
  layout->reserve(state.placed.size());
  // Words that were already on the given field get new objects too, so a layout shares no entries
  // with usedWords.
  for (std::size_t i = 0; i < state.placed.size(); ++i) {
    const CrosswordWordSpan& span = state.placed[i];
    layout->push_back(
        std::make_shared<CrosswordWord>(state.words[i], span.m_direction, span.m_x, span.m_y, layout, false));
  }
  m_buildedCrosswords.push_back(std::move(layout));
}
