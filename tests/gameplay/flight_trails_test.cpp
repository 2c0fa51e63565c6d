// The spark trails of the three flights: a word into the grid, a bonus word into the chest and
// a hint into its square. Sparks live while the flight runs, follow it to its end, and are gone
// once it has landed; and they show in a drawn frame.
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/LevelScreenFixture.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/anim/ParticleSystem.h"

namespace {

using namespace LevelScreenLayout;

constexpr const char* kTrail = "fly_board_pt";

std::vector<engine::ParticleSystem*> TrailSystems(engine::Scene& scene) {
  std::vector<engine::ParticleSystem*> systems;
  for (engine::ParticleSystem* system : scene.Root().GetComponentsInChildren<engine::ParticleSystem>())
    for (const engine::SceneObject* o = system->Owner(); o; o = o->Parent())
      if (o->Name() == kTrail) {
        systems.push_back(system);
        break;
      }
  return systems;
}

int TrailParticles(engine::Scene& scene) {
  int n = 0;
  for (const engine::ParticleSystem* system : TrailSystems(scene)) n += system->ParticleCount();
  return n;
}

struct Flight {
  const char* name;
  std::function<void(LevelScreen&)> start;
  // Where the flight lands, in world coordinates.
  std::function<engine::Vec3(LevelScreen&)> end;
};

void PrintTo(const Flight& flight, std::ostream* out) { *out << flight.name; }

class FlightTrail : public ::testing::TestWithParam<Flight> {};

TEST_P(FlightTrail, SparksFlyAlongAndAreGoneAfterTheLanding) {
  LevelScreen screen(2);
  screen.user->m_coins = 1000;
  const Flight& flight = GetParam();
  flight.start(screen);
  engine::Scene& scene = screen.test.Scene();
  // Every 10 ms of the flight shows sparks.
  const engine::SceneObject* trail = scene.Find(kTrail);
  ASSERT_NE(trail, nullptr);
  float flown = 0;
  for (; flown < kWordFlightTime - 0.015f; flown += LevelScreen::kDt) {
    screen.Frame();
    // The tail builds up in the first tenth of a second.
    EXPECT_GT(TrailParticles(scene), flown < 0.1f ? 0 : 40) << "at " << flown << " s";
  }
  screen.RunFor(0.03f);
  const engine::Vec3 end = flight.end(screen);
  EXPECT_LT(engine::Vec3::Distance(scene.Find(kTrail)->WorldPosition(), end), 1.0f) << "the comet lands on its target";

  // Landed: nothing new is emitted and the tail fades out well before the object goes.
  for (const engine::ParticleSystem* system : TrailSystems(scene)) EXPECT_FALSE(system->IsEmitting());
  screen.RunFor(1.0f);
  EXPECT_EQ(TrailParticles(scene), 0);
  screen.RunFor(kEffectLifetime);
  EXPECT_EQ(scene.Find(kTrail), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightTrail,
    ::testing::Values(Flight{"CrosswordWord", [](LevelScreen& s) { s.Trace("ток"); },
                             [](LevelScreen& s) { return s.Word(3).m_visualizedText[0]->m_object->WorldPosition(); }},
                      Flight{"BonusWord", [](LevelScreen& s) { s.Trace("кот"); },
                             [](LevelScreen& s) { return s.board->m_chestButton->WorldPosition(); }},
                      Flight{"Hint",
                             [](LevelScreen& s) {
                               s.Click(s.board->m_buttonHint.Get());
                               s.RunFor(Globals::gHandleDelayedButtonPressTime);
                             },
                             [](LevelScreen& s) {
                               // The square of the one letter the hint opened.
                               for (const auto& word : *s.board->ActiveCrossword())
                                 if (!word->m_openedSymbols.empty())
                                   return word->m_visualizedText[static_cast<std::size_t>(word->m_openedSymbols[0])]
                                       ->m_object->WorldPosition();
                               return engine::Vec3{1e9f, 0, 0};
                             }}),
    [](const ::testing::TestParamInfo<Flight>& test) { return std::string(test.param.name); });

// The sparks are drawn: where the tail's glow lies in a frame in the middle of a flight, the
// same pixels look different once the flight has faded.
TEST(FlightTrailDrawing, TheTailShowsInADrawnFrame) {
  LevelScreen screen(2);
  screen.Trace("ток");
  screen.RunFor(0.2f);
  const engine::ParticleSystem* glow = screen.test.Scene().Find(kTrail)->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(glow, nullptr);
  std::vector<engine::Vec3> spots;
  for (const engine::Particle& particle : glow->Particles())
    if (particle.color.a > 0.5f) spots.push_back(particle.position);
  ASSERT_GT(spots.size(), 10u);
  const auto during = screen.test.Draw();
  screen.RunFor(2.0f);
  const auto after = screen.test.Draw();
  std::size_t changed = 0;
  for (const engine::Vec3& spot : spots) {
    const engine::Rgba a = screen.test.PixelAt(*during, spot), b = screen.test.PixelAt(*after, spot);
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++changed;
  }
  EXPECT_GT(changed, spots.size() / 2) << changed << " of " << spots.size() << " spots show the glow";
}

}  // namespace
