#pragma once
// Shown when a level is solved: counts up the bonus words found and the coins the level pays,
// offers a rewarded ad that doubles the coins, and on continue pays the coins through a coin
// flying to the counter and returns to the start screen.
#include <functional>
#include <string>

#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class BaseBoard;

class WinDialog : public Dialog {
 public:
  engine::ObjectRef m_continueButton;
  engine::ObjectRef m_showAdButton;
  int m_collectedBounsWordsCount = 0;
  int m_coinsRewardCount = 0;
  float m_collectedBounsWordsDrawCount = 0;
  float m_collectedBounsWordsDrawCountSpeed = 0;
  float m_coinsRewardDrawCount = 0;
  float m_coinsRewardDrawCountSpeed = 0;
  float m_delayToChangeCOinsCount = 0;
  bool m_dropCoinsAnimStarted = false;
  engine::Ref<engine::Text> m_bonusWordsCountText;
  engine::Ref<engine::Text> m_coinsRewardCountText;
  engine::ObjectRef m_coinIcon;
  // Coins the chest burst into when it dropped its coins (pictures only).
  int m_burstCoins = 0;

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "WinDialog"; }

  void Init(int collectedBounsWordsCount);
  // A level outside the numbered run pays `levelReward` in place of the level reward (the bonus
  // words pay as ever); onPaid runs when the reward lands in the balance.
  void UseLevelReward(int levelReward, std::function<void()> onPaid);
  // A title of the level's own in place of "Level complete!".
  void UseTitle(const std::string& title);
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
  // A rewarded ad has paid out: the ad button goes and the reward doubles.
  void WasFinishedRewardedAd();
  // The mascot's phrase group for how the level went.
  static std::string GetCurrentLevelSituationStr();

 private:
  // The double-reward ad button goes and the panel closes up the room it took.
  void HideAdButtonAndShortenPanel();
  void UpdateRewardCountUp(float deltaTime);
  // Places the reward's number and coin for its final width; the number then starts at 0.
  void PlaceRewardCount();
  std::function<void()> m_onRewardPaid;
  // One frame of a shown number moving to its target with a pop at the start and the end.
  static void StepCount(float& shown, float& speed, int target, engine::Text* text, float deltaTime);
  // The start screen on the root's object (the board that is not the level screen).
  static BaseBoard* StartScreen();
};
