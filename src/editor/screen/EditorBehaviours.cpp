/*
 * Registers a factory under the screen's name; no CEditor is built until it runs.
 */
#include "editor/screen/EditorBehaviours.h"

#include <memory>

#include "editor/screen/CEditor.h"
#include "platform/templates/BehaviourRegistry.h"

void RegisterEditorBehaviours() {
  engine::BehaviourRegistry::Register("CEditor", [] { return std::make_unique<CEditor>(); });
}
