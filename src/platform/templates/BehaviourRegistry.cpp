/*
 * Maps class names to factories in one process-wide table: Register fills it, and Create looks a
 * name up and runs its factory, handing the new object to the caller.
 */
#include "platform/templates/BehaviourRegistry.h"

#include <map>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Built on the first call, so registering works even during static initialisation.
std::map<std::string, BehaviourRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, BehaviourRegistry::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void BehaviourRegistry::Register(const std::string& className, Factory factory) {
  if (!factory) {
    LogWarning("behaviour class \"" + className + "\" registered without a factory; ignored");
    return;
  }
  // A second registration under the same name replaces the first.
  Factories()[className] = std::move(factory);
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(const std::string& className) {
  const auto it = Factories().find(className);
  if (it == Factories().end()) {
    LogError("unknown behaviour class \"" + className + "\"");
    return nullptr;
  }
  auto behaviour = it->second();
  if (!behaviour) LogError("the factory of behaviour class \"" + className + "\" made nothing");
  return behaviour;
}

bool BehaviourRegistry::IsRegistered(const std::string& className) { return Factories().contains(className); }

}  // namespace engine
