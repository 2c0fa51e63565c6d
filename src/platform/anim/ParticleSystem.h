#pragma once
// A small particle system: emission over time and in bursts from a point, circle or cone,
// particles with lifetime, speed, size, rotation and colour over lifetime, drawn with a
// sprite. Deterministic: its random draws come from the engine's random service.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace engine {

struct Particle {
  Vec3 position;  // local to the system's object, or world when simulating in world space
  Vec3 velocity;
  float rotation = 0;
  float angularVelocity = 0;
  float size = 1;  // current size in the system's units (start size over lifetime)
  float startSize = 1;
  float startLifetime = 1;
  float remainingLifetime = 1;   // seconds left; the particle is gone when it reaches 0
  Color color = Color::White();  // current colour (start colour with alpha over lifetime)
  Color startColor = Color::White();
};

class IRandom;
class SeededRandom;

class ParticleSystem final : public Behaviour {
 public:
  // Settings (stored in templates)
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  bool worldSpace = false;
  float startDelay = 0;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 100, startSpeedMax = 100;
  float startSizeMin = 20, startSizeMax = 20;
  float startRotationMin = 0, startRotationMax = 0;      // degrees
  float angularVelocityMin = 0, angularVelocityMax = 0;  // degrees per second
  Color startColor = Color::White();
  float endSizeMultiplier = 1;  // size at the end of life relative to the start
  float endAlpha = 1;           // alpha multiplier at the end of life
  Vec3 gravity;                 // units per second squared
  float emissionRate = 10;      // particles per second while emitting
  struct Burst {
    float time = 0;
    int count = 10;
  };
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  float shapeRadius = 0;      // emission from a disc of this radius
  float shapeAngle = 360;     // spread of directions in degrees around shapeDirection
  float shapeDirection = 90;  // degrees, 90 = up
  std::string sprite;         // empty: a soft round dot

  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives (or vanish at once with clear).
  void Stop(bool withChildren = true, bool clear = false);
  // Advances by t seconds at once (in small steps); restart rewinds to the start first.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Clear(bool withChildren = true);
  // Shortens the remaining lifetime of every live particle to at most this many seconds.
  void CapRemainingLifetime(float seconds);
  bool IsPlaying() const { return m_playing; }
  bool IsEmitting() const { return m_emitting; }
  int ParticleCount() const { return static_cast<int>(m_particles.size()); }
  std::vector<Particle>& Particles() { return m_particles; }
  const std::vector<Particle>& Particles() const { return m_particles; }
  // Seconds since the system was (re)started, start delay included.
  float Time() const { return static_cast<float>(m_time); }

  void Awake() override;
  void Update() override;
  const char* TypeName() const override { return "particles"; }
  void LoadStored(const pugi::xml_node& node) override;

  ParticleSystem();
  ~ParticleSystem() override;

 private:
  // This system, and with children the systems on every descendant object too.
  std::vector<ParticleSystem*> Systems(bool withChildren);
  void Rewind();
  // Advances by t in steps of at most 1/60 s.
  void StepBy(float t);
  void Advance(float dt);
  void AgeParticles(float dt);
  // Emission between two times of the emission clock (seconds after the start delay).
  void EmitBetween(double from, double to);
  void Emit(int count);
  void SpawnOne(IRandom& random);
  IRandom& RandomSource();

  std::vector<Particle> m_particles;
  double m_time = 0;
  double m_cycleStart = 0;         // emission-clock time at which the current cycle began
  int m_rateEmitted = 0;           // particles emitted by rate in the current cycle
  std::vector<bool> m_burstFired;  // per burst, within the current cycle
  bool m_playing = false;
  bool m_emitting = false;
  std::unique_ptr<SeededRandom> m_fallbackRandom;  // used when no engine is current
  // World space: where the object is at this frame's step (and was at the last one's), and the
  // stretch of its path that the particles of the running step are spread over, so a fast-
  // moving emitter leaves an even trail instead of one clump per frame.
  bool m_hasLastOrigin = false;
  Vec3 m_lastOrigin;
  Vec3 m_stepFrom, m_stepTo;
  bool m_spreadAlongPath = false;
};

}  // namespace engine
