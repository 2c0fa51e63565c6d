#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"

namespace engine {

namespace {

bool TakesHits(const SceneObject& object) {
  if (const auto* image = object.GetComponent<Image>(); image && image->enabled && image->raycastTarget) return true;
  if (const auto* text = object.GetComponent<Text>(); text && text->raycastTarget) return true;
  return object.GetComponent<Button>() || object.GetComponent<InputField>() || object.GetComponent<PointerTarget>();
}

// The object's shape in the world: a circle for a pointer target with a radius, else its
// rectangle (tested in the object's own space, so rotation is exact).
bool ShapeContains(const SceneObject& object, Vec3 world) {
  const Vec3 scale = object.LossyScale();
  if (const auto* target = object.GetComponent<PointerTarget>(); target && target->radius > 0) {
    const float radius = target->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const Vec3 centre = object.WorldPosition();
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
  }
  // A squashed object (scaled to nothing while hidden) has no area to hit.
  if (!object.hasRect || std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
  const Vec3 local = object.InverseTransformPoint(world);
  const float x0 = -object.pivot.x * object.rectSize.x, y0 = -object.pivot.y * object.rectSize.y;
  const float x1 = x0 + object.rectSize.x, y1 = y0 + object.rectSize.y;
  return local.x >= std::min(x0, x1) && local.x <= std::max(x0, x1) && local.y >= std::min(y0, y1) &&
         local.y <= std::max(y0, y1);
}

// Whether the canvas groups above (and on) the object let its elements be used.
bool GroupsAllowInteraction(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool IsInteractable(const SceneObject& object) {
  if (const auto* button = object.GetComponent<Button>()) return button->interactable && GroupsAllowInteraction(object);
  if (const auto* field = object.GetComponent<InputField>())
    return field->interactable && GroupsAllowInteraction(object);
  return false;
}

// The button or text field a press on `hit` goes to: the first usable one from the hit
// object up through its parents.
SceneObject* SelectableFor(SceneObject* hit) {
  for (SceneObject* o = hit; o && o->Parent(); o = o->Parent())
    if (IsInteractable(*o)) return o;
  return nullptr;
}

// Calls `event` on every behaviour of the object, stopping if a call destroys the object.
void Deliver(const ObjectRef& ref, void (Behaviour::*event)()) {
  SceneObject* object = ref.Get();
  if (!object) return;
  std::vector<Behaviour*> behaviours;
  for (const auto& component : object->Components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours.push_back(behaviour);
  for (Behaviour* behaviour : behaviours) {
    if (!ref.IsAlive()) return;
    (behaviour->*event)();
  }
}

bool Holds(const std::vector<ObjectRef>& refs, const ObjectRef& ref) {
  return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

}  // namespace

SceneObject* EventSystem::HitTest(EngineContext& engine, Vec3 worldPoint) const {
  RectF stage;
  const bool staged = StageRect(engine.MainCamera(), stage);
  const std::vector<DrawItem> items = CollectDrawList(engine.GetScene().Root(), staged ? &stage : nullptr);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->hitsBlocked || !TakesHits(*it->object)) continue;
    if (it->clipped && !it->clip.Contains(worldPoint)) continue;
    if (ShapeContains(*it->object, worldPoint)) return it->object;
  }
  return nullptr;
}

void EventSystem::Process(EngineContext& engine) {
  const Input& input = engine.GetInput();
  const Screen& screen = engine.GetScreen();
  const Vec3 world = engine.MainCamera().ScreenToWorld(input.PointerPosition(), screen.Width(), screen.Height());
  const ObjectRef hit(HitTest(engine, world));
  UpdateHover(hit.Get());
  // Event handlers may destroy objects, so the hit is looked up again after each step.
  if (input.PointerPressedThisFrame()) Press(engine.GetScene(), SelectableFor(hit.Get()));
  if (input.PointerReleasedThisFrame()) Release(SelectableFor(hit.Get()));
  DeliverTyping(engine.GetScene(), input, engine.DeltaTime());
  UpdateButtonStates(engine.GetScene(), SelectableFor(hit.Get()), input.PointerHeld());
}

void EventSystem::UpdateHover(SceneObject* hit) {
  std::vector<ObjectRef> hovered;
  for (SceneObject* o = hit; o && o->Parent(); o = o->Parent())
    if (o->GetComponent<PointerTarget>()) hovered.emplace_back(o);
  const std::vector<ObjectRef> previous = std::move(m_hovered);
  m_hovered = hovered;
  // A destroyed object is simply forgotten: its behaviours have already had OnDestroy.
  for (const ObjectRef& ref : previous)
    if (!Holds(hovered, ref)) Deliver(ref, &Behaviour::OnPointerExit);
  for (const ObjectRef& ref : hovered) {
    if (!Holds(previous, ref)) Deliver(ref, &Behaviour::OnPointerEnter);
    Deliver(ref, &Behaviour::OnPointerOver);
  }
}

void EventSystem::Press(Scene& scene, SceneObject* selectable) {
  m_pressedObject = ObjectRef(selectable);
  m_selected = ObjectRef(selectable);  // a press on nothing selectable clears the selection
  for (InputField* field : scene.Root().GetComponentsInChildren<InputField>())
    if (field->IsFocused() && field->Owner() != selectable) field->SetFocused(false);
}

void EventSystem::Release(SceneObject* selectable) {
  SceneObject* pressed = m_pressedObject.Get();
  m_pressedObject = ObjectRef();
  if (!pressed || pressed != selectable) return;
  if (auto* button = pressed->GetComponent<Button>()) {
    button->Click();
  } else if (auto* field = pressed->GetComponent<InputField>()) {
    field->SetFocused(true);
  }
}

void EventSystem::DeliverTyping(Scene& scene, const Input& input, float deltaTime) {
  for (InputField* field : scene.Root().GetComponentsInChildren<InputField>()) {
    if (!field->IsFocused()) continue;
    // A hidden field cannot be typed into.
    if (!field->Owner()->ActiveInHierarchy()) {
      field->SetFocused(false);
      continue;
    }
    const ObjectRef owner(field->Owner());
    field->ApplyTyping(input.TypedText(), false, false);
    for (Key key : input.KeysPressed()) {
      if (!owner.IsAlive() || !field->IsFocused()) break;
      field->ApplyKey(key);
    }
    if (owner.IsAlive()) field->AdvanceBlink(deltaTime);
    return;  // one field has the keyboard
  }
}

void EventSystem::UpdateButtonStates(Scene& scene, SceneObject* hovered, bool held) {
  const SceneObject* pressed = m_pressedObject.Get();
  const SceneObject* selected = m_selected.Get();
  for (Button* button : scene.Root().GetComponentsInChildren<Button>(false)) {
    const SceneObject* owner = button->Owner();
    SelectionState state = SelectionState::Normal;
    if (!IsInteractable(*owner)) {
      state = SelectionState::Disabled;
    } else if (owner == pressed && held && owner == hovered) {
      state = SelectionState::Pressed;
    } else if (owner == hovered) {
      state = SelectionState::Highlighted;
    } else if (owner == selected) {
      state = SelectionState::Selected;
    }
    button->SetState(state);
  }
}

}  // namespace engine
