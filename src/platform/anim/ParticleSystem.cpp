// Stored attributes of <particles> (every one optional; absent ones keep the defaults of
// ParticleSystem.h; malformed ones are logged and ignored):
//   duration="1"           seconds of one emission cycle
//   looping="true"         a new cycle starts when one ends (bursts fire again)
//   play_on_awake="true"   starts playing when the object first becomes live
//   world_space="false"    particles live in world coordinates instead of the object's
//   start_delay="0"        seconds before the first cycle begins
//   lifetime, speed, size, rotation, angular_velocity
//                          set both ends of a range; lifetime_min / lifetime_max,
//                          speed_min / speed_max, size_min / size_max, rotation_min /
//                          rotation_max (degrees), angular_velocity_min / _max (degrees per
//                          second) set one end; each particle draws uniformly in the range
//   color="#RRGGBB[AA]"    start colour
//   end_size="1"           size at the end of life as a multiple of the start size
//   end_alpha="1"          alpha multiplier at the end of life
//   gravity_x, gravity_y   acceleration in units per second squared
//   rate="10"              particles per second while emitting
//   max_particles="1000"   live particles never exceed this
//   radius="0"             particles start on a disc of this radius
//   direction="90"         degrees, 90 = up; angle="360" is the spread around it
//   sprite=""              sprite path; empty draws a soft round dot
// Child elements <burst time="0" count="12"/> replace the bursts: count particles at once
// when the cycle reaches time (times past the duration never fire).
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/SeededRandom.h"
#include "platform/ui/StoredAttributes.h"

namespace engine {

namespace {

constexpr float kMaxStep = 1.0f / 60.0f;
constexpr float kMinDuration = 0.001f;
constexpr float kMaxSimulatedSpan = 600.0f;  // longer spans are cut: nothing visible changes past it
constexpr std::uint32_t kFallbackSeed = 12345;
// Rate emission counts whole particles due so far; the slack absorbs the rounding of
// summed frame times (100 frames of 0.01 s land a hair below 1 s).
constexpr double kDueSlack = 1e-3;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

void ReadRange(const pugi::xml_node& node, const char* both, const char* low, const char* high, float& min,
               float& max) {
  if (node.attribute(both)) {
    ReadFloat(node, both, min);
    max = min;
  }
  ReadFloat(node, low, min);
  ReadFloat(node, high, max);
}

void KeepAtLeast(float& value, float least, const char* what) {
  if (value >= least) return;
  LogWarning(std::string("particles: ") + what + " below " + std::to_string(least) + ", using " +
             std::to_string(least));
  value = least;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
  std::vector<ParticleSystem*> systems{this};
  if (!withChildren || !Owner()) return systems;
  for (ParticleSystem* system : Owner()->GetComponentsInChildren<ParticleSystem>())
    if (system != this) systems.push_back(system);
  return systems;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren)) {
    if (system->m_emitting) continue;
    // A new run of emission; particles still alive from the last one stay.
    system->m_time = 0;
    system->m_cycleStart = 0;
    system->m_rateEmitted = 0;
    system->m_burstFired.assign(system->bursts.size(), false);
    system->m_emitting = true;
    system->m_playing = true;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* system : Systems(withChildren)) {
    system->m_emitting = false;
    if (clear) system->m_particles.clear();
    system->m_playing = !system->m_particles.empty();
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  const std::vector<ParticleSystem*> systems = Systems(withChildren);
  if (restart) {
    for (ParticleSystem* system : systems) {
      system->Rewind();
      system->m_emitting = true;
      system->m_playing = true;
    }
  }
  for (ParticleSystem* system : systems) system->StepBy(t);
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* system : Systems(withChildren)) {
    system->m_particles.clear();
    system->m_playing = system->m_emitting;
  }
}

void ParticleSystem::CapRemainingLifetime(float seconds) {
  for (Particle& particle : m_particles) particle.remainingLifetime = std::min(particle.remainingLifetime, seconds);
}

void ParticleSystem::Rewind() {
  m_particles.clear();
  m_time = 0;
  m_cycleStart = 0;
  m_rateEmitted = 0;
  m_burstFired.assign(bursts.size(), false);
}

