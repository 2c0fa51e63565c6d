#pragma once
// The log lives in platform/base, below the engine, so that code without the engine logs too.
#include "platform/base/Log.h"
