/*
 * Registers a factory that gives the scene loader a new editor per request.
 */
#include "editorscreen/EditorBehaviours.h"

#include <memory>

#include "editorscreen/CEditor.h"
#include "platform/templates/BehaviourRegistry.h"

void RegisterEditorBehaviours() {
  engine::BehaviourRegistry::Register("CEditor", [] { return std::make_unique<CEditor>(); });
}
