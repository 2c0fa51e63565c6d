#pragma once
// A state machine of keyframed clips driven by triggers. Clips animate children of the
// animator's object (position, scale, rotation, image and text alpha, activity) and raise
// animation events, which call OnAnimationEvent on the behaviours of the animator's object.
// The controller is a data file ("animations/<name>").
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

class SceneObject;

struct AnimationKey {
  float time = 0;
  float value = 0;
};

struct AnimationTrack {
  std::string path;                // child path from the animator's object; empty: the object itself
  std::string property;            // "x", "y", "scale_x", "scale_y", "scale", "rotation", "alpha", "active"
  std::vector<AnimationKey> keys;  // sorted by time; values between keys are interpolated linearly
};

struct AnimationEvent {
  float time = 0;
  std::string function;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  // Poses a second the clip is shown at (0: every frame). A slow idle needs few, and between
  // them the picture stays the same and is not drawn again. Events keep their exact times.
  float frameRate = 0;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

struct AnimatorState {
  std::string name;
  std::string clip;
  std::string next;  // state entered when a non-looping clip ends; empty: stay on the last frame
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string trigger;
  std::string to;
};

struct AnimatorController {
  std::map<std::string, AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;
};

class Animator final : public Behaviour {
 public:
  std::string controllerPath;  // resource path of the controller, e.g. "animations/fox"
  float speed = 1;

  void SetTrigger(const std::string& trigger);
  // Sets the trigger on every animator of an object and its descendants (nothing for none).
  static void SetTriggerInTree(SceneObject* root, const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  const std::string& CurrentState() const { return m_state; }
  float StateTime() const { return m_time; }
  // Replaces the controller (tests build one in code).
  void SetController(AnimatorController controller);
  const AnimatorController& Controller() const { return m_controller; }
  bool IsTriggerSet(const std::string& trigger) const;

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "animator"; }
  void LoadStored(const pugi::xml_node& node) override;

  // Parses a controller document; false with a log line when it is malformed.
  static bool ParseController(const std::string& xmlText, AnimatorController& out);

 private:
  void Enter(const std::string& state);
  void Advance(float dt);
  // Takes the first transition whose trigger is set and whose source is the current state
  // (or any state); the trigger is used up.
  void TakeTransition();
  // Raises the events of the clip with from < time <= to (from <= time with fromStart).
  void RaiseEvents(const AnimationClip& clip, float from, float to, bool fromStart);
  void Sample(const AnimationClip& clip, float time);
  void Write(const AnimationTrack& track, float value);
  const AnimatorState* FindState(const std::string& name) const;
  const AnimationClip* ClipOf(const std::string& state) const;

  AnimatorController m_controller;
  bool m_hasController = false;
  std::uint64_t m_controllerVersion = 0;  // lets a step notice an event handler swapping controllers
  std::string m_state;
  float m_time = 0;
  bool m_eventsFromStart = true;  // the state was just entered: events at its time 0 are due
  std::vector<std::string> m_pendingTriggers;
  std::set<std::string> m_reportedMissing;  // child paths already logged as missing
};

}  // namespace engine
