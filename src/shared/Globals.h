#pragma once
// Game-wide constants, screen-fitting results, build switches and shared run-time state.
// Plain public statics; every field has its initial value before any scene object exists.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shared/NumberFormat.h"
#include "shared/PassedLevelInfo.h"
#include "shared/WordDictionary.h"
#include "store/catalogue/RealPurchase.h"

class GameApp;
class IGameRoot;

class Globals {
 public:
  Globals() = delete;

  enum WORD_DIRECTION : std::int32_t { VERTICAL = 0, HORIZONTAL = 1 };

  // Number parsing and formatting of stored floating-point values.
  static NumberStyles gTryParseNumberStyle;
  static NumberCulture gTryParseCulture;

  // Screen fitting (layout units; the design canvas is 1080 x 1920).
  static int gGameWidth;
  static int gGameHeight;
  static int gDefaultGameWidth;
  static int gDefaultGameHeight;
  static int gCameraSize;
  static float gNeedHudScale;
  static float gNeedDlgLayerScale;
  static float gNeedGameBoundsScaleX;
  static int gSafeAreaDelta;

  // Background parallax.
  static float gGyroMaxShift;
  static engine::Vec3 gGyroVector;

  // HUD and input state.
  static bool gMapHudHided;
  static float gHandleDelayedButtonPressTime;
  // The rest scale of each button, taken at its first press (keyed by the object).
  static std::map<engine::ObjectId, engine::Vec3> gButtonInitialScale;

  // Economy (coins).
  static int gLevelCompleteReward;
  static int gBonusWordReward;
  static int gUseHintCost;
  // The hint on a square the player chooses: dearer than a letter at random.
  static constexpr int gUseSquareHintCost = 150;
  static int gCoinsAdReward;
  static int gAdditionalWordCoinsCellCount;
  // The daily puzzle: coins for solving it, and more on each 7th day of a streak.
  static int gDailyPuzzleReward;
  static int gDailyStreakBonus;

  // Store.
  static std::vector<RealPurchase> gRealPurchases;
  static bool gRealPurchasesWasInitialized;
  // Coin pack N is the store product gRealPurchaseSkuPrefix + N (a build setting).
  static std::string gRealPurchaseSkuPrefix;

  // Build switches.
  static const bool gAmazonBuild;
  static bool gNeedDebugButtons;  // a build switch; the debug build flag may turn it on at start

  // Shared run-time state.
  static GameApp* gGameApp;
  // The same root as the code below it sees it (set and cleared with gGameApp).
  static IGameRoot* gGameRoot;
  static std::string gLangPostfix;
  static std::string gLastPersonPhrase;
  static std::vector<std::int32_t> gLastRandomLevels;
  static PassedLevelInfo gLastPassedLevelInfo;

  // --- Dictionary (filled by CommonFunctions::ParseDictionary) ---
  // Every word of the current language's dictionary, exactly as written in the resource, with
  // its prefix graph and the editor's five- and six-letter lists.
  static WordDictionary gDictionary;
  // --- end of dictionary ---

  // Crossword editor toggle: may a letter already placed become the first or last letter of a crossing word.
  static bool gCanBeFirstLastLetter;

  // The level screen has told the player, in this launch, why a common word that is no noun
  // in its dictionary form does not count (the Russian word list holds only such nouns).
  static bool gNotANounReasonShown;

  // Restores every run-time field to its initial value (tests start each case from program start).
  static void ResetForTests();
};
