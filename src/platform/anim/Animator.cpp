// Controller documents (resources/animations/*.xml):
//
//   <controller default="idle">
//     <clip name="idle" length="2" loop="true">
//       <track path="body" property="y">       path: child path from the animator's object
//         <key time="0" value="0"/>             (empty: the object itself)
//         <key time="1" value="12"/>
//       </track>
//       <event time="1.9" function="StayAnimFinished"/>
//     </clip>
//     <state name="idle" clip="idle"/>
//     <state name="jump" clip="jump" next="idle"/>   next: entered when a non-looping clip ends
//     <transition trigger="jump" to="jump"/>          no from: from any state
//     <transition from="idle" trigger="stay_2" to="stay_2"/>
//   </controller>
//
// A clip without length lasts until its last key or event; frame_rate="15" shows 15 poses a
// second of it (default: one every frame). Properties: x, y, scale_x,
// scale_y, scale, rotation, alpha, active. Broken items (unknown property, a state without
// a name, a transition to an unknown state) are logged and skipped.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Components.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

namespace {

// Keeps clip lengths above zero, so that each round Advance takes off a looping clip's remaining
// time really shortens it.
constexpr float kMinClipLength = 0.0001f;
// A chain of states that end at once (zero-length clips) must not spin forever.
constexpr int kMaxStateChangesPerStep = 32;
// Bounds the whole rounds of a looping clip replayed in one step: at the shortest length a step of
// 0.016 s already holds about 160 of them.
constexpr int kMaxLoopsPerStep = 1000;

// The names must match the branches of Write: one listed here but not handled there would load
// without a warning and then do nothing.
bool IsKnownProperty(const std::string& property) {
  static const char* const kProperties[] = {"x", "y", "scale_x", "scale_y", "scale", "rotation", "alpha", "active"};
  return std::any_of(std::begin(kProperties), std::end(kProperties),
                     [&](const char* known) { return property == known; });
}

// SampleKeys does a binary search over the keys and RaiseEvents raises events in list order, so
// both lists must ascend in time. The sort is stable, so entries of equal time keep the order they
// were given in.
void SortByTime(AnimatorController& controller) {
  for (auto& [name, clip] : controller.clips) {
    for (AnimationTrack& track : clip.tracks)
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

// Needs at least one key, sorted by time. Outside the keys the nearest end value holds; between
// two keys the value is blended linearly: keys 0 at time 0 and 12 at time 1 give 3 at time 0.25.
float SampleKeys(const std::vector<AnimationKey>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The ends are dealt with above, so a later key exists and has one before it. Where two inner
  // keys share a time, the search passes both, and the value jumps to that of the second.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
  const AnimationKey& b = *after;
  const AnimationKey& a = *(after - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

// The clip time of the pose shown at `time`: the last pose of the clip's frame rate before it.
float PoseTime(const AnimationClip& clip, float time) {
  // At 15 poses a second, time 0.1 gives floor(1.5) / 15, about 0.067. Written as a negation, the
  // test also lets a NaN rate fall back to a pose every frame.
  if (!(clip.frameRate > 0)) return time;
  return std::floor(time * clip.frameRate) / clip.frameRate;
}

// Collects tracks and events first, noting the latest time among them, because the default length
// depends on it. A track of unknown property is dropped before its keys are read, so they do not
// stretch the clip.
AnimationClip ReadClip(const pugi::xml_node& element) {
  AnimationClip clip;
  clip.name = element.attribute("name").value();
  ReadBool(element, "loop", clip.loop);
  ReadFloat(element, "frame_rate", clip.frameRate);
  float lastTime = 0;
  for (const pugi::xml_node trackElement : element.children("track")) {
    AnimationTrack track;
    track.path = trackElement.attribute("path").value();
    track.property = trackElement.attribute("property").value();
    if (!IsKnownProperty(track.property)) {
      LogWarning("animator: clip '" + clip.name + "' skips a track of unknown property '" + track.property + "'");
      continue;
    }
    for (const pugi::xml_node keyElement : trackElement.children("key")) {
      AnimationKey key;
      ReadFloat(keyElement, "time", key.time);
      ReadFloat(keyElement, "value", key.value);
      lastTime = std::max(lastTime, key.time);
      track.keys.push_back(key);
    }
    if (track.keys.empty()) continue;
    clip.tracks.push_back(std::move(track));
  }
  for (const pugi::xml_node eventElement : element.children("event")) {
    AnimationEvent event;
    ReadFloat(eventElement, "time", event.time);
    event.function = eventElement.attribute("function").value();
    if (event.function.empty()) {
      LogWarning("animator: clip '" + clip.name + "' skips an event without a function");
      continue;
    }
    lastTime = std::max(lastTime, event.time);
    clip.events.push_back(std::move(event));
  }
  // Stands unless a length attribute replaces it: keys up to 1 and an event at 1.9 give 1.9, and a
  // clip with nothing later than 0 gets one second.
  clip.length = lastTime > 0 ? lastTime : 1;
  ReadFloat(element, "length", clip.length);
  if (clip.length < kMinClipLength) {
    LogWarning("animator: clip '" + clip.name + "' has no length; using the shortest one");
    clip.length = kMinClipLength;
  }
  return clip;
}

}  // namespace

// Builds everything in a local controller and moves it to out only at the end, so a failed parse
// leaves out as it was. Clips are read before states and states before transitions, because each
// is checked against the names read before it.
bool Animator::ParseController(const std::string& xmlText, AnimatorController& out) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) {
    LogWarning(std::string("animator: malformed controller (") + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")");
    return false;
  }
  const pugi::xml_node root = document.child("controller");
  if (!root) {
    LogWarning("animator: the controller document has no <controller> element");
    return false;
  }

  AnimatorController controller;
  controller.defaultState = root.attribute("default").value();
  for (const pugi::xml_node element : root.children("clip")) {
    AnimationClip clip = ReadClip(element);
    if (clip.name.empty()) {
      LogWarning("animator: skipped a clip without a name");
      continue;
    }
    // A later clip of the same name replaces the earlier one.
    controller.clips[clip.name] = std::move(clip);
  }
  for (const pugi::xml_node element : root.children("state")) {
    AnimatorState state{element.attribute("name").value(), element.attribute("clip").value(),
                        element.attribute("next").value()};
    if (state.name.empty()) {
      LogWarning("animator: skipped a state without a name");
      continue;
    }
    // Only a warning: the state is kept, and without a clip it just counts time until a trigger
    // leads out of it; its next is not followed.
    if (!state.clip.empty() && !controller.clips.contains(state.clip))
      LogWarning("animator: state '" + state.name + "' plays the unknown clip '" + state.clip + "'");
    controller.states.push_back(std::move(state));
  }
  const auto hasState = [&](const std::string& name) {
    return std::any_of(controller.states.begin(), controller.states.end(),
                       [&](const AnimatorState& s) { return s.name == name; });
  };
  // Checked once all states are read, so a state may go on to one that stands further down.
  for (const AnimatorState& state : controller.states)
    if (!state.next.empty() && !hasState(state.next))
      LogWarning("animator: state '" + state.name + "' goes on to the unknown state '" + state.next + "'");
  for (const pugi::xml_node element : root.children("transition")) {
    AnimatorTransition transition{element.attribute("from").value(), element.attribute("trigger").value(),
                                  element.attribute("to").value()};
    if (transition.trigger.empty() || !hasState(transition.to)) {
      LogWarning("animator: skipped the transition on '" + transition.trigger + "' to '" + transition.to + "'");
      continue;
    }
    controller.transitions.push_back(std::move(transition));
  }
  SortByTime(controller);
  out = std::move(controller);
  return true;
}

// Sorts here too, as a controller may be built in code without ParseController. The raised version
// tells an Advance still running that its clip pointer is stale. Triggers already waiting are kept
// and can act on the new controller; without any states the animator stays idle.
void Animator::SetController(AnimatorController controller) {
  SortByTime(controller);
  m_controller = std::move(controller);
  m_hasController = true;
  ++m_controllerVersion;
  m_state.clear();
  m_time = 0;
  if (FindState(m_controller.defaultState)) {
    Enter(m_controller.defaultState);
  } else if (!m_controller.states.empty()) {
    if (!m_controller.defaultState.empty())
      LogWarning("animator: unknown default state '" + m_controller.defaultState + "'; starting with the first");
    Enter(m_controller.states.front().name);
  }
}

void Animator::SetTriggerInTree(SceneObject* root, const std::string& trigger) {
  if (!root) return;
  for (Animator* animator : root->GetComponentsInChildren<Animator>()) animator->SetTrigger(trigger);
}

// Triggers are a set, not a count: one set twice before it is taken causes a single transition. It
// waits until a transition uses it or ResetTrigger removes it.
void Animator::SetTrigger(const std::string& trigger) {
  if (!IsTriggerSet(trigger)) m_pendingTriggers.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) { std::erase(m_pendingTriggers, trigger); }

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::find(m_pendingTriggers.begin(), m_pendingTriggers.end(), trigger) != m_pendingTriggers.end();
}

// A controller set in code before this wins over the path. Every failure here leaves the animator
// without a state, and Update then returns at once.
void Animator::Awake() {
  if (m_hasController || controllerPath.empty()) return;
  EngineContext* running = EngineContext::Current();
  if (!running) {
    LogWarning("animator: no engine to load the controller '" + controllerPath + "'");
    return;
  }
  IResources& resources = running->Resources();
  std::optional<std::string> text;
  if (resources.ResolveFile(controllerPath, {".xml"})) text = resources.LoadText(controllerPath + ".xml");
  if (!text) {
    LogWarning("animator: no controller '" + controllerPath + "'");
    return;
  }
  AnimatorController controller;
  if (ParseController(*text, controller)) SetController(std::move(controller));
}

// At most one transition is taken per update, before time moves, so the new state already plays
// this frame's time. With no engine running the step is 0, which still takes a trigger and raises
// events at time 0.
void Animator::Update() {
  if (m_state.empty()) return;
  EngineContext* running = EngineContext::Current();
  const float dt = running ? running->DeltaTime() : 0.0f;
  TakeTransition();
  Advance(dt * speed);
}

// The order of the transitions decides, not the order in which the triggers were set: the first
// one that fits the current state and whose trigger waits is taken. Other triggers stay pending
// for later updates.
void Animator::TakeTransition() {
  if (m_pendingTriggers.empty()) return;
  for (const AnimatorTransition& transition : m_controller.transitions) {
    if (!transition.from.empty() && transition.from != m_state) continue;
    if (!IsTriggerSet(transition.trigger)) continue;
    ResetTrigger(transition.trigger);
    const std::string to = transition.to;  // Enter may not outlive the transition's storage
    Enter(to);
    return;
  }
}

// An unknown name leaves the current state running. Otherwise time restarts, even when a state
// enters itself, and the first pose is written at once, while events at time 0 wait for the next
// Advance.
void Animator::Enter(const std::string& state) {
  if (!FindState(state)) {
    LogWarning("animator: no state '" + state + "'");
    return;
  }
  m_state = state;
  m_time = 0;
  m_eventsFromStart = true;
  if (const AnimationClip* clip = ClipOf(m_state)) Sample(*clip, 0);
}

// Each turn of the loop plays one state, and only a finished clip with a known next state leads to
// another turn, with the time left over. At time 0.4 of a 0.5 s clip, a step of 0.3 raises the
// events up to 0.5 and gives the next state 0.2.
void Animator::Advance(float dt) {
  if (!(dt > 0)) dt = 0;  // no playing backwards; NaN stands still
  for (int changes = 0; changes < kMaxStateChangesPerStep; ++changes) {
    const AnimationClip* clip = ClipOf(m_state);
    if (!clip) {
      m_time += dt;
      return;
    }
    // An event handler may call SetController, which replaces the storage clip points into. The
    // version is therefore compared after RaiseEvents, before clip is used again.
    const std::uint64_t version = m_controllerVersion;
    const float length = std::max(clip->length, kMinClipLength);
    const float from = m_time;
    const float to = m_time + dt;
    const bool fromStart = m_eventsFromStart;
    // Cleared before any handler runs: one that replaces the controller sets the flag again
    // through Enter, and clearing it later would lose the new state's events at time 0.
    m_eventsFromStart = false;

    if (to < length) {
      // Set before the events for the same reason: written afterwards, it would overwrite the
      // start time of a controller set by a handler.
      m_time = to;
      RaiseEvents(*clip, from, to, fromStart);
      if (version == m_controllerVersion) Sample(*clip, PoseTime(*clip, to));
      return;
    }

    RaiseEvents(*clip, from, length, fromStart);
    if (version != m_controllerVersion) return;  // an event handler replaced the controller
    if (clip->loop) {
      // With length 2, time 1.5 and a step of 3, to is 4.5 and rest 2.5: one whole round is
      // replayed, then events from 0 to 0.5, and the clip stands at 0.5.
      float rest = to - length;
      for (int loops = 0; rest >= length && loops < kMaxLoopsPerStep; ++loops) {
        RaiseEvents(*clip, 0, length, true);
        if (version != m_controllerVersion) return;
        rest -= length;
      }
      // Matters only when the loop stopped at its cap: the rounds still owed are dropped instead
      // of being carried into later frames.
      rest = std::min(rest, length);
      m_time = rest;
      // If the step ends exactly on the loop point, rest is 0 and events at 0 fire now; the next
      // step excludes its start and does not repeat them.
      RaiseEvents(*clip, 0, rest, true);
      if (version == m_controllerVersion) Sample(*clip, PoseTime(*clip, rest));
      return;
    }

    // Sampled at the exact end, not through PoseTime, so a low frame rate cannot leave the object
    // on an earlier pose.
    Sample(*clip, length);
    const AnimatorState* state = FindState(m_state);
    if (!state || state->next.empty() || !FindState(state->next)) {
      m_time = length;  // holds the last frame; its events are behind it
      return;
    }
    dt = to - length;  // the rest of the step plays in the next state
    const std::string next = state->next;
    Enter(next);
  }
}

// The end of the span counts, the start only with fromStart, so consecutive steps never raise an
// event twice. Names are copied before any handler runs, because a handler may replace the
// controller and free the clip; names already collected are still delivered.
void Animator::RaiseEvents(const AnimationClip& clip, float from, float to, bool fromStart) {
  std::vector<std::string> due;
  for (const AnimationEvent& event : clip.events) {
    const bool afterFrom = fromStart ? event.time >= from : event.time > from;
    if (afterFrom && event.time <= to) due.push_back(event.function);
  }
  SceneObject* owner = Owner();
  if (!owner) return;
  for (const std::string& function : due) {
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < owner->Components().size(); ++i)
      if (auto* behaviour = dynamic_cast<Behaviour*>(owner->Components()[i].get()))
        behaviour->OnAnimationEvent(function);
  }
}

