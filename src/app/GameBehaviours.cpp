#include "app/GameBehaviours.h"

#include <memory>

#include "app/GameApp.h"
#include "audio/MusicManager.h"
#include "audio/SoundsManager.h"
#include "gameplay/Cell.h"
#include "gameplay/GameBoard.h"
#include "platform/templates/BehaviourRegistry.h"

void RegisterGameBehaviours() {
  engine::BehaviourRegistry::Register("GameApp", [] { return std::make_unique<GameApp>(); });
  engine::BehaviourRegistry::Register("Cell", [] { return std::make_unique<Cell>(); });
  engine::BehaviourRegistry::Register("GameBoard", [] { return std::make_unique<GameBoard>(); });
  engine::BehaviourRegistry::Register("SoundsManager", [] { return std::make_unique<SoundsManager>(); });
  engine::BehaviourRegistry::Register("MusicManager", [] { return std::make_unique<MusicManager>(); });
}
