/*
 * Looks both overlays up by name in the engine's current scene on every call.
 */
#include "shared/PlatformScreens.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

bool PlatformScreens::IsShown() {
  engine::Scene& scene = engine::Engine::Get().GetScene();
  return scene.Find("house_ad_card") != nullptr || scene.Find("local_store_panel") != nullptr;
}
