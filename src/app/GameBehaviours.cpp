#include "app/GameBehaviours.h"

#include <memory>

#include "app/GameApp.h"
#include "gameplay/Cell.h"
#include "platform/templates/BehaviourRegistry.h"

void RegisterGameBehaviours() {
  engine::BehaviourRegistry::Register("GameApp", [] { return std::make_unique<GameApp>(); });
  engine::BehaviourRegistry::Register("Cell", [] { return std::make_unique<Cell>(); });
}
