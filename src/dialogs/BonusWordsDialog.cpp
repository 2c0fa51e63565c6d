/*
 * Fills the bonus words panel once, in Init, and closes it when either of its two buttons is
 * pressed. The list and the count of words left out use the same limit, so together they account
 * for each word found.
 */
#include "dialogs/BonusWordsDialog.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/TextIds.h"

namespace {

constexpr const char* kWordSeparator = "  ·  ";
constexpr const char* kCountPlaceholder = "{0}";

}  // namespace

void BonusWordsDialog::Awake() { m_dialogType = BONUS_WORDS_DIALOG; }

std::string BonusWordsDialog::ListText(const std::vector<std::string>& bonusWords) {
  std::string text;
  const int shown = std::min(static_cast<int>(bonusWords.size()), kMaxShownWords);
  for (int i = 0; i < shown; ++i) {
    if (i > 0) text += kWordSeparator;
    // Counts back from the end: of 20 words, i = 0 takes index 19 and i = 15 takes index 4.
    // Indexes 0 to 3 are left out, which LeftOutCount gives as 4.
    text += utf8::ToUpper(bonusWords[bonusWords.size() - 1 - static_cast<std::size_t>(i)]);
  }
  return text;
}

int BonusWordsDialog::LeftOutCount(const std::vector<std::string>& bonusWords) {
  return std::max(0, static_cast<int>(bonusWords.size()) - kMaxShownWords);
}

void BonusWordsDialog::Init(const std::vector<std::string>& bonusWords) {
  m_closeButton = WireButton("back/button_close");
  m_outsideButton = WireButton("outside");
  SetChildText("back/header", GameText(TextIds::kBonusWordsHeader));
  if (bonusWords.empty()) {
    SetChildText("back/words", GameText(TextIds::kNoBonusWordsYet));
    // Cleared explicitly, so no text from the template stays under the message.
    SetChildText("back/more", "");
    return;
  }
  SetChildText("back/words", ListText(bonusWords));
  std::string more;
  if (const int leftOut = LeftOutCount(bonusWords); leftOut > 0) {
    more = GameText(TextIds::kMoreBonusWords);
    const std::size_t at = more.find(kCountPlaceholder);
    if (CommonFunctions::myassert(at != std::string::npos,
                                  "bonus words: the \"more\" text has no {0}; the number goes last"))
      more.replace(at, std::string(kCountPlaceholder).size(), std::to_string(leftOut));
    else
      more += " " + std::to_string(leftOut);
  }
  SetChildText("back/more", more);
}

void BonusWordsDialog::HandleDelayedButtonPress(engine::SceneObject* gameObj) {
  // The null test comes first because a button that was not found is null as well and would match.
  if (gameObj && (gameObj == m_closeButton.Get() || gameObj == m_outsideButton.Get())) Close();
}
