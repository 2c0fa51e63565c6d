#include "editor/CrosswordBuilder.h"

#include <algorithm>

#include "editor/CrosswordField.h"
#include "editor/CrosswordFieldPool.h"
#include "editor/CrosswordPlacement.h"
#include "words/CommonFunctions.h"
#include "words/Utf8.h"

namespace {

Globals::WORD_DIRECTION Other(Globals::WORD_DIRECTION direction) {
  return direction == Globals::HORIZONTAL ? Globals::VERTICAL : Globals::HORIZONTAL;
}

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
        if (!word) continue;
        AddWord(state.words, state.letters, word->m_word);
        state.placed.push_back({word->m_x, word->m_y, word->Length(), word->m_direction});
      }
    }
    for (const std::string& word : wordsToUse) AddWord(state.words, state.letters, word);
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
  PlaceWordToCrosswordFiled(*field, state.letters.front(), direction, middle, middle);
  state.placed.push_back({middle, middle, static_cast<int>(state.letters.front().size()), direction});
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
  if (state.candidates.size() <= next) state.candidates.resize(next + 1);
  std::vector<int>& candidates = state.candidates[next];
  CollectCandidates(field, word, direction, candidates);

  for (const int position : candidates) {
    if (m_buildedCrosswords.size() > kStopCollectingAfter) return;
    const int x = position / side;
    const int y = position % side;
    int intersections = 0;
    if (!IsCanPlaceWordToCrosswordFiled(field, word, direction, x, y, intersections)) continue;

    const std::shared_ptr<CrosswordField> copy = ObtainCrosswordField(side, false);
    copy->CopyField(field, side);
    PlaceWordToCrosswordFiled(*copy, word, direction, x, y);
    state.placed.push_back({x, y, static_cast<int>(word.size()), direction});
    Search(*copy, state, Other(direction));
    state.placed.pop_back();
    ReleaseCrosswordField(copy);
  }
}

void CrosswordBuilder::CollectCandidates(const CrosswordField& field, std::u32string_view word,
                                         Globals::WORD_DIRECTION direction, std::vector<int>& candidates) {
  // A placement needs a shared letter, so only starts that put some letter of the word onto the
  // same letter on the field can pass the test. Trying just those, in the order of the full
  // sweep (x outer, y inner: ascending x * side + y), finds the same layouts in the same order.
  candidates.clear();
  const int side = field.m_fieldSize;
  const int alongX = direction == Globals::HORIZONTAL ? 1 : 0;
  const int alongY = 1 - alongX;
  for (const CrosswordCell& cell : field.m_field) {
    if (cell.IsFree()) continue;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != cell.m_symbol) continue;
      const int x = cell.m_x - alongX * static_cast<int>(i);
      const int y = cell.m_y - alongY * static_cast<int>(i);
      if (x >= 0 && y >= 0 && x < side && y < side) candidates.push_back(x * side + y);
    }
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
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
  for (std::size_t i = 0; i < state.placed.size(); ++i) {
    const CrosswordWordSpan& span = state.placed[i];
    layout->push_back(std::make_shared<CrosswordWord>(state.words[i], span.m_direction, span.m_x, span.m_y, layout,
                                                      false));
  }
  m_buildedCrosswords.push_back(std::move(layout));
}
