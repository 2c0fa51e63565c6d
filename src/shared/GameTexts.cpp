/*
 * Looks up game texts through the root, tolerating its absence.
 */
#include "shared/GameTexts.h"

#include "shared/RootService.h"

std::string RootGameText(int textId) {
  const IGameTexts* texts = Root<IGameTexts>();
  return texts ? texts->GetGameText(textId) : std::string();
}
