#include "shared/Globals.h"

// Every run-time field with its initial value, once: the list both defines the fields and
// restores them in ResetForTests, so a field added here can never be left out of the reset.
// FIELD(name, initial value...) braces the value: FIELD(gGyroVector, 0, 0, 0) is {0, 0, 0}.
#define LUMBRIX_GLOBALS_FIELDS(FIELD)                            \
  FIELD(gTryParseNumberStyle, NumberStyles::Number())            \
  FIELD(gTryParseCulture, NumberCulture::EnGB())                 \
  FIELD(gGameWidth, gDefaultGameWidth)                           \
  FIELD(gGameHeight, gDefaultGameHeight)                         \
  FIELD(gCameraSize, 540)                                        \
  FIELD(gNeedHudScale, 1.0f)                                     \
  FIELD(gNeedDlgLayerScale, 1.0f)                                \
  FIELD(gNeedGameBoundsScaleX, 1.0f)                             \
  FIELD(gSafeAreaDelta, 0)                                       \
  FIELD(gGyroVector, 0, 0, 0)                                    \
  FIELD(gMapHudHided, false)                                     \
  FIELD(gButtonInitialScale)                                     \
  FIELD(gRealPurchases)                                          \
  FIELD(gRealPurchasesWasInitialized, false)                     \
  FIELD(gRealPurchaseSkuPrefix, "com.orvelcraft.wordstoreoffer") \
  FIELD(gNeedDebugButtons, false)                                \
  FIELD(gGameApp, nullptr)                                       \
  FIELD(gLastPersonPhrase)                                       \
  FIELD(gLastRandomLevels)                                       \
  FIELD(gLastPassedLevelInfo)                                    \
  FIELD(gCanBeFirstLastLetter, false)                            \
  FIELD(gNotANounReasonShown, false)

#define LUMBRIX_DEFINE_FIELD(name, ...) decltype(Globals::name) Globals::name{__VA_ARGS__};
LUMBRIX_GLOBALS_FIELDS(LUMBRIX_DEFINE_FIELD)
#undef LUMBRIX_DEFINE_FIELD

const bool Globals::gAmazonBuild = false;

void Globals::ResetForTests() {
  CommonGlobals::ResetForTests();
  WordsGlobals::ResetForTests();
#define LUMBRIX_RESET_FIELD(name, ...) name = decltype(name){__VA_ARGS__};
  LUMBRIX_GLOBALS_FIELDS(LUMBRIX_RESET_FIELD)
#undef LUMBRIX_RESET_FIELD
}
