// The shared helpers: digit grouping, shuffles, MoveFloat, the flight curve, the button press
// animation, button texts and tints, and the particle helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/services/SeededRandom.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec3;

// Compares axis by axis, so a failure names the coordinate that is off. The line it reports is in
// this helper, not in the calling test.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SeparateDigits, PutsABlankBeforeEveryGroupOfThreeFromTheEnd) {
  // Groups are counted from the end, and a length that divides by three gets no blank in front:
  // "999999" gives "999 999". The four Cyrillic letters take eight bytes, so counting bytes would
  // cut inside a letter.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"7", "7"},
      {"123", "123"},
      {"1000", "1 000"},
      {"999999", "999 999"},
      {"1000000", "1 000 000"},
      {"1234567", "1 234 567"},
      {"-123", "- 123"},  // a minus is one more character
      {"-1234", "-1 234"},
      {"абвг", "а бвг"},  // any letters, counted as letters, not bytes
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CommonFunctions::SeparateDigits(in), out) << in;
}

TEST(MoveFloat, StepsTowardsTheTargetAndLandsOnItWhenClose) {
  struct Case {
    float from, to, delta, expected;
  };
  // The step is given as a positive size and the direction comes from the two values: -1 towards
  // -3 by 0.5 gives -1.5. A gap smaller than the step, such as 0.05 against 0.1, lands on the
  // target instead of passing it.
  const Case cases[] = {
      {10, 10.05f, 0.1f, 10.05f}, {10, 5, 2, 8}, {5, 10, 2, 7}, {10, 10, 0, 10}, {0, 1, 1, 1}, {-1, -3, 0.5f, -1.5f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CommonFunctions::MoveFloat(c.from, c.to, c.delta), c.expected) << c.from << " -> " << c.to;
}

TEST(BuildFlyCurve, PushesTheMiddlePointSidewaysAlongTheFlight) {
  struct Case {
    Vec3 start, end;
    float angle, percent, divider;
    Vec3 mid;
  };
  // The middle is start plus flight / divider, then pushed by percent of the flight's length in
  // the flight's direction turned by the angle. In the fourth row y is 10 + 100 / 4 + 0.5 * 100 =
  // 85. In the last, divider 1 and no push put the middle on the end.
  const Case cases[] = {
      {{0, 0, 0}, {100, 0, 0}, 90, 0.25f, 2, {50, 25, 0}},  // the left of a flight to the right is up
      {{0, 0, 0}, {100, 0, 0}, -90, 0.25f, 2, {50, -25, 0}}, {{0, 0, 0}, {0, 100, 0}, 90, 0.25f, 2, {-25, 50, 0}},
      {{10, 10, 5}, {10, 110, 5}, 0, 0.5f, 4, {10, 85, 5}},  // angle 0 pushes along the flight
      {{0, 0, 0}, {100, 0, 0}, 90, 0, 1, {100, 0, 0}},
  };
  for (const Case& c : cases) {
    // The result is four points: the start, the pushed middle twice, and the end. The ends must
    // match exactly, while the calculated middle gets a tolerance.
    const auto points = CommonFunctions::BuildFlyCurve(c.start, c.end, c.angle, c.percent, c.divider);
    EXPECT_EQ(points[0], c.start);
    ExpectNear(points[1], c.mid, 1e-3f);
    EXPECT_EQ(points[1], points[2]);
    EXPECT_EQ(points[3], c.end);
  }
}

TEST(BuildFlyCurve, AFlightOfNoLengthIsFourEqualPoints) {
  const Vec3 at{3, -4, 2};
  // A flight of no length has no direction, and a divider of 0 would make 0 / 0. Either could
  // bring in NaN, which equals nothing, not even itself, so the exact comparison would fail on it.
  for (float divider : {2.0f, 0.0f}) {
    for (const Vec3& point : CommonFunctions::BuildFlyCurve(at, at, 90, 0.25f, divider)) EXPECT_EQ(point, at);
  }
}

// The shuffles take exactly one draw in [0, remaining) per element, so a seed fixes the result.
std::vector<std::string> ExpectedShuffle(std::vector<std::string> rest, std::uint32_t seed) {
  engine::SeededRandom random(seed);
  std::vector<std::string> out;
  while (!rest.empty()) {
    const int index = random.Range(0, static_cast<int>(rest.size()));
    out.push_back(rest[static_cast<std::size_t>(index)]);
    // Erasing keeps the rest in order, and that is part of the expected result. With draws 0, 0, 0
    // the letters a, b, c come out as abc; filling the gap with the last element would give acb
    // from the same draws.
    rest.erase(rest.begin() + index);
  }
  return out;
}

TEST(Shuffles, ShuffleAWordLetterByLetterWithTheEngineRandom) {
  for (const char* word : {"кошка", "abcdefgh", "ёжик", "a", ""}) {
    TestEngineOptions options;
    options.seed = 11;
    // A new engine for each word puts the random source back at its first draw, as the fresh
    // source in ExpectedShuffle is. One engine for all words would carry on from the previous
    // word's draws.
    TestEngine engine(options);
    const std::string shuffled = CommonFunctions::RandomShuffleWordsInWord(word);

    std::string expected;
    for (const std::string& letter : ExpectedShuffle(utf8::Letters(word), 11)) expected += letter;
    EXPECT_EQ(shuffled, expected) << word;
    EXPECT_TRUE(utf8::IsValid(shuffled));
    // Sorting both sides checks for lost or doubled letters without relying on ExpectedShuffle.
    auto sortedIn = utf8::Letters(word), sortedOut = utf8::Letters(shuffled);
    std::sort(sortedIn.begin(), sortedIn.end());
    std::sort(sortedOut.begin(), sortedOut.end());
    EXPECT_EQ(sortedOut, sortedIn) << word << ": a permutation of the letters";
  }
}

TEST(Shuffles, ShuffleListLeavesItsInputAlone) {
  TestEngineOptions options;
  options.seed = 5;
  TestEngine engine(options);
  const std::vector<std::string> themes{"1", "2", "3", "4", "5", "6"};
  // Copied before the call, so a shuffle that worked on its input in place would show up as a
  // difference.
  const std::vector<std::string> copy = themes;
  EXPECT_EQ(CommonFunctions::ShuffleList(themes), ExpectedShuffle(themes, 5));
  EXPECT_EQ(themes, copy);
}

class ButtonHelpers : public ::testing::Test {
 protected:
  TestEngine engine;
  // The child's name matters: SetButtonText finds its label as "text_label", and a text child of
  // another name is passed over.
  engine::SceneObject* MakeButton(Vec3 scale = {1, 1, 1}) {
    engine::SceneObject* button = engine.Scene().CreateObject("button_play");
    button->localScale = scale;
    button->AddComponent<engine::Button>();
    engine::SceneObject* label = engine.Scene().CreateObject("text_label", button);
    label->AddComponent<engine::Text>().text = "old";
    return button;
  }
};

TEST_F(ButtonHelpers, PressShrinksToNinetyPercentAndComesBack) {
  engine::SceneObject* button = MakeButton({2, 3, 5});
  CommonFunctions::PlayButtonPressAnim(button);
  engine.RunFor(0.05f);
  // Halfway through the press. Width and height are halfway to nine tenths, 2 to 1.9 and 3 to
  // 2.85, while depth heads for 1 and not for a share of itself: (5 + 1) / 2 = 3.
  ExpectNear(button->localScale, {1.9f, 2.85f, 3}, 0.02f);
  Vec3 smallest = button->localScale;
  // The smallest scale lasts just a moment, so it is gathered frame by frame over 0.3 seconds,
  // long enough for the way back. Depth is not followed and stays at 0.
  for (int frame = 0; frame < 30; ++frame) {
    engine.Frames(1);
    smallest = {std::min(smallest.x, button->localScale.x), std::min(smallest.y, button->localScale.y), 0};
  }
  ExpectNear(smallest, {1.8f, 2.7f, 0}, 1e-3f);
  EXPECT_EQ(button->localScale, (Vec3{2, 3, 1})) << "back at rest, the depth scale at 1";
}

TEST_F(ButtonHelpers, QuickPressesReturnToTheFirstRestScale) {
  engine::SceneObject* button = MakeButton({2, 2, 1});
  CommonFunctions::PlayButtonPressAnim(button);
  engine.RunFor(0.05f);
  // This press comes while the button is at about 1.9. Were that taken as the rest scale, the
  // button would end smaller after every quick press; the scale remembered from the first press
  // prevents it.
  CommonFunctions::PlayButtonPressAnim(button);
  engine.RunFor(0.08f);
  CommonFunctions::PlayButtonPressAnim(button);
  engine.RunFor(0.5f);
  EXPECT_EQ(button->localScale, (Vec3{2, 2, 1}));
  // Must stop the test when the entry is missing, because operator[] on the next line would insert
  // a default one.
  ASSERT_EQ(Globals::gButtonInitialScale.count(button->Id()), 1u);
  EXPECT_EQ(Globals::gButtonInitialScale[button->Id()], (Vec3{2, 2, 1}));
}

TEST_F(ButtonHelpers, PressAnimatesTheAnimationChildWhenThereIsOne) {
  engine::SceneObject* button = MakeButton({2, 2, 1});
  engine::SceneObject* inner = engine.Scene().CreateObject("obj_for_button_anim", button);
  inner->localScale = {0.5f, 0.5f, 1};
  CommonFunctions::PlayButtonPressAnim(button);
  // At 0.1 seconds the press is at its deepest, 0.5 * 0.9 = 0.45. The button around the child
  // keeps its own scale throughout.
  engine.RunFor(0.1f);
  EXPECT_EQ(button->localScale, (Vec3{2, 2, 1}));
  ExpectNear(inner->localScale, {0.45f, 0.45f, 1}, 0.01f);
  engine.RunFor(0.3f);
  EXPECT_EQ(inner->localScale, (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(ButtonHelpers, PressOnAMissingOrDestroyedButtonDoesNothingHarmful) {
  CommonFunctions::PlayButtonPressAnim(nullptr);
  // A null button is reported with a single line and is not an error for the caller.
  EXPECT_EQ(engine.LogLines().entries.size(), 1u);

  engine::SceneObject* button = MakeButton();
  CommonFunctions::PlayButtonPressAnim(button);
  engine.RunFor(0.05f);
  // Destroyed halfway down, while the shrinking tween still runs. The count of 0 at the end shows
  // that this tween is gone too.
  engine.Scene().Destroy(button);
  engine.RunFor(0.5f);  // the return tween is never made for a gone object
  EXPECT_EQ(engine.Get().Tweens().ActiveCount(), 0u);
}

TEST_F(ButtonHelpers, TintsBecomeWhiteExceptTheNormalOne) {
  engine::Button& button = *MakeButton()->GetComponent<engine::Button>();
  const engine::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
  // The four tints start grey like the normal one, so a tint that was missed would show. The last
  // two values are there to prove that the multiplier and the fade time are left alone.
  button.colors = {grey, grey, grey, grey, grey, 2.0f, 0.3f};
  CommonFunctions::DisableButtonOverDownColors(&button);
  EXPECT_EQ(button.colors.normalColor, grey);
  for (engine::Color changed : {button.colors.highlightedColor, button.colors.pressedColor, button.colors.selectedColor,
                                button.colors.disabledColor})
    EXPECT_EQ(changed, engine::Color::White());
  EXPECT_EQ(button.colors.colorMultiplier, 2.0f);
  EXPECT_EQ(button.colors.fadeDuration, 0.3f);
}

TEST_F(ButtonHelpers, ButtonTextHidesTheLabelWhenEmptyAndShowsItAgain) {
  engine::SceneObject* button = MakeButton();
  engine::SceneObject* label = button->FindChild("text_label");
  engine::Text& text = *label->GetComponent<engine::Text>();
  text.fontSize = 40;

  // An empty text does two things: it clears the label's text and switches its object off. The
  // next text that is not empty has to switch it on again.
  CommonFunctions::SetButtonText(button, "", 0);
  EXPECT_FALSE(label->ActiveSelf());
  EXPECT_EQ(text.text, "");
  CommonFunctions::SetButtonText(button, "Уровень 12", 0);
  EXPECT_TRUE(label->ActiveSelf());
  EXPECT_EQ(text.text, "Уровень 12");
  EXPECT_EQ(text.fontSize, 40) << "a size of 0 keeps the size";
  CommonFunctions::SetButtonText(button, "Play", 55);
  EXPECT_EQ(text.fontSize, 55);
}

TEST_F(ButtonHelpers, ButtonTextWithAPieceMissingChangesNothing) {
  CommonFunctions::SetButtonText(nullptr, "x", 10);

  engine::SceneObject* noLabel = engine.Scene().CreateObject("button");
  // This child has a text but not the expected name, so it must be left as it is.
  engine.Scene().CreateObject("label", noLabel)->AddComponent<engine::Text>().text = "old";
  CommonFunctions::SetButtonText(noLabel, "x", 10);
  EXPECT_EQ(noLabel->FindChild("label")->GetComponent<engine::Text>()->text, "old");

  engine::SceneObject* noText = engine.Scene().CreateObject("button");
  engine::SceneObject* bareLabel = engine.Scene().CreateObject("text_label", noText);
  // Here the label has no Text. An empty string would normally hide it, so its staying active
  // shows that nothing is changed before both pieces are found.
  CommonFunctions::SetButtonText(noText, "", 10);
  EXPECT_TRUE(bareLabel->ActiveSelf());

  EXPECT_EQ(engine.LogLines().entries.size(), 3u) << "each is logged";
}

class ParticleHelpers : public ::testing::Test {
 protected:
  TestEngine engine;
  // A system that has been emitting for a while: many particles with seconds left to live.
  engine::ParticleSystem& AddRunningSystem(engine::SceneObject* object) {
    auto& ps = object->AddComponent<engine::ParticleSystem>();
    // Half a second at 100 per second makes about 50 particles. With a fixed life of 5 seconds,
    // even the oldest has about 4.5 left, well above the caps used in the tests.
    ps.emissionRate = 100;
    ps.startLifetimeMin = ps.startLifetimeMax = 5;
    ps.Simulate(0.5f, false, true);
    return ps;
  }
  static float LongestLife(const engine::ParticleSystem& ps) {
    // Without particles the result is 0, which would pass an upper limit, so the count has to be
    // checked as well.
    float longest = 0;
    for (const engine::Particle& p : ps.Particles()) longest = std::max(longest, p.remainingLifetime);
    return longest;
  }
};

TEST_F(ParticleHelpers, StopCapsLifetimesAndSimulatingClearsThem) {
  engine::SceneObject* object = engine.Scene().CreateObject("fx");
  engine::ParticleSystem& ps = AddRunningSystem(object);
  const int alive = ps.ParticleCount();
  // Both conditions must hold before the stop: with no particles, or with short lives, the cap
  // below would seem to work without doing anything.
  ASSERT_GT(alive, 10);
  ASSERT_GT(LongestLife(ps), 4.0f);

  // The cap shortens the time left but removes nothing by itself, so the count stays the same.
  // With true as the last argument, the next call runs the particles out before it returns.
  CommonFunctions::StopParticleSystems(&ps, 0.2f, false);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_EQ(ps.ParticleCount(), alive);
  EXPECT_LE(LongestLife(ps), 0.2f);

  CommonFunctions::StopParticleSystems(&ps, 0.2f, true);
  EXPECT_EQ(ps.ParticleCount(), 0);

  CommonFunctions::StopParticleSystems(nullptr, 0.2f, true);
}

TEST_F(ParticleHelpers, StopWithoutACapLetsParticlesLiveOn) {
  engine::ParticleSystem& ps = AddRunningSystem(engine.Scene().CreateObject("fx"));
  const float longest = LongestLife(ps);
  // A time of 0 means no cap, and true then has no effect on the particles: the longest life is
  // the same to the last step, so no time was simulated.
  CommonFunctions::StopParticleSystems(&ps, 0, true);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_FLOAT_EQ(LongestLife(ps), longest);
}

TEST_F(ParticleHelpers, StopAllReachesEveryDescendantAndPlayAllSkipsTheObjectItself) {
  engine::SceneObject* root = engine.Scene().CreateObject("chest");
  engine::SceneObject* child = engine.Scene().CreateObject("sparks", root);
  engine::SceneObject* grandchild = engine.Scene().CreateObject("glow", child);
  // One system on each of three levels, so a walk that stops at direct children would miss the
  // grandchild.
  engine::ParticleSystem* systems[] = {&AddRunningSystem(root), &AddRunningSystem(child),
                                       &AddRunningSystem(grandchild)};

  CommonFunctions::StopAllParticleSystems(root, 0.1f, false);
  for (engine::ParticleSystem* ps : systems) {
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_LE(LongestLife(*ps), 0.1f);
  }

  CommonFunctions::PlayAllParticleSystems(root);
  EXPECT_FALSE(systems[0]->IsEmitting()) << "the object's own system is not played";
  // The root's shortened particles are still there, so playing neither restarts nor clears its
  // system. Its descendants are emptied and set back to time 0.
  EXPECT_GT(systems[0]->ParticleCount(), 0);
  for (engine::ParticleSystem* ps : {systems[1], systems[2]}) {
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_EQ(ps->ParticleCount(), 0) << "rewound to its start";
    EXPECT_EQ(ps->Time(), 0.0f);
  }
}

}  // namespace
