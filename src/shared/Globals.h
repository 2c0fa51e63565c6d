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

#include "common/CommonGlobals.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shared/NumberFormat.h"
#include "shared/PassedLevelInfo.h"
#include "store/catalogue/RealPurchase.h"
#include "words/WordsGlobals.h"

class GameApp;

// WORD_DIRECTION (VERTICAL, HORIZONTAL) and gLangPostfix come from CommonGlobals, gDictionary
// from WordsGlobals: the libraries below this one hold them, without the engine.
class Globals : public CommonGlobals, public WordsGlobals {
 public:
  Globals() = delete;

  // Number parsing and formatting of stored floating-point values.
  static NumberStyles gTryParseNumberStyle;
  static NumberCulture gTryParseCulture;

  // Screen fitting (layout units; the design canvas is 1080 x 1920).
  static int gGameWidth;
  static int gGameHeight;
  static constexpr int gDefaultGameWidth = 1080;
  static constexpr int gDefaultGameHeight = 1920;
  static int gCameraSize;
  static float gNeedHudScale;
  static float gNeedDlgLayerScale;
  static float gNeedGameBoundsScaleX;
  static int gSafeAreaDelta;

  // Background parallax.
  static constexpr float gGyroMaxShift = 50.0f;
  static engine::Vec3 gGyroVector;

  // HUD and input state.
  static bool gMapHudHided;
  static constexpr float gHandleDelayedButtonPressTime = 0.15f;
  // The rest scale of each button, taken at its first press (keyed by the object).
  static std::map<engine::ObjectId, engine::Vec3> gButtonInitialScale;

  // Economy (coins).
  static constexpr int gLevelCompleteReward = 10;
  static constexpr int gBonusWordReward = 2;
  static constexpr int gUseHintCost = 100;
  // The hint on a square the player chooses: dearer than a letter at random.
  static constexpr int gUseSquareHintCost = 150;
  static constexpr int gCoinsAdReward = 10;
  static constexpr int gAdditionalWordCoinsCellCount = 3;
  // The daily puzzle: coins for solving it, and more on each 7th day of a streak.
  static constexpr int gDailyPuzzleReward = 25;
  static constexpr int gDailyStreakBonus = 75;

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
  static std::string gLastPersonPhrase;
  static std::vector<std::int32_t> gLastRandomLevels;
  static PassedLevelInfo gLastPassedLevelInfo;

  // Crossword editor toggle: may a letter already placed become the first or last letter of a crossing word.
  static bool gCanBeFirstLastLetter;

  // The level screen has told the player, in this launch, why a common word that is no noun
  // in its dictionary form does not count (the Russian word list holds only such nouns).
  static bool gNotANounReasonShown;

  // Restores every run-time field to its initial value (tests start each case from program start):
  // the same values the fields start the program with, from the one list in Globals.cpp (and
  // those of CommonGlobals and WordsGlobals).
  static void ResetForTests();
};
