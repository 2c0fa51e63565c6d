#pragma once
// Short labels that answer an accepted word without touching its reward or timing: the
// "Bonus!" badge beside the chest while a bonus word flies into it, and a word of praise over
// the letter ring for a long word. Each pops in, stays a moment and fades; a new one replaces
// the one still showing.
#include <string>
#include <vector>

#include "platform/ui/DrawList.h"

namespace engine {
class SceneObject;
}

namespace WordBadges {

constexpr const char* kBonusMarkTemplate = "Prefabs/bonus_mark";
constexpr const char* kPraiseTemplate = "Prefabs/word_praise";

// Seconds after the release.
constexpr float kPopTime = 0.2f;
constexpr float kBonusMarkFadeStart = 1.2f;  // after the chest has counted the word (0.9 s)
constexpr float kPraiseFadeStart = 0.9f;
constexpr float kFadeTime = 0.35f;
constexpr float kPraiseRise = 60;  // units the praise floats up while it shows

// Beside the chest button, under its parent; nullptr without a chest or template.
engine::SceneObject* ShowBonusMark(engine::SceneObject* chestButton, const std::string& text);
// Over the middle of the letter ring, under its parent, small enough that neither where it
// pops up nor where it floats to covers any of the letters (the world rectangles they may
// take).
engine::SceneObject* ShowPraise(engine::SceneObject* ring, const std::string& text,
                                const std::vector<engine::RectF>& letters);

}  // namespace WordBadges
