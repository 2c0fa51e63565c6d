// An animator controller, loaded by an animator as the game loads it, then played: every
// trigger it names is fired in turn while frames run over children named by its tracks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzEngine fuzz;
  fuzz.Resources().Put("animations/fuzz", text);
  fuzz.Resources().Put("animations/fuzz.xml", text);

  engine::AnimatorController controller;
  if (!engine::Animator::ParseController(text, controller)) return 0;
  engine::Scene& scene = fuzz.Get().GetScene();
  engine::SceneObject* root = scene.CreateObject("animated");
  for (const auto& [name, clip] : controller.clips)
    for (const engine::AnimationTrack& track : clip.tracks)
      if (!track.path.empty() && !root->FindChild(track.path)) scene.CreateObject(track.path, root);
  engine::Animator& animator = root->AddComponent<engine::Animator>();
  animator.controllerPath = "animations/fuzz";

  for (int frame = 0; frame < 3; ++frame) fuzz.Get().Step(0.1f);
  for (const engine::AnimatorTransition& transition : controller.transitions) {
    engine::Animator::SetTriggerInTree(root, transition.trigger);
    for (int frame = 0; frame < 3; ++frame) fuzz.Get().Step(0.1f);
  }
  fuzz.Get().Step(1000.0f);
  return 0;
}
