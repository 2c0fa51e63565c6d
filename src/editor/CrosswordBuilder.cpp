/*
 * Searches depth first by mutual recursion: Search finds the possible starts of the next word,
 * TryPosition lays it on a copy of the field and calls Search again with the direction turned. One
 * SearchState serves the whole recursion; its count of placed spans is both the depth and the
 * index of the next word, so placed, words and letters must stay in step. State changes are undone
 * on the way back, while a copied field goes back to the pool. Once no word is left, AcceptLayout
 * turns the spans into a layout.
 */
#include "editor/CrosswordBuilder.h"

#include <bit>

#include "editor/CrosswordField.h"
#include "editor/CrosswordFieldPool.h"
#include "editor/CrosswordPlacement.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"

namespace {

Globals::WORD_DIRECTION Other(Globals::WORD_DIRECTION direction) {
  return direction == Globals::HORIZONTAL ? Globals::VERTICAL : Globals::HORIZONTAL;
}

// Filling both lists together keeps one index valid for the text and for its code points.
void AddWord(std::vector<std::string>& words, std::vector<std::u32string>& letters, const std::string& word) {
  words.push_back(word);
  letters.push_back(utf8::Decode(word));
}

}  // namespace

void CrosswordBuilder::TryBuildCrossword(const std::shared_ptr<CrosswordField>& crosswordFiled,
                                         std::vector<std::string> wordsToUse,
                                         const std::shared_ptr<CrosswordList>& usedWords,
                                         Globals::WORD_DIRECTION direction) {
  SearchState state;
  if (crosswordFiled) {
    if (usedWords) {
      for (const auto& word : *usedWords) {
        // A null entry is skipped before anything is stored, so words and placed still match index
        // by index.
        if (!word) continue;
        AddWord(state.words, state.letters, word->m_word);
        state.placed.push_back({word->m_x, word->m_y, word->Length(), word->m_direction});
      }
    }
    for (const std::string& word : wordsToUse) AddWord(state.words, state.letters, word);
    // Letters are read from the squares themselves, so new words can cross what lies on the field
    // even when usedWords is null.
    for (const CrosswordCell& cell : crosswordFiled->m_field)
      if (!cell.IsFree()) state.lettered.push_back({cell.m_x, cell.m_y, cell.m_symbol});
    Search(*crosswordFiled, state, direction);
    return;
  }

  if (wordsToUse.empty()) {
    CommonFunctions::myassert(false, "TryBuildCrossword: no words to build from");
    return;
  }
  for (const std::string& word : wordsToUse) AddWord(state.words, state.letters, word);
  const std::shared_ptr<CrosswordField> field = ObtainCrosswordField(m_crosswrodFieldSize, true);
  const int middle = m_crosswrodFieldSize / 2;
  // The first word is laid directly, because on an empty field there is no letter to cross and
  // Search would find no start for it. With the default size of 16 it begins at (8, 8).
  PlaceWordToCrosswordFiled(*field, state.letters.front(), direction, middle, middle);
  state.placed.push_back({middle, middle, static_cast<int>(state.letters.front().size()), direction});
  state.AddLetters(state.letters.front(), state.placed.back());
  Search(*field, state, Other(direction));
  ReleaseCrosswordField(field);
}

void CrosswordBuilder::Search(const CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction) {
  const std::size_t next = state.placed.size();
  if (next >= state.words.size()) {
    AcceptLayout(state);
    return;
  }
  const std::u32string& word = state.letters[next];
  const int side = field.m_fieldSize;
  if (state.candidates.size() < state.words.size()) state.candidates.resize(state.words.size());
  std::vector<std::uint64_t>& candidates = state.candidates[next];
  // Each depth has its own set, because the loop below goes on reading it after deeper calls have
  // filled theirs.
  CollectCandidates(state, side, word, direction, candidates);

  for (std::size_t block = 0; block < candidates.size(); ++block) {
    // Clearing the lowest set bit each round visits the starts in ascending order. With side 16,
    // bit 8 of block 2 is position 136, which is x = 8, y = 8.
    for (std::uint64_t bits = candidates[block]; bits != 0; bits &= bits - 1) {
      // The count covers the whole list, layouts of earlier calls included. Checking before each
      // position lets all levels unwind soon after the limit is passed.
      if (m_buildedCrosswords.size() > kStopCollectingAfter) return;
      const int position = static_cast<int>(block * 64) + std::countr_zero(bits);
      TryPosition(field, state, direction, position / side, position % side);
    }
  }
}

void CrosswordBuilder::TryPosition(const CrosswordField& field, SearchState& state, Globals::WORD_DIRECTION direction,
                                   int x, int y) {
  const std::u32string& word = state.letters[state.placed.size()];
  int intersections = 0;
  if (!IsCanPlaceWordToCrosswordFiled(field, word, direction, x, y, intersections)) return;

  // The current field stays as it is for the next positions; the word goes onto a copy.
  const int side = field.m_fieldSize;
  const std::shared_ptr<CrosswordField> copy = ObtainCrosswordField(side, false);
  copy->CopyField(field, side);
  PlaceWordToCrosswordFiled(*copy, word, direction, x, y);
  state.placed.push_back({x, y, static_cast<int>(word.size()), direction});
  const std::size_t letteredBefore = state.lettered.size();
  // Span and letters must be in the state before the recursive call, which takes its next word
  // from placed.size() and its starts from lettered.
  state.AddLetters(word, state.placed.back());

  Search(*copy, state, Other(direction));

  // Deeper calls have already restored their own additions, so cutting back to the remembered
  // length removes just this word's letters and the next position starts from the same state.
  state.lettered.resize(letteredBefore);
  state.placed.pop_back();
  ReleaseCrosswordField(copy);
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
      // Steps back from the shared letter to the word's start: for i = 2 of a horizontal word on a
      // letter at (8, 8) this is (6, 8), with side 16 position 104, or bit 40 of block 1. Two
      // letters that lead to the same start set the same bit, so it is tested once.
      const int x = letter.x - alongX * static_cast<int>(i);
      const int y = letter.y - alongY * static_cast<int>(i);
      if (x < 0 || y < 0 || x >= side || y >= side) continue;
      const auto position = static_cast<std::size_t>(x * side + y);
      candidates[position / 64] |= std::uint64_t{1} << (position % 64);
    }
  }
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
    // The limits are inclusive: with the defaults, 8 by 7 still passes.
    if (sizeX > m_crosswordXSixeLimit || sizeY > m_crosswordYSixeLimit) return;
  }
  auto layout = std::make_shared<CrosswordList>();
  layout->reserve(state.placed.size());
  for (std::size_t i = 0; i < state.placed.size(); ++i) {
    const CrosswordWordSpan& span = state.placed[i];
    layout->push_back(
        std::make_shared<CrosswordWord>(state.words[i], span.m_direction, span.m_x, span.m_y, layout, false));
  }
  m_buildedCrosswords.push_back(std::move(layout));
}
