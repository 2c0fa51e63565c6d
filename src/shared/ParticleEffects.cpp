#include "shared/ParticleEffects.h"

#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/SceneObject.h"

namespace ParticleEffects {

void StopSystem(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime) {
  if (!ps) return;
  ps->Stop(false);
  if (setLifeTime > 0) {
    for (engine::Particle& particle : ps->Particles())
      if (particle.remainingLifetime > setLifeTime) particle.remainingLifetime = setLifeTime;
  }
  // Running on by twice the cap makes the capped particles vanish at once.
  if (simulateOnLifeTime) ps->Simulate(2.0f * std::fmax(setLifeTime, 0.0f), true, false);
}

void StopAll(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime) {
  if (!obj) return;
  for (engine::ParticleSystem* ps : obj->GetComponentsInChildren<engine::ParticleSystem>())
    StopSystem(ps, setLifeTime, simulateOnLifeTime);
}

void PlayAll(engine::SceneObject* obj) {
  if (!obj) return;
  // Descendants only: the object's own system is left alone.
  for (const auto& child : obj->Children()) {
    for (engine::ParticleSystem* ps : child->GetComponentsInChildren<engine::ParticleSystem>()) {
      ps->Simulate(0, true, true);
      ps->Play(false);
    }
  }
}

}  // namespace ParticleEffects
