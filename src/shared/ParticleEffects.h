#pragma once
// Starting and stopping the particle effects of a scene object (coins, chest, word sparks).
namespace engine {
class SceneObject;
class ParticleSystem;
}  // namespace engine

namespace ParticleEffects {

// Stops emitting; caps the live particles' remaining lifetime at setLifeTime (when > 0) and,
// when asked, runs the system on so the capped particles are gone at once.
void StopSystem(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime);
// The same for every system of the object and its descendants.
void StopAll(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime);
// Restarts every system below the object (its own system is left alone).
void PlayAll(engine::SceneObject* obj);

}  // namespace ParticleEffects
