#pragma once
// Game behaviours named in templates (<behaviour class="GameApp"/>) are made here, by class
// name. The game registers its classes from one explicit function at start-up.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace engine {

class BehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Behaviour>()>;

  // Registers (or replaces) the factory of a class name.
  static void Register(const std::string& className, Factory factory);
  // A new behaviour of that class; nullptr with a log line when the name is unknown.
  static std::unique_ptr<Behaviour> Create(const std::string& className);
  static bool IsRegistered(const std::string& className);
};

}  // namespace engine
