#include "app/GameBehaviours.h"

#include <memory>

#include "app/GameApp.h"
#include "platform/templates/BehaviourRegistry.h"

void RegisterGameBehaviours() {
  engine::BehaviourRegistry::Register("GameApp", [] { return std::make_unique<GameApp>(); });
}
