/*
 * Routes one event by its kind: pointer, wheel, text and key events go to the engine's Input, a
 * focus change is queued on the engine, and a resize sets the screen's device size.
 */
#include "platform/backend/InputEvent.h"

#include "platform/engine/Engine.h"

namespace engine {

void ApplyInputEvent(Engine& engine, const InputEvent& event) {
  Input& input = engine.GetInput();
  // A case reads just the fields that its kind's factory fills; the others still hold their
  // defaults.
  switch (event.kind) {
    case InputEvent::Kind::Down:
      input.PointerDown(event.position);
      break;
    case InputEvent::Kind::Move:
      input.PointerMove(event.position);
      break;
    case InputEvent::Kind::Up:
      input.PointerUp(event.position);
      break;
    case InputEvent::Kind::Wheel:
      input.Wheel(event.wheel);
      break;
    case InputEvent::Kind::Text:
      input.Text(event.text);
      break;
    case InputEvent::Kind::Key:
      input.KeyPressed(event.key);
      break;
    case InputEvent::Kind::Focus:
      engine.QueueFocusChange(event.focus);
      break;
    case InputEvent::Kind::Resize:
      engine.GetScreen().SetDevice(event.width, event.height);
      break;
  }
}

}  // namespace engine
