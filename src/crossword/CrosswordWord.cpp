/*
 * Keeps the record of which letters of a word are open and passes each newly opened square on to
 * the crossing words. The public openers go through ShowLetter, which tells the view and records
 * the index, and then through WasOpenedLetterInCrossword, which reaches the other words by grid
 * square. The passing on stops there, because WasOpenedLetter calls only ShowLetter. An index
 * stands in m_openedSymbols once, so a list as long as the word means that the word is open.
 */
#include "crossword/CrosswordWord.h"

#include <algorithm>

#include "common/Check.h"
#include "platform/text/Utf8.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The letters are split from the text once, here; a later change to m_word would not change
// Length() or Letter().
CrosswordWord::CrosswordWord(std::string word, CommonGlobals::WORD_DIRECTION direction, int x, int y,
                             std::shared_ptr<CrosswordList> parentCrossword, bool additionalWord)
    : m_word(std::move(word)),
      m_direction(direction),
      m_x(x),
      m_y(y),
      m_additionalWord(additionalWord),
      m_parentCrossword(parentCrossword),
      m_letters(utf8::Letters(m_word)) {}

std::string CrosswordWord::GetLetterByPos(int posx, int posy) const {
  for (int i = 0; i < Length(); ++i)
    if (LetterX(i) == posx && LetterY(i) == posy) return Letter(i);
  return "";
}

// --- Opening letters ---

void CrosswordWord::ShowLetter(int idx, bool needEffect, float delay, bool ignoreWasOpened) {
  if (!myassert(idx >= 0 && idx < Length(), "ShowLetter: letter index outside the word")) return;
  // The view is told even when the index is already recorded; ignoreWasOpened lets it decide
  // whether to reveal the letter again.
  if (m_view) m_view->LetterOpened(*this, idx, needEffect, delay, ignoreWasOpened);
  if (!Contains(m_openedSymbols, idx)) {
    m_openedSymbols.push_back(idx);
    if (static_cast<int>(m_openedSymbols.size()) == Length()) m_opened = true;
  }
}

void CrosswordWord::WasOpenedLetter(int posx, int posy) {
  for (int i = 0; i < Length(); ++i)
    if (LetterX(i) == posx && LetterY(i) == posy) ShowLetter(i, false, 0, false);
}

void CrosswordWord::WasOpenedLetterInCrossword(const CrosswordList& crossword, int posx, int posy) {
  // Copied: opening may be passed on while the caller walks the same list.
  const CrosswordList words = crossword;
  // The list includes the word that started the opening; its letter is already recorded, so
  // nothing is added twice.
  for (const auto& word : words)
    if (word) word->WasOpenedLetter(posx, posy);
}

void CrosswordWord::ShowWord(bool needEffect, float addDelay) {
  // Set before the view is called, so WordOpened and LetterOpened already see an open word.
  m_opened = true;
  if (needEffect && m_view) m_view->WordOpened(*this, addDelay);
  const std::shared_ptr<CrosswordList> crossword = m_parentCrossword.lock();
  for (int i = 0; i < Length(); ++i) {
    ShowLetter(i, needEffect, addDelay + 0.05f * static_cast<float>(i), true);
    if (crossword) WasOpenedLetterInCrossword(*crossword, LetterX(i), LetterY(i));
  }
}

std::shared_ptr<CrosswordWordCell> CrosswordWord::OpenLetter(int idx, float visualDelay) {
  if (!myassert(idx >= 0 && idx < Length(), "OpenLetter: letter index outside the word")) return nullptr;
  if (Contains(m_openedSymbols, idx)) return nullptr;
  // Recorded ahead of ShowLetter, which then skips its own check for a complete word; that is why
  // the check is repeated below.
  m_openedSymbols.push_back(idx);
  ShowLetter(idx, true, visualDelay, false);
  if (const std::shared_ptr<CrosswordList> crossword = m_parentCrossword.lock())
    WasOpenedLetterInCrossword(*crossword, LetterX(idx), LetterY(idx));
  if (static_cast<int>(m_openedSymbols.size()) == Length()) m_opened = true;
  const std::size_t i = static_cast<std::size_t>(idx);
  // Before the grid is drawn there are no cells, so nullptr can also come back after a letter was
  // opened.
  return i < m_visualizedText.size() ? m_visualizedText[i] : nullptr;
}

std::shared_ptr<CrosswordWordCell> CrosswordWord::ShowRandomLetter(float visualDelay, int rndIdxToUse,
                                                                   engine::IRandom& random) {
  // The draw below repeats until it hits a closed letter, so it would never end on a word whose
  // letters are all recorded.
  if (!myassert(!m_opened && Length() > 0, "ShowRandomLetter: the word is already open")) return nullptr;
  int drawn = random.Range(0, Length());
  while (Contains(m_openedSymbols, drawn)) drawn = random.Range(0, Length());

  int chosen = drawn;
  bool effect = true;
  // A given index replaces the drawn one. Any other value outside the word, except kRandomLetter,
  // is reported and the drawn letter is opened with its effect.
  if (rndIdxToUse >= 0 && rndIdxToUse < Length()) {
    chosen = rndIdxToUse;
    effect = false;
  } else if (rndIdxToUse != kRandomLetter) {
    myassert(false, "ShowRandomLetter: letter index outside the word");
  }

  // A given index may name a letter that is already open; it is not recorded again, but the view
  // still hears of it.
  if (!Contains(m_openedSymbols, chosen)) m_openedSymbols.push_back(chosen);
  ShowLetter(chosen, effect, visualDelay, false);
  if (const std::shared_ptr<CrosswordList> crossword = m_parentCrossword.lock())
    WasOpenedLetterInCrossword(*crossword, LetterX(chosen), LetterY(chosen));
  if (static_cast<int>(m_openedSymbols.size()) == Length()) m_opened = true;

  const std::size_t i = static_cast<std::size_t>(chosen);
  return i < m_visualizedText.size() ? m_visualizedText[i] : nullptr;
}
