/*
 * Holds the process-wide pointer to the current engine context, null until one is set.
 */
#include "platform/core/EngineContext.h"

namespace engine {

namespace {
EngineContext* gCurrentContext = nullptr;
}  // namespace

EngineContext* EngineContext::Current() { return gCurrentContext; }

void EngineContext::MakeCurrent(EngineContext* context) { gCurrentContext = context; }

}  // namespace engine