void ParticleSystem::StepBy(float t) {
  if (!(t > 0)) return;  // also refuses NaN
  if (t > kMaxSimulatedSpan) {
    LogWarning("particles: simulated span cut to " + std::to_string(kMaxSimulatedSpan) + " s");
    t = kMaxSimulatedSpan;
  }
  const int steps = std::max(1, static_cast<int>(std::ceil(t / kMaxStep - 1e-4f)));
  const float step = t / static_cast<float>(steps);
  const Vec3 pathFrom = m_stepFrom, pathTo = m_stepTo;
  for (int i = 0; i < steps && m_playing; ++i) {
    if (m_spreadAlongPath) {
      const float begin = static_cast<float>(i) / static_cast<float>(steps);
      const float end = static_cast<float>(i + 1) / static_cast<float>(steps);
      m_stepFrom = pathFrom + (pathTo - pathFrom) * begin;
      m_stepTo = pathFrom + (pathTo - pathFrom) * end;
    }
    Advance(step);
  }
}

void ParticleSystem::Advance(float dt) {
  if (!m_playing) return;
  AgeParticles(dt);
  const double before = m_time;
  m_time += dt;
  if (m_emitting) {
    const double from = std::max(before - startDelay, 0.0);
    const double to = m_time - startDelay;
    if (to > from) EmitBetween(from, to);
  }
  if (!m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::AgeParticles(float dt) {
  for (Particle& particle : m_particles) particle.remainingLifetime -= dt;
  std::erase_if(m_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
  for (Particle& particle : m_particles) {
    particle.velocity += gravity * dt;
    particle.position += particle.velocity * dt;
    particle.rotation += particle.angularVelocity * dt;
    const float age = particle.startLifetime > 0 ? 1 - particle.remainingLifetime / particle.startLifetime : 1;
    const float lived = std::clamp(age, 0.0f, 1.0f);
    particle.size = particle.startSize * Lerp(1, endSizeMultiplier, lived);
    particle.color = particle.startColor;
    particle.color.a *= Lerp(1, endAlpha, lived);
  }
}

void ParticleSystem::EmitBetween(double from, double to) {
  const double length = std::max(duration, kMinDuration);
  if (m_burstFired.size() != bursts.size()) m_burstFired.resize(bursts.size(), false);
  // One pass per cycle the span touches; the guard only matters for absurd settings.
  for (int guard = 0; from < to && m_emitting && guard < 100000; ++guard) {
    const double cycleEnd = m_cycleStart + length;
    const bool reachesEnd = to >= cycleEnd;
    const double segmentEnd = reachesEnd ? cycleEnd : to;

    if (emissionRate > 0) {
      const double due = std::floor(std::min(emissionRate * (segmentEnd - m_cycleStart) + kDueSlack, 1e7));
      const int dueCount = static_cast<int>(due);
      if (dueCount > m_rateEmitted) {
        Emit(dueCount - m_rateEmitted);
        m_rateEmitted = dueCount;
      }
    }
    for (std::size_t i = 0; i < bursts.size(); ++i) {
      const Burst& burst = bursts[i];
      if (m_burstFired[i] || burst.time > length) continue;
      if (m_cycleStart + burst.time < segmentEnd || reachesEnd) {
        m_burstFired[i] = true;
        Emit(burst.count);
      }
    }

    if (!reachesEnd) break;
    if (!looping) {
      m_emitting = false;
      break;
    }
    m_cycleStart = cycleEnd;
    m_rateEmitted = 0;
    m_burstFired.assign(bursts.size(), false);
    from = cycleEnd;
  }
}

void ParticleSystem::Emit(int count) {
  const int room = maxParticles - ParticleCount();
  const int n = std::min(count, room);
  if (n <= 0) return;
  IRandom& random = RandomSource();
  for (int i = 0; i < n; ++i) {
    SpawnOne(random);
    if (m_spreadAlongPath) {
      // Born evenly along the stretch the object moved in this step, the last at its place.
      const float along = static_cast<float>(i + 1) / static_cast<float>(n);
      m_particles.back().position += (m_stepFrom + (m_stepTo - m_stepFrom) * along) - m_lastOrigin;
    }
  }
}

void ParticleSystem::SpawnOne(IRandom& random) {
  // Always the same number of draws in the same order, so a seed fixes every particle.
  Particle particle;
  particle.startLifetime = std::max(random.Range(startLifetimeMin, startLifetimeMax), 0.0001f);
  particle.remainingLifetime = particle.startLifetime;
  const float speed = random.Range(startSpeedMin, startSpeedMax);
  particle.startSize = random.Range(startSizeMin, startSizeMax);
  particle.size = particle.startSize;
  particle.rotation = random.Range(startRotationMin, startRotationMax);
  particle.angularVelocity = random.Range(angularVelocityMin, angularVelocityMax);
  const float distance = shapeRadius * std::sqrt(random.Value());  // uniform over the disc's area
  const float around = random.Range(0.0f, 360.0f);
  const float heading = shapeDirection + random.Range(-shapeAngle * 0.5f, shapeAngle * 0.5f);

  Vec3 position = RotateZ({distance, 0, 0}, around);
  Vec3 velocity = RotateZ({speed, 0, 0}, heading);
  if (worldSpace && Owner()) {
    position = Owner()->TransformPoint(position);
    velocity = RotateZ(velocity, Owner()->WorldRotationZ());
  }
  particle.position = position;
  particle.velocity = velocity;
  particle.startColor = startColor;
  particle.color = startColor;
  m_particles.push_back(particle);
}

IRandom& ParticleSystem::RandomSource() {
  if (EngineContext* running = EngineContext::Current()) return running->Random();
  if (!m_fallbackRandom) m_fallbackRandom = std::make_unique<SeededRandom>(kFallbackSeed);
  return *m_fallbackRandom;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
  EngineContext* running = EngineContext::Current();
  if (!running) return;
  // A world-space emitter spreads this frame's particles over the path it moved since the last
  // frame; Simulate() and a first frame emit at the object's place.
  const Vec3 origin = worldSpace && Owner() ? Owner()->TransformPoint({0, 0, 0}) : Vec3{};
  m_spreadAlongPath = worldSpace && Owner() && m_hasLastOrigin;
  m_stepFrom = m_hasLastOrigin ? m_lastOrigin : origin;
  m_stepTo = origin;
  m_lastOrigin = origin;  // where SpawnOne places particles from, during the step too
  m_hasLastOrigin = worldSpace && Owner();
  StepBy(running->DeltaTime());
  m_spreadAlongPath = false;
}

void ParticleSystem::LoadStored(const pugi::xml_node& node) {
  ReadFloat(node, "duration", duration);
  ReadBool(node, "looping", looping);
  ReadBool(node, "play_on_awake", playOnAwake);
  ReadBool(node, "world_space", worldSpace);
  ReadFloat(node, "start_delay", startDelay);
  ReadRange(node, "lifetime", "lifetime_min", "lifetime_max", startLifetimeMin, startLifetimeMax);
  ReadRange(node, "speed", "speed_min", "speed_max", startSpeedMin, startSpeedMax);
  ReadRange(node, "size", "size_min", "size_max", startSizeMin, startSizeMax);
  ReadRange(node, "rotation", "rotation_min", "rotation_max", startRotationMin, startRotationMax);
  ReadRange(node, "angular_velocity", "angular_velocity_min", "angular_velocity_max", angularVelocityMin,
            angularVelocityMax);
  ReadColor(node, "color", startColor);
  ReadFloat(node, "end_size", endSizeMultiplier);
  ReadFloat(node, "end_alpha", endAlpha);
  ReadFloat(node, "gravity_x", gravity.x);
  ReadFloat(node, "gravity_y", gravity.y);
  ReadFloat(node, "rate", emissionRate);
  ReadInt(node, "max_particles", maxParticles);
  ReadFloat(node, "radius", shapeRadius);
  ReadFloat(node, "angle", shapeAngle);
  ReadFloat(node, "direction", shapeDirection);
  ReadString(node, "sprite", sprite);

  if (node.child("burst")) {
    bursts.clear();
    for (const pugi::xml_node element : node.children("burst")) {
      Burst burst;
      ReadFloat(element, "time", burst.time);
      ReadInt(element, "count", burst.count);
      if (burst.time < 0 || burst.count < 0) {
        LogWarning("particles: skipped a burst with a negative time or count");
        continue;
      }
      bursts.push_back(burst);
    }
  }

  KeepAtLeast(duration, kMinDuration, "duration");
  KeepAtLeast(startDelay, 0, "start_delay");
  KeepAtLeast(emissionRate, 0, "rate");
  KeepAtLeast(startLifetimeMin, 0, "lifetime_min");
  KeepAtLeast(startLifetimeMax, 0, "lifetime_max");
  if (maxParticles < 0) {
    LogWarning("particles: max_particles below 0, using 0");
    maxParticles = 0;
  }
  m_burstFired.assign(bursts.size(), false);
}

}  // namespace engine
