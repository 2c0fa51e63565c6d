/*
 * Steps particle systems through short fixed frames and compares counts, clocks and single
 * particles with values worked out by hand. Most tests get their system from Make, which quiets
 * the defaults and applies the test's settings before the system wakes. Time then passes either
 * through world.Frames, for the whole scene, or through Simulate, for one system and, if asked,
 * its children. Live particles are advanced before new ones are emitted, so a particle has age
 * zero at the end of the frame it is born in; many of the expected numbers rest on this.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

using engine::ParticleSystem;
using engine::SceneObject;
using engine::Vec3;

namespace {

// A hundred frames make one second, so a frame count reads as hundredths of a second.
constexpr float kDt = 0.01f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A system that only does what the test configures: no rate, long-lived particles. It is
  // configured before it wakes, so playOnAwake sees the final settings.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure, SceneObject* parent = nullptr) {
    // Keeps the system asleep until the function returns, after the settings have been applied.
    engine::Scene::Batch batch(world.Scene());
    SceneObject* object = world.Scene().CreateObject("particles", parent);
    auto& system = object->AddComponent<ParticleSystem>();
    // The default rate of 10 would add particles to every count. This is set before configure
    // runs, so a test can still choose its own rate and lifetime.
    system.emissionRate = 0;
    system.startLifetimeMin = system.startLifetimeMax = 100;
    configure(system);
    return system;
  }

  TestEngine world;
};

// One row of the burst table: the settings, how many frames to run, and what must be true
// afterwards.
struct BurstCase {
  const char* name;
  std::vector<ParticleSystem::Burst> bursts;
  float duration;
  bool looping;
  float startDelay;
  int maxParticles;
  int frames;
  int expectedCount;
  bool emittingAfter;
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesWithinEachCycle) {
  // The rows last one second a cycle. Looping for 250 frames starts cycles at 0, 1 and 2 s, hence
  // 3 * 3 = 9 particles. A delay of half a second still holds the burst at 0.4 s and has let it go
  // at 0.6 s, and the system counts as emitting while it waits.
  const BurstCase cases[] = {
      {"one burst at the start", {{0, 12}}, 1, false, 0, 1000, 50, 12, true},
      {"a later burst waits for its time", {{0, 5}, {0.5f, 7}}, 1, false, 0, 1000, 30, 5, true},
      {"both bursts once their times pass", {{0, 5}, {0.5f, 7}}, 1, false, 0, 1000, 60, 12, true},
      {"looping fires again every cycle", {{0, 3}}, 1, true, 0, 1000, 250, 9, true},
      {"one cycle without looping, then emission ends", {{0, 3}}, 1, false, 0, 1000, 250, 3, false},
      {"a burst past the duration never fires", {{2, 4}}, 1, false, 0, 1000, 300, 0, false},
      {"the start delay holds the burst back", {{0, 6}}, 1, false, 0.5f, 1000, 40, 0, true},
      {"the burst fires once the delay is over", {{0, 6}}, 1, false, 0.5f, 1000, 60, 6, true},
      {"live particles never exceed the cap", {{0, 12}}, 1, false, 0, 5, 10, 5, true},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.bursts = c.bursts;
      s.duration = c.duration;
      s.looping = c.looping;
      s.startDelay = c.startDelay;
      s.maxParticles = c.maxParticles;
    });
    world.Frames(c.frames, kDt);
    EXPECT_EQ(system.ParticleCount(), c.expectedCount);
    EXPECT_EQ(system.IsEmitting(), c.emittingAfter);
    // Live particles must mean a playing system. With none alive both answers are accepted,
    // because a system waiting for its delay or a later burst is empty too.
    EXPECT_TRUE(system.IsPlaying() || c.expectedCount == 0);
    world.Scene().Destroy(system.Owner());
  }
}

TEST_F(ParticleSystemTest, RateEmitsItsCountOverOneSecondAtAFixedFrameTime) {
  struct RateCase {
    float rate;
    float dt;
    float duration;
    int expected;
  };
  // At rate 7 and 0.1 s a frame is worth 0.7 of a particle, so the fraction has to be carried from
  // frame to frame; dropping it would emit nothing. The last row needs five particles from each of
  // two cycles.
  const RateCase cases[] = {
      {10, 0.01f, 5, 10}, {25, 0.02f, 5, 25},    {60, 1.0f / 60, 5, 60},
      {7, 0.1f, 5, 7},    {10, 0.01f, 0.5f, 10},  // two looping cycles of half a second
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate) + " dt " + std::to_string(c.dt) + " duration " +
                 std::to_string(c.duration));
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.emissionRate = c.rate;
      s.duration = c.duration;
    });
    // Rounded because 1 / dt need not be a whole number in floats; truncating could cost a frame
    // and with it a particle.
    world.Frames(static_cast<int>(std::lround(1.0f / c.dt)), c.dt);
    EXPECT_EQ(system.ParticleCount(), c.expected);
    world.Scene().Destroy(system.Owner());
  }
}

TEST_F(ParticleSystemTest, ParticlesMoveFallTurnShrinkAndFadeOverTheirLives) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.bursts = {{0, 1}};
    // Setting minimum and maximum alike here and below takes chance out of the draw, so the
    // results can be worked out exactly.
    s.startLifetimeMin = s.startLifetimeMax = 1;
    s.startSpeedMin = s.startSpeedMax = 100;
    // Straight up, and with no spread, so x must stay at zero.
    s.shapeDirection = 90;
    s.shapeAngle = 0;
    s.gravity = {0, -100, 0};
    s.startSizeMin = s.startSizeMax = 20;
    s.endSizeMultiplier = 0.5f;
    s.endAlpha = 0;
    s.angularVelocityMin = s.angularVelocityMax = 90;
    s.startColor = {1, 0, 0, 1};
  });
  world.Frames(50, kDt);  // born at the end of the first frame: 0.49 s old
  ASSERT_EQ(system.ParticleCount(), 1);
  // The reference points into the system's own list, so it is read before any further frame runs.
  const engine::Particle& p = system.Particles()[0];
  EXPECT_NEAR(p.remainingLifetime, 0.51f, 1e-4f);
  EXPECT_NEAR(p.position.x, 0, 1e-3f);
  // Gravity is applied before the move: step k moves at speed 100 - k. The sum over 49 steps of
  // 0.01 * (100 - k) is 49 - 12.25 = 36.75; moving first would give 37.24.
  EXPECT_NEAR(p.position.y, 36.75f, 1e-2f);  // 49 steps of speed 100 losing 1 per step
  EXPECT_NEAR(p.velocity.y, 51, 1e-2f);
  EXPECT_NEAR(p.rotation, 44.1f, 1e-2f);
  // The size runs from 20 to half of it over the life. At 0.49 the factor is 1 - 0.5 * 0.49 =
  // 0.755, which gives 15.1.
  EXPECT_NEAR(p.size, 15.1f, 1e-2f);
  EXPECT_NEAR(p.color.a, 0.51f, 1e-3f);
  EXPECT_EQ(p.color.r, 1);
  EXPECT_EQ(p.color.g, 0);
}

TEST_F(ParticleSystemTest, ParticlesStartOnTheDiscHeadingWithinTheSpread) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    // Many particles, so that the random draws come close to both ends of their ranges and the
    // lower bounds below can be asked for.
    s.bursts = {{0, 300}};
    s.shapeRadius = 10;
    s.shapeDirection = 0;
    // The angle is the full width of the spread: 90 degrees around heading 0 reach from -45 to 45.
    s.shapeAngle = 90;
    s.startSpeedMin = s.startSpeedMax = 50;
  });
  // A single frame, so the particles have not moved yet and their positions are still the starting
  // points on the disc, despite their speed.
  world.Frames(1, kDt);
  ASSERT_EQ(system.ParticleCount(), 300);
  // Each bound starts at the wrong end, so the first heading replaces both.
  float farthest = 0, lowestHeading = 90, highestHeading = -90;
  for (const engine::Particle& p : system.Particles()) {
    farthest = std::max(farthest, p.position.Magnitude());
    EXPECT_NEAR(p.velocity.Magnitude(), 50, 1e-3f);
    const float heading = std::atan2(p.velocity.y, p.velocity.x) / engine::kDegToRad;
    lowestHeading = std::min(lowestHeading, heading);
    highestHeading = std::max(highestHeading, heading);
  }
  EXPECT_LE(farthest, 10.0001f);
  // Together with the upper limit this shows that the disc is filled out to near its rim and not
  // just around the centre.
  EXPECT_GT(farthest, 9);
  EXPECT_GE(lowestHeading, -45.001f);
  EXPECT_LT(lowestHeading, -40);
  EXPECT_LE(highestHeading, 45.001f);
  EXPECT_GT(highestHeading, 40);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOutTheirLifetime) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.emissionRate = 10;
    s.duration = 5;
    s.startLifetimeMin = s.startLifetimeMax = 1;
  });
  world.Frames(50, kDt);
  ASSERT_EQ(system.ParticleCount(), 5);
  system.Stop();
  EXPECT_FALSE(system.IsEmitting());
  // Stopping ends the emission, while playing lasts until the last particle has died.
  EXPECT_TRUE(system.IsPlaying());

  world.Frames(30, kDt);  // the oldest (born at 0.1 s) would die at 1.1 s
  EXPECT_EQ(system.ParticleCount(), 5) << "no particle died early, none was added";
  EXPECT_TRUE(system.IsPlaying());

  world.Frames(80, kDt);  // the youngest, born at 0.5 s, is gone at 1.5 s
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());

  ParticleSystem& cleared = Make([](ParticleSystem& s) { s.bursts = {{0, 4}}; });
  world.Frames(1, kDt);
  // The second argument also removes the live particles, so the system is finished at once instead
  // of after their 100 s.
  cleared.Stop(true, true);
  EXPECT_EQ(cleared.ParticleCount(), 0);
  EXPECT_FALSE(cleared.IsPlaying());
}

TEST_F(ParticleSystemTest, CappedLifetimesEndWithinTheCapAndSimulatingPastItClearsThem) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.bursts = {{0, 10}};
    s.startLifetimeMin = 3;
    s.startLifetimeMax = 5;
  });
  world.Frames(10, kDt);
  ASSERT_EQ(system.ParticleCount(), 10);
  system.Stop();
  // Shortens lives of 3 to 5 s to at most a tenth of a second, without removing any particle yet.
  system.CapRemainingLifetime(0.1f);
  for (const engine::Particle& p : system.Particles()) EXPECT_LE(p.remainingLifetime, 0.1f);

  // 0.2 s is longer than the longest life left, so one call has to clear them all. Without restart
  // the stopped system does not emit again.
  system.Simulate(0.2f, true, false);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsPlaying());

  // Without simulating, ordinary frames end them as well.
  ParticleSystem& framed = Make([](ParticleSystem& s) { s.bursts = {{0, 6}}; });
  world.Frames(1, kDt);
  framed.CapRemainingLifetime(0.05f);
  // 0.04 s of the 0.05 s are gone, so all six are still there. Two more frames, not one, carry the
  // time clearly past the limit, where rounding cannot matter.
  world.Frames(4, kDt);
  EXPECT_EQ(framed.ParticleCount(), 6);
  world.Frames(2, kDt);
  EXPECT_EQ(framed.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateWithRestartRewindsToTheStartAndPlays) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.emissionRate = 10;
    s.duration = 5;
    s.bursts = {{0, 3}};
  });
  world.Frames(70, kDt);
  // Three from the burst and seven from 0.7 s at ten a second.
  ASSERT_EQ(system.ParticleCount(), 3 + 7);
  system.Stop();

  // A restart of zero length: the particles go, the clock returns to zero and the stopped system
  // plays again, but no time passes, so the burst waits for the next frame.
  system.Simulate(0, true, true);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_EQ(system.Time(), 0);
  EXPECT_TRUE(system.IsPlaying());
  EXPECT_TRUE(system.IsEmitting());
  world.Frames(1, kDt);
  EXPECT_EQ(system.ParticleCount(), 3) << "the burst is armed again";

  // Restarting again drops the particles of the frame before, so just the burst and half a second
  // of emission count.
  system.Simulate(0.5f, true, true);
  EXPECT_EQ(system.ParticleCount(), 3 + 5);
  EXPECT_NEAR(system.Time(), 0.5f, 1e-5f);

  // The run goes on to 0.75 s. The rate has then yielded 7.5, which means seven whole particles,
  // and the burst does not fire a second time.
  system.Simulate(0.25f, true, false);
  EXPECT_EQ(system.ParticleCount(), 3 + 7) << "without restart the run goes on where it was";
  EXPECT_NEAR(system.Time(), 0.75f, 1e-5f);
}

TEST_F(ParticleSystemTest, ChildSystemsFollowOnlyWhenAsked) {
  for (const bool withChildren : {false, true}) {
    SCOPED_TRACE(withChildren ? "with children" : "without children");
    // Three systems, one below the other, so the test sees whether a call reaches past the direct
    // children.
    ParticleSystem& root = Make([](ParticleSystem& s) { s.emissionRate = 10; });
    ParticleSystem& child = Make([](ParticleSystem& s) { s.emissionRate = 10; }, root.Owner());
    ParticleSystem& grandchild = Make([](ParticleSystem& s) { s.emissionRate = 10; }, child.Owner());

    // 5.5 particles' worth of time, half a particle away from either neighbour, so rounding cannot
    // change the count of five. No scene frames run in this test, so a child left out stays at
    // zero.
    root.Simulate(0.55f, withChildren, true);
    EXPECT_EQ(root.ParticleCount(), 5);
    EXPECT_EQ(child.ParticleCount(), withChildren ? 5 : 0);
    EXPECT_EQ(grandchild.ParticleCount(), withChildren ? 5 : 0);

    root.Stop(withChildren);
    EXPECT_FALSE(root.IsEmitting());
    // The children started by themselves when they woke, so they go on emitting unless the stop
    // reaches them.
    EXPECT_EQ(child.IsEmitting(), !withChildren);
    EXPECT_EQ(grandchild.IsEmitting(), !withChildren);

    root.Clear(withChildren);
    EXPECT_EQ(root.ParticleCount(), 0);
    EXPECT_EQ(grandchild.ParticleCount(), 0);  // either cleared, or never simulated
    world.Scene().Destroy(root.Owner());
  }
}

// Runs one second of emission in an engine of its own with the given seed. The particles are
// returned as a copy, because the system and the engine end with the call.
std::vector<engine::Particle> SimulatedParticles(std::uint32_t seed) {
  TestEngine world({.seed = seed});
  SceneObject* object = world.Scene().CreateObject("particles");
  auto& system = object->AddComponent<ParticleSystem>();
  system.emissionRate = 40;
  // Here the minimum and maximum differ, so lifetime, speed and size really depend on the random
  // source.
  system.startLifetimeMin = 0.5f;
  system.startLifetimeMax = 2;
  system.startSpeedMin = 10;
  system.startSpeedMax = 200;
  system.startSizeMin = 5;
  system.startSizeMax = 30;
  system.shapeRadius = 25;
  system.Simulate(1, true, true);
  return system.Particles();
}

// Compares place, velocity, size and remaining life exactly, without a tolerance: the same draws
// in the same order must repeat to the last bit. The order of the particles counts as well.
bool SameParticles(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].position == b[i].position && a[i].velocity == b[i].velocity && a[i].size == b[i].size &&
          a[i].remainingLifetime == b[i].remainingLifetime))
      return false;
  return true;
}

TEST(ParticleSystemDeterminism, TheSeedFixesEveryParticle) {
  const auto first = SimulatedParticles(7);
  // Two empty lists would compare as equal and prove nothing.
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(SameParticles(first, SimulatedParticles(7)));
  EXPECT_FALSE(SameParticles(first, SimulatedParticles(8)));
}

TEST(ParticleSystemDeterminism, WithoutAnEngineAFixedSeedStillFixesTheDraws) {
  // A precondition of this test, which is why it does not use the fixture: the fixture's engine
  // would be the current one and the case without an engine would not be reached.
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  const auto run = [] {
    // A system on the stack with no owner object, driven by Simulate alone.
    ParticleSystem system;
    system.emissionRate = 0;
    system.bursts = {{0, 20}};
    system.startSpeedMin = 0;
    system.startSpeedMax = 100;
    system.shapeRadius = 10;
    system.Simulate(0.1f, true, true);
    return system.Particles();
  };
  const auto first = run();
  EXPECT_EQ(first.size(), 20u);
  EXPECT_TRUE(SameParticles(first, run()));
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldParticlesStayBehind) {
  for (const bool worldSpace : {false, true}) {
    SCOPED_TRACE(worldSpace ? "world space" : "local space");
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.bursts = {{0, 1}};
      // Without speed, a change of place can come only from the emitter.
      s.startSpeedMin = s.startSpeedMax = 0;
      s.worldSpace = worldSpace;
    });
    // Moved before the first frame, so the particle is born while its object stands here.
    system.Owner()->localPosition = {100, 50, 0};
    world.Frames(1, kDt);
    system.Owner()->localPosition = {0, 0, 0};
    world.Frames(1, kDt);
    ASSERT_EQ(system.ParticleCount(), 1);
    // A local particle keeps its place relative to the object, which is zero throughout. A world
    // particle stays at the point where it was born when the object goes back.
    const Vec3 expected = worldSpace ? Vec3{100, 50, 0} : Vec3{0, 0, 0};
    EXPECT_TRUE(Vec3::NearlyEqual(system.Particles()[0].position, expected));
    world.Scene().Destroy(system.Owner());
  }
}

// A world-space emitter that moves far in one frame spreads that frame's particles evenly
// along the way it came, the newest at its place: a trail, not a clump per frame.
TEST_F(ParticleSystemTest, AMovingWorldEmitterSpreadsItsParticlesAlongItsPath) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.emissionRate = 1000;  // ten a frame
    s.startSpeedMin = s.startSpeedMax = 0;
    s.worldSpace = true;
  });
  world.Frames(1, kDt);
  // New particles are added at the end of the list, so those from this index on belong to the next
  // frame.
  const int first = system.ParticleCount();
  for (const engine::Particle& particle : system.Particles())
    EXPECT_TRUE(Vec3::NearlyEqual(particle.position, {0, 0, 0})) << "the first frame emits where it is";
  system.Owner()->localPosition = {100, 0, 0};
  world.Frames(1, kDt);
  std::vector<float> xs;
  for (int i = first; i < system.ParticleCount(); ++i)
    xs.push_back(system.Particles()[static_cast<std::size_t>(i)].position.x);
  ASSERT_EQ(xs.size(), 10u);
  // The emitter went from 0 to 100 in one frame that emits ten, so they lie 10 apart: the oldest
  // at 10, the newest at 100, where the emitter now stands.
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 10.0f * static_cast<float>(i + 1), 1e-3f) << i;
  // Standing still again, it emits at its place.
  world.Frames(1, kDt);
  EXPECT_NEAR(system.Particles().back().position.x, 100.0f, 1e-3f);
  // The oldest of the last ten. If it is at 100 too, the path of the frame before was not used
  // again.
  EXPECT_NEAR(system.Particles()[system.Particles().size() - 10].position.x, 100.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, StoredAttributesAndBurstsAreRead) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<particles duration="2" looping="false" play_on_awake="false"
      world_space="1" start_delay="0.25" lifetime_min="0.5" lifetime_max="1.5" size="30" speed_max="300"
      rate="lots" color="#FF000080" end_size="0.2" end_alpha="0" gravity_y="-50" max_particles="40"
      radius="12" angle="45" direction="270" sprite="sprites/coin">
        <burst time="0" count="12"/><burst time="-1" count="3"/><burst time="0.5" count="3"/>
      </particles>)"));
  // The system belongs to no object; the fixture's engine is here to capture the log line about
  // the bad rate.
  ParticleSystem system;
  system.LoadStored(document.child("particles"));
  EXPECT_EQ(system.duration, 2);
  EXPECT_FALSE(system.looping);
  EXPECT_FALSE(system.playOnAwake);
  EXPECT_TRUE(system.worldSpace);
  EXPECT_EQ(system.startDelay, 0.25f);
  EXPECT_EQ(system.startLifetimeMin, 0.5f);
  EXPECT_EQ(system.startLifetimeMax, 1.5f);
  // The single size attribute sets both ends of the range.
  EXPECT_EQ(system.startSizeMin, 30);
  EXPECT_EQ(system.startSizeMax, 30);
  EXPECT_EQ(system.startSpeedMax, 300);
  EXPECT_EQ(system.emissionRate, 10) << "a malformed value keeps the default";
  EXPECT_TRUE(world.LogLines().Contains("rate"));
  // The last two of the eight digits are the alpha: hexadecimal 80 is 128 of 255.
  EXPECT_NEAR(system.startColor.a, 128.0f / 255, 1e-6f);
  EXPECT_EQ(system.endSizeMultiplier, 0.2f);
  EXPECT_EQ(system.endAlpha, 0);
  EXPECT_EQ(system.gravity.y, -50);
  EXPECT_EQ(system.maxParticles, 40);
  EXPECT_EQ(system.shapeRadius, 12);
  EXPECT_EQ(system.shapeAngle, 45);
  EXPECT_EQ(system.shapeDirection, 270);
  EXPECT_EQ(system.sprite, "sprites/coin");
  ASSERT_EQ(system.bursts.size(), 2u) << "the burst with a negative time is skipped";
  EXPECT_EQ(system.bursts[0].count, 12);
  // Index 1 holds the third burst of the text, since the skipped one leaves no gap.
  EXPECT_EQ(system.bursts[1].time, 0.5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeDecidesWhetherTheSystemStartsByItself) {
  ParticleSystem& automatic = Make([](ParticleSystem& s) { s.bursts = {{0, 2}}; });
  ParticleSystem& manual = Make([](ParticleSystem& s) {
    s.bursts = {{0, 2}};
    s.playOnAwake = false;
  });
  world.Frames(5, kDt);
  EXPECT_EQ(automatic.ParticleCount(), 2);
  EXPECT_EQ(manual.ParticleCount(), 0);
  // Its burst at time zero did not fire in those five frames, so the clock of a system that was
  // not started stands still.
  EXPECT_FALSE(manual.IsPlaying());
  // Play arms the system, and the burst comes with the next frame.
  manual.Play();
  world.Frames(1, kDt);
  EXPECT_EQ(manual.ParticleCount(), 2);
}

}  // namespace
