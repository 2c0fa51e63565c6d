/*
 * Keeps the shared language postfix, starting and resetting to one constant.
 */
#include "common/CommonGlobals.h"

namespace {
const char* const kInitialLangPostfix = "ru";
}  // namespace

std::string CommonGlobals::gLangPostfix = kInitialLangPostfix;

void CommonGlobals::ResetForTests() { gLangPostfix = kInitialLangPostfix; }
