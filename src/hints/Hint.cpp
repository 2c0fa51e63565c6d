/*
 * Charges for a hint and opens a random letter in two separate calls; neither calls the other, so
 * the caller has to pair them.
 */
#include "hints/Hint.h"

#include <vector>

#include "boards/CrosswordWordCell.h"
#include "platform/engine/Engine.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace Hint {

bool TryPay(User& user) {
  if (!user.IsHaveCoins(Globals::gUseHintCost)) return false;
  user.DecCoins(Globals::gUseHintCost);
  return true;
}

std::shared_ptr<CrosswordWordCell> OpenRandomLetter(const CrosswordList* words, float visualDelay) {
  std::vector<CrosswordWord*> closed;
  if (words)
    for (const auto& word : *words)
      if (!word->m_opened) closed.push_back(word.get());
  if (!CommonFunctions::myassert(!closed.empty(), "a hint with every crossword word open")) return nullptr;
  engine::IRandom& random = engine::Engine::Get().Random();
  // The upper bound passed is the size itself, so this relies on Range leaving it out: three
  // closed words need an index of 0 to 2.
  CrosswordWord* word = closed[static_cast<std::size_t>(random.Range(0, static_cast<int>(closed.size())))];
  return word->ShowRandomLetter(visualDelay, CrosswordWord::kRandomLetter, random);
}

}  // namespace Hint
