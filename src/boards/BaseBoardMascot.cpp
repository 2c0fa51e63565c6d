// The mascot's phrases: one drawn from the group of a situation, not the last one said.
#include <map>
#include <string>
#include <vector>

#include "boards/BaseBoard.h"
#include "boards/BoardLayout.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

using namespace BoardLayout;

// A known situation selects the first text id of its phrase group, and an unknown one falls back
// to the greeting group after an assertion. The tutorial has one fixed phrase, so it skips the
// draw and leaves the last remembered phrase alone.
void BaseBoard::SetPersonBuubleTextBySituation(const std::string& situation) {
  std::string phrase;
  if (situation == "tutorial") {
    phrase = RootGameText(TextIds::kMascotTutorialPhrase);
  } else {
    static const std::map<std::string, int> kFirstIds = {
        {"start_game", TextIds::kPhrasesStartGame},
        {"game_complete", TextIds::kPhrasesGameComplete},
        {"level_passed", TextIds::kPhrasesLevelPassed},
        {"level_passed_fast", TextIds::kPhrasesLevelPassedFast},
        {"level_passed_many_words", TextIds::kPhrasesLevelPassedManyWords},
        {"level_in_progress", TextIds::kPhrasesLevelInProgress}};
    int first = TextIds::kPhrasesStartGame;
    if (const auto found = kFirstIds.find(situation); found != kFirstIds.end())
      first = found->second;
    else
      CommonFunctions::myassert(false, "mascot: unknown situation \"" + situation + "\", greeting instead");
    std::vector<std::string> group;
    const IGameTexts* texts = Root<IGameTexts>();
    // A group runs until the first id without a text, so its ids must be consecutive and a gap
    // must follow it. Texts at 40, 41 and 42 with none at 43 make a group of three.
    for (int id = first; texts && texts->IsHaveGameText(id); ++id) group.push_back(texts->GetGameText(id));
    // With a single phrase every redraw would return the same one. On failure the bubble keeps its
    // current text.
    if (!CommonFunctions::myassert(group.size() >= 2,
                                   "mascot: the phrase group " + std::to_string(first) + " has fewer than two phrases"))
      return;
    auto& random = Engine::Get().Random();
    const int count = static_cast<int>(group.size());
    phrase = group[static_cast<std::size_t>(random.Range(0, count))];
    // The redraws are bounded, so a repeat stays possible: with two equally likely phrases, all
    // eleven draws hit the old one about once in 2048 times.
    for (int retry = 0; retry < kMascotPhraseRedraws && phrase == Globals::gLastPersonPhrase; ++retry)
      phrase = group[static_cast<std::size_t>(random.Range(0, count))];
    Globals::gLastPersonPhrase = phrase;
  }
  SetPersonBuubleTextStr(phrase);
}

void BaseBoard::SetPersonBuubleTextStr(const std::string& text) {
  // The bound mascot object is preferred, and the search by name serves a board that has none
  // bound.
  SceneObject* person = m_personObject ? m_personObject.Get() : Engine::Get().GetScene().Find("person");
  SceneObject* label = person ? person->FindPath("character_root/character_bubble/text_label") : nullptr;
  if (auto* element = ComponentOf<engine::Text>(label)) element->text = text;
}
