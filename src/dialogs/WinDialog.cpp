#include "dialogs/WinDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boards/BaseBoard.h"
#include "boards/LevelScreen.h"
#include "boards/Screens.h"
#include "dialogs/WinCelebration.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/CalmMotion.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/AdsService.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

namespace {

// The win dialog's timing, in seconds from its opening: the dark layer stays a little longer
// than other dialogs' as it slides out; the chest bursts once the dialog is in; the counts run
// after that, the bonus words first, then, after a short pause, the coins.
constexpr float kRemoveFadeDelay = 0.8f;
constexpr float kChestBurstAt = 0.8f;
constexpr float kCountsStartAt = 1.5f;
constexpr float kPauseBeforeCoinCount = 0.4f;
// A count runs its whole way in this time, its number popped up to this scale meanwhile.
constexpr float kCountDuration = 0.2f;
constexpr float kCountPopScale = 1.3f;
constexpr float kCountSettleDelay = 0.1f;
// What the fox says of the level: fast under this many seconds per crossword word; many words
// when the bonus words found pass this share of those the level offered (of at least two).
constexpr float kFastSecondsPerWord = 10.0f;
constexpr float kManyWordsShare = 0.7f;
constexpr int kManyWordsLeast = 2;

ILevelScreen* LevelScreen() { return Root<IScreens>() ? Root<IScreens>()->LevelScreen() : nullptr; }

bool IsRewardedAdReady() { return Root<IAdsService>() && Root<IAdsService>()->IsAdAvailable(false); }

engine::Text* TextOf(SceneObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

// Puts the number right of its label, as far from it as `gap`.
void PlaceRightOf(SceneObject* label, SceneObject* count, float gap) {
  engine::Text* labelText = TextOf(label);
  engine::Text* countText = TextOf(count);
  if (!labelText || !countText) return;
  // Both positions are taken as the texts' centres, so half of each width is added: a label at 100
  // that is 200 wide, a number 40 wide and a gap of 20 give 240. The widths are those of the
  // present texts, so the texts must be set before this call.
  count->localPosition.x =
      label->localPosition.x + labelText->PreferredWidth() / 2 + countText->PreferredWidth() / 2 + gap;
}

// Room between a label and its number: the bonus words' "N" must not touch the colon.
constexpr float kBonusCountGap = 24;
constexpr float kRewardCountGap = 20;

}  // namespace

void WinDialog::Awake() { m_dialogType = WIN_DIALOG; }

void WinDialog::Init(int collectedBounsWordsCount) {
  m_showSound = "";
  m_removeDialogFadeDelay = kRemoveFadeDelay;

  SceneObject* self = Owner();
  m_continueButton = WireButton("back/button_next");
  m_showAdButton = WireButton("back/button_show_ad");
  if (m_continueButton) CommonFunctions::SetButtonText(m_continueButton.Get(), GameText(TextIds::kContinue), 0);
  if (m_showAdButton) CommonFunctions::SetButtonText(m_showAdButton.Get(), GameText(TextIds::kDoubleReward), 0);
  if (!IsRewardedAdReady()) HideAdButtonAndShortenPanel();

  m_collectedBounsWordsCount =
      CommonFunctions::myassert(collectedBounsWordsCount >= 0, "WinDialog: negative bonus words, using 0")
          ? collectedBounsWordsCount
          : 0;
  m_coinsRewardCount = Globals::gLevelCompleteReward + m_collectedBounsWordsCount * Globals::gBonusWordReward;

  SceneObject* bonusLabel = self->FindPath("back/bonus_words");
  SceneObject* bonusCount = self->FindPath("back/bonus_words_count");
  m_coinsRewardCountText = TextOf(self->FindPath("back/reward_string_count"));
  m_bonusWordsCountText = TextOf(bonusCount);
  CommonFunctions::myassert(m_coinsRewardCountText && m_bonusWordsCountText, "WinDialog: the counts have no text");

  SetChildText("back/title", GameText(TextIds::kLevelComplete));
  // The numbers are placed for their final width, then start from zero.
  SetChildText("back/reward_string", GameText(TextIds::kReward));

  SetChildText("back/bonus_words", GameText(TextIds::kBonusWords));
  if (m_bonusWordsCountText) m_bonusWordsCountText->text = std::to_string(m_collectedBounsWordsCount);
  PlaceRightOf(bonusLabel, bonusCount, kBonusCountGap);
  if (m_bonusWordsCountText) m_bonusWordsCountText->text = "0";

  m_coinIcon = self->FindPath("back/coin_icon");
  CommonFunctions::myassert(static_cast<bool>(m_coinIcon), "WinDialog: no coin_icon");
  PlaceRewardCount();
  if (SceneObject* icon = m_coinIcon.Get()) {
    if (auto* canvas = icon->GetComponent<engine::Canvas>()) {
      // Drawn above every dialog while it flies: the sorting layer above the dialogs' own.
      canvas->overrideSorting = true;
      canvas->sortingLayerName = "DialogsLayer";
    }
  }

  m_collectedBounsWordsDrawCount = 0;
  m_coinsRewardDrawCount = 0;
  PlayDialogSound("win_dialog");
  if (!CalmMotion::On()) WinCelebration::StartConfetti(self);
}

void WinDialog::PlaceRewardCount() {
  SceneObject* self = Owner();
  SceneObject* rewardLabel = self->FindPath("back/reward_string");
  SceneObject* rewardCount = self->FindPath("back/reward_string_count");
  if (m_coinsRewardCountText) m_coinsRewardCountText->text = std::to_string(m_coinsRewardCount);
  PlaceRightOf(rewardLabel, rewardCount, kRewardCountGap);
  if (m_coinsRewardCountText) m_coinsRewardCountText->text = "0";
  if (SceneObject* icon = m_coinIcon.Get(); icon && m_coinsRewardCountText && rewardCount)
    icon->localPosition.x = rewardCount->localPosition.x + m_coinsRewardCountText->PreferredWidth() / 2 + 80;
}

void WinDialog::UseLevelReward(int levelReward, std::function<void()> onPaid) {
  m_coinsRewardCount = std::max(0, levelReward) + m_collectedBounsWordsCount * Globals::gBonusWordReward;
  m_onRewardPaid = std::move(onPaid);
  PlaceRewardCount();
}

void WinDialog::UseTitle(const std::string& title) { SetChildText("back/title", title); }

void WinDialog::HideAdButtonAndShortenPanel() {
  SceneObject* self = Owner();
  SceneObject* ad = m_showAdButton.Get();
  // The panel shortens once: a reward after the button has already gone changes nothing more.
  if (ad && !ad->ActiveSelf()) return;
  // The button's active flag also marks the panel as shortened, so switching the button off
  // elsewhere would make this method return early.
  if (ad) ad->SetActive(false);
  // With a centred pivot, moving up by half the lost height keeps the top edge still: 600 high at
  // y 0 spans -300 to 300, and 400 high at y 100 spans -100 to 300. The bottom piece and the
  // continue button follow the lower edge up by 200.
  if (SceneObject* middle = self->FindPath("back/back_middle")) {
    middle->localPosition.y += 100;
    middle->SetRectSize({middle->rectSize.x, middle->rectSize.y - 200});
  }
  if (SceneObject* down = self->FindPath("back/back_down")) down->localPosition.y += 200;
  if (SceneObject* next = m_continueButton.Get()) next->localPosition.y += 200;
}

void WinDialog::WasFinishedRewardedAd() {
  HideAdButtonAndShortenPanel();
  // If an old total of 40 has already been shown in full, the count-up resumes for the other 40 at
  // the speed it already has, 200 a second, so it takes another 0.2 s.
  m_coinsRewardCount <<= 1;
}

void WinDialog::Update() {
  Dialog::Update();
  UpdateRewardCountUp(Engine::Get().DeltaTime());
}

void WinDialog::UpdateRewardCountUp(float deltaTime) {
  if (m_time > kChestBurstAt && !m_dropCoinsAnimStarted) {
    m_dropCoinsAnimStarted = true;
    if (ILevelScreen* screen = LevelScreen()) {
      screen->StartChestDropCoinsAnim();
      // The chest shakes and bursts into coins that fly to the counter; the reward itself is
      // paid by the continue button as before.
      BaseBoard& board = screen->Board();
      // Coins flying over the whole screen are left out with calmer motion.
      m_burstCoins = CalmMotion::On()
                         ? 0
                         : WinCelebration::BurstChestIntoCoins(board.m_chestIcon.Get(), board.m_coinsButton.Get(),
                                                               board.m_dialogsLayer.Get());
      if (m_burstCoins > 0) PlayDialogSound("objects_fly");
    }
  }
  if (m_time < kCountsStartAt) return;

  if (m_collectedBounsWordsDrawCount != static_cast<float>(m_collectedBounsWordsCount)) {
    m_delayToChangeCOinsCount = kPauseBeforeCoinCount;
    StepCount(m_collectedBounsWordsDrawCount, m_collectedBounsWordsDrawCountSpeed, m_collectedBounsWordsCount,
              m_bonusWordsCountText.Get(), deltaTime);
    return;
  }
  if (m_coinsRewardDrawCount == static_cast<float>(m_coinsRewardCount)) return;
  if (m_delayToChangeCOinsCount > 0) {
    m_delayToChangeCOinsCount -= deltaTime;
    return;
  }
  StepCount(m_coinsRewardDrawCount, m_coinsRewardDrawCountSpeed, m_coinsRewardCount, m_coinsRewardCountText.Get(),
            deltaTime);
}

void WinDialog::StepCount(float& shown, float& speed, int target, engine::Text* text, float deltaTime) {
  auto& tweens = Engine::Get().Tweens();
  SceneObject* textObj = text ? text->Owner() : nullptr;
  const float goal = static_cast<float>(target);
  if (speed == 0) {
    // The whole count takes the same time, however far it goes.
    speed = std::fabs(goal - shown) / kCountDuration;
    if (textObj) tweens.Scale(textObj, {kCountPopScale, kCountPopScale, 1}, kCountDuration);
  }
  shown = CommonFunctions::MoveFloat(shown, goal, speed * deltaTime);
  if (text) text->text = std::to_string(static_cast<int>(shown));
  if (shown == goal && textObj) tweens.Scale(textObj, {1, 1, 1}, kCountDuration).SetDelay(kCountSettleDelay);
}

void WinDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  if (gameObj == m_continueButton.Get()) {
    ILevelScreen* screen = LevelScreen();
    BaseBoard* board = screen ? &screen->Board() : nullptr;
    if (board && m_coinIcon)
      board->StartFlyCoinIconToCoins(m_coinIcon.Get(), m_coinsRewardCount, 1.0f, true, m_onRewardPaid);
    Close();
    BaseBoard* startScreen = StartScreen();
    CommonFunctions::myassert(startScreen != nullptr, "WinDialog: no start screen to return to");
    if (board) board->m_boardActive = false;
    if (startScreen) startScreen->m_boardActive = true;
    if (board) board->HideGameHud(true, true);
    if (startScreen) {
      startScreen->ShowMapHud();
      startScreen->SetPersonBuubleTextBySituation(GetCurrentLevelSituationStr());
    }
  } else if (gameObj == m_showAdButton.Get()) {
    // When the ad pays out, the root doubles this dialog's reward; closed early, nothing changes.
    if (IAdsService* ads = Root<IAdsService>()) ads->StartShowAd(false);
  }
}

std::string WinDialog::GetCurrentLevelSituationStr() {
  const User* user = RootProfile();
  const int maxLevel = user ? user->GetMaxAvailableLevel() : 0;
  if (!CommonFunctions::IsHaveLevel(maxLevel)) return "game_complete";
  const PassedLevelInfo& info = Globals::gLastPassedLevelInfo;
  if (info.m_playTime < kFastSecondsPerWord * static_cast<float>(info.m_crosswordWordsCount))
    return "level_passed_fast";
  if (info.m_addWordsInCrossword >= kManyWordsLeast &&
      static_cast<float>(info.m_addWordsInCrossword) * kManyWordsShare < static_cast<float>(info.m_collectedAddWord))
    return "level_passed_many_words";
  return "level_passed";
}

BaseBoard* WinDialog::StartScreen() {
  const IScreens* screens = Root<IScreens>();
  if (!screens || !screens->RootObject()) return nullptr;
  for (const auto& component : screens->RootObject()->Components()) {
    auto* board = dynamic_cast<BaseBoard*>(component.get());
    if (board && std::string(board->TypeName()) == "MapBoard") return board;
  }
  return nullptr;
}