// Tracks are written in list order, so of two tracks on the same property of one object the later
// wins.
void Animator::Sample(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks)
    if (!track.keys.empty()) Write(track, SampleKeys(track.keys, time));
}

void Animator::Write(const AnimationTrack& track, float value) {
  SceneObject* owner = Owner();
  if (!owner) return;
  // Looked up anew on each write, so a child added later is picked up. A missing one is reported
  // once per path, or the log would fill every frame.
  SceneObject* target = track.path.empty() ? owner : owner->FindPath(track.path);
  if (!target) {
    if (m_reportedMissing.insert(track.path).second)
      LogWarning("animator: '" + owner->Name() + "' has no child '" + track.path + "'");
    return;
  }
  const std::string& property = track.property;
  if (property == "x") {
    target->localPosition.x = value;
  } else if (property == "y") {
    target->localPosition.y = value;
  } else if (property == "scale_x") {
    target->localScale.x = value;
  } else if (property == "scale_y") {
    target->localScale.y = value;
  } else if (property == "scale") {
    target->localScale.x = target->localScale.y = value;
  } else if (property == "rotation") {
    target->localRotationZ = value;
  } else if (property == "alpha") {
    if (auto* image = target->GetComponent<Image>()) image->color.a = value;
    if (auto* text = target->GetComponent<Text>()) text->color.a = value;
    if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = value;
  } else if (property == "active") {
    // Blended values pass through the range between the keys, so a change from 0 to 1 switches
    // halfway. SetActive is called only on a real change, not with every pose.
    const bool active = value >= 0.5f;
    if (target->ActiveSelf() != active) target->SetActive(active);
  }
}

// Of states sharing a name the first is found. The pointer refers into m_controller and does not
// survive SetController.
const AnimatorState* Animator::FindState(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const AnimatorState& state : m_controller.states)
    if (state.name == name) return &state;
  return nullptr;
}

// Null for an unknown state as well as for a state whose clip is missing; Enter then writes no
// pose and Advance only counts time.
const AnimationClip* Animator::ClipOf(const std::string& stateName) const {
  const AnimatorState* state = FindState(stateName);
  if (!state) return nullptr;
  const auto found = m_controller.clips.find(state->clip);
  return found == m_controller.clips.end() ? nullptr : &found->second;
}

// Only stores the path; Awake loads the controller from it, so this has to run first. The speed is
// read at every Update and can change at any time.
void Animator::LoadStored(const pugi::xml_node& node) {
  ReadString(node, "controller", controllerPath);
  ReadFloat(node, "speed", speed);
}

}  // namespace engine
