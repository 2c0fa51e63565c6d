#include "shared/Globals.h"

NumberStyles Globals::gTryParseNumberStyle = NumberStyles::Number();
NumberCulture Globals::gTryParseCulture = NumberCulture::EnGB();

int Globals::gGameWidth = 1080;
int Globals::gGameHeight = 1920;
int Globals::gDefaultGameWidth = 1080;
int Globals::gDefaultGameHeight = 1920;
int Globals::gCameraSize = 540;
float Globals::gNeedHudScale = 1.0f;
float Globals::gNeedDlgLayerScale = 1.0f;
float Globals::gNeedGameBoundsScaleX = 1.0f;
int Globals::gSafeAreaDelta = 0;

float Globals::gGyroMaxShift = 50.0f;
engine::Vec3 Globals::gGyroVector{0, 0, 0};

bool Globals::gMapHudHided = false;
float Globals::gHandleDelayedButtonPressTime = 0.15f;
std::map<engine::ObjectId, engine::Vec3> Globals::gButtonInitialScale;

int Globals::gLevelCompleteReward = 10;
int Globals::gBonusWordReward = 2;
int Globals::gUseHintCost = 100;
int Globals::gCoinsAdReward = 10;
int Globals::gAdditionalWordCoinsCellCount = 3;
int Globals::gDailyPuzzleReward = 25;
int Globals::gDailyStreakBonus = 75;

std::vector<RealPurchase> Globals::gRealPurchases;
bool Globals::gRealPurchasesWasInitialized = false;
std::string Globals::gRealPurchaseSkuPrefix = "com.orvelcraft.wordstoreoffer";

const bool Globals::gAmazonBuild = false;
bool Globals::gNeedDebugButtons = false;

GameApp* Globals::gGameApp = nullptr;
IGameRoot* Globals::gGameRoot = nullptr;
std::string Globals::gLangPostfix = "ru";
std::string Globals::gLastPersonPhrase;
std::vector<std::int32_t> Globals::gLastRandomLevels;
PassedLevelInfo Globals::gLastPassedLevelInfo;

// --- Dictionary ---
WordDictionary Globals::gDictionary;
// --- end of dictionary ---

bool Globals::gCanBeFirstLastLetter = false;
bool Globals::gNotANounReasonShown = false;

void Globals::ResetForTests() {
  gGameWidth = 1080;
  gGameHeight = 1920;
  gCameraSize = 540;
  gNeedHudScale = gNeedDlgLayerScale = gNeedGameBoundsScaleX = 1.0f;
  gSafeAreaDelta = 0;
  gGyroVector = {0, 0, 0};
  gMapHudHided = false;
  gButtonInitialScale.clear();
  gRealPurchases.clear();
  gRealPurchasesWasInitialized = false;
  gRealPurchaseSkuPrefix = "com.orvelcraft.wordstoreoffer";
  gNeedDebugButtons = false;
  gGameApp = nullptr;
  gGameRoot = nullptr;
  gLangPostfix = "ru";
  gLastPersonPhrase.clear();
  gLastRandomLevels.clear();
  gLastPassedLevelInfo = PassedLevelInfo{};
  gDictionary.clear();  // dictionary, its graph and length lists
  gCanBeFirstLastLetter = false;
  gNotANounReasonShown = false;
}
