// What each kind of tween writes over time: half-way values, exact ends, completion on the
// right frame, delays, start values taken at the start, delayed calls and value tweens.
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Bezier.h"
#include "platform/tween/TweenFixture.h"
#include "platform/ui/Components.h"

using namespace engine;

namespace {

// One kind of tween on a prepared object: how to start it and how to read what it moves.
struct KindCase {
  // Serves as the trace label and as the name of the object that Prepare creates.
  const char* name;
  // Written to the object through put and not passed to make: the tween has to read its start
  // value from the object itself.
  Vec3 start;
  Vec3 end;
  // Every kind takes its end as a Vec3 so that one test can drive them all. Kinds that move a
  // single number use only end.x.
  std::function<TweenHandle(TweenTimer&, SceneObject*, Vec3 end, float duration)> make;
  // Must read the same property that put writes, in the same space. The world move therefore uses
  // world positions in both.
  std::function<Vec3(SceneObject*)> read;
  std::function<void(SceneObject*, Vec3)> put;
};

// Packs a single number into x, leaving y and z at 0, so that rotations and fades can share the
// Vec3 comparisons.
Vec3 Alpha(float a) { return {a, 0, 0}; }

// The table is built on the first call and then shared by reference, so tests must treat it as
// read-only.
const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {"local move",
       {10, 20, 0},
       {30, -20, 4},
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.MoveLocal(o, e, d); },
       [](SceneObject* o) { return o->localPosition; },
       [](SceneObject* o, Vec3 v) { o->localPosition = v; }},
      {"world move",
       {10, 20, 0},
       {30, -20, 4},
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.MoveWorld(o, e, d); },
       [](SceneObject* o) { return o->WorldPosition(); },
       [](SceneObject* o, Vec3 v) { o->SetWorldPosition(v); }},
      {"scale",
       {1, 1, 1},
       {2, 0.5f, 1},
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.Scale(o, e, d); },
       [](SceneObject* o) { return o->localScale; },
       [](SceneObject* o, Vec3 v) { o->localScale = v; }},
      {"rotation", Alpha(15), Alpha(-10.5f),
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.RotateZ(o, e.x, d); },
       [](SceneObject* o) { return Alpha(o->localRotationZ); },
       [](SceneObject* o, Vec3 v) { o->localRotationZ = v.x; }},
      {"canvas group fade", Alpha(1), Alpha(0),
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) {
         // Looks up the component that Prepare added. The object has to come from there, or there
         // is no canvas group to fade.
         return t.CanvasGroupAlpha(o->GetComponent<CanvasGroup>(), e.x, d);
       },
       [](SceneObject* o) { return Alpha(o->GetComponent<CanvasGroup>()->alpha); },
       [](SceneObject* o, Vec3 v) { o->GetComponent<CanvasGroup>()->alpha = v.x; }},
      {"image fade", Alpha(0), Alpha(1),
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.ImageAlpha(o->GetComponent<Image>(), e.x, d); },
       [](SceneObject* o) { return Alpha(o->GetComponent<Image>()->color.a); },
       [](SceneObject* o, Vec3 v) { o->GetComponent<Image>()->color.a = v.x; }},
      {"text fade", Alpha(0.2f), Alpha(1),
       [](TweenTimer& t, SceneObject* o, Vec3 e, float d) { return t.TextAlpha(o->GetComponent<Text>(), e.x, d); },
       [](SceneObject* o) { return Alpha(o->GetComponent<Text>()->color.a); },
       [](SceneObject* o, Vec3 v) { o->GetComponent<Text>()->color.a = v.x; }},
  };
  return kinds;
}

// Extends the tween fixture with an object that carries every component the table's kinds need, so
// that any row can run on it.
class TweenKindsTest : public TweenTest {
 protected:
  // A moved, scaled and turned parent keeps local and world space apart.
  SceneObject* Prepare(const KindCase& kind) {
    // Each call makes its own parent and child, so kinds tested one after another do not disturb
    // each other's objects.
    SceneObject* parent = scene.CreateObject("parent");
    parent->localPosition = {100, -50, 0};
    parent->localScale = {2, 2, 1};
    parent->localRotationZ = 30;
    SceneObject* o = scene.CreateObject(kind.name, parent);
    o->AddComponent<CanvasGroup>();
    o->AddComponent<Image>().color = Color(0.2f, 0.4f, 0.6f, 1);
    o->AddComponent<Text>().color = Color(0.1f, 0.3f, 0.5f, 1);
    // Comes last because the fades need their component in place and a world position depends on
    // the parent's transform. It also overrides the alpha of 1 set above when the kind is an image
    // or text fade.
    kind.put(o, kind.start);
    return o;
  }
};

TEST_F(TweenKindsTest, EveryKindIsHalfWayAtHalfTimeAndExactAtTheEnd) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    SceneObject* o = Prepare(kind);
    int completions = 0;
    TweenHandle handle = kind.make(timer, o, kind.end, 1.0f).OnComplete([&] { ++completions; });
    ASSERT_TRUE(handle.IsActive());

    Run(5);
    // For the local move, half-way between (10, 20, 0) and (30, -20, 4) is (20, 0, 2). The wider
    // tolerance leaves room for rounding when a world position passes through the turned and
    // scaled parent.
    ExpectNear(kind.read(o), Vec3::Lerp(kind.start, kind.end, 0.5f), 1e-3f);
    Run(4);
    EXPECT_EQ(completions, 0) << "not finished after 0.9 s";
    EXPECT_TRUE(handle.IsActive());
    // 0.1f has no exact binary form, so ten steps only come close to 1 s. The tween must still
    // finish on the tenth and not one frame later.
    Run(1);
    EXPECT_EQ(completions, 1) << "finished on the frame that reaches 1 s";
    EXPECT_FALSE(handle.IsActive());
    ExpectNear(kind.read(o), kind.end, 1e-4f);

    kind.put(o, kind.start);  // nothing writes once it has ended
    Run(3);
    EXPECT_EQ(completions, 1);
    ExpectNear(kind.read(o), kind.start, 1e-4f);
  }
  EXPECT_EQ(timer.ActiveCount(), 0u);
}

TEST_F(TweenKindsTest, FadesChangeOnlyTheAlphaOfTheColour) {
  // The first row is a local move, so its put leaves both colours as Prepare set them, with alpha
  // 1. A fade row would change an alpha before the test begins.
  SceneObject* o = Prepare(Kinds()[0]);
  timer.ImageAlpha(o->GetComponent<Image>(), 0, 0.2f);
  timer.TextAlpha(o->GetComponent<Text>(), 0.5f, 0.2f);
  Run(2);
  EXPECT_EQ(o->GetComponent<Image>()->color, Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_EQ(o->GetComponent<Text>()->color, Color(0.1f, 0.3f, 0.5f, 0.5f));
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  // Going from 0 to 1 makes the scale equal to the eased progress, so it can be compared with
  // EaseValue directly.
  object->localScale = {0, 0, 0};
  timer.Scale(object, {1, 1, 1}, 1.0f).SetEase(Ease::OutBack);
  Run(5);
  EXPECT_NEAR(object->localScale.x, EaseValue(Ease::OutBack, 0.5f), 1e-4f);
  EXPECT_GT(object->localScale.x, 1.0f) << "out-back overshoots its target on the way";
  Run(5);
  ExpectNear(object->localScale, {1, 1, 1}, 0);
}

TEST_F(TweenTest, BezierPathPassesThroughTheCurvePointsInWorldSpace) {
  SceneObject* parent = scene.CreateObject("parent");
  // With this parent, a curve point written as a local position would land elsewhere: (50, 75)
  // would become (525, 537.5) in the world.
  parent->localPosition = {500, 500, 0};
  parent->localScale = {0.5f, 0.5f, 1};
  SceneObject* coin = scene.CreateObject("coin", parent);
  const std::array<Vec3, 4> path{Vec3(0, 0, 0), Vec3(0, 100, 0), Vec3(100, 100, 0), Vec3(100, 0, 0)};
  timer.MoveBezier(coin, path, 1.0f);

  Run(1);  // t = 0.1 lies on the curve, not on the straight line
  ExpectNear(coin->WorldPosition(), CubicBezierPoint(path, 0.1f), 1e-3f);
  Run(4);
  // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 +
  // 37.5 = 75.
  ExpectNear(coin->WorldPosition(), {50, 75, 0}, 1e-3f);
  Run(5);
  ExpectNear(coin->WorldPosition(), {100, 0, 0}, 0);

  // The eased progress drives the curve: at half time in-out-sine is at 0.5, out-sine beyond it.
  coin->SetWorldPosition({0, 0, 0});
  timer.MoveBezier(coin, path, 1.0f).SetEase(Ease::OutSine);
  Run(5);
  ExpectNear(coin->WorldPosition(), CubicBezierPoint(path, EaseValue(Ease::OutSine, 0.5f)), 1e-3f);
}

TEST_F(TweenTest, DelayWaitsWithoutWritingAndStartValueIsTakenAtTheStart) {
  object->localScale = {1, 1, 1};
  timer.Scale(object, {3, 3, 1}, 0.4f).SetDelay(0.3f);
  Run(2);
  // Nothing written during the delay.
  ExpectNear(object->localScale, {1, 1, 1}, 0);
  object->localScale = {2, 2, 1};  // moved by someone else before the tween starts
  Run(1);                          // 0.3 s: starts, 0 s into its run
  ExpectNear(object->localScale, {2, 2, 1}, 0);
  Run(2);
  // 0.2 s into a run of 0.4 s is half-way from 2 to 3. A start value taken when the tween was made
  // would give 2 here instead.
  ExpectNear(object->localScale, {2.5f, 2.5f, 1});
  Run(2);
  ExpectNear(object->localScale, {3, 3, 1}, 0);
}

TEST_F(TweenTest, PulseBackAfterADelayStartsFromTheFirstTweensEnd) {
  // Scale up in 0.15 s, and back in 0.15 s after 0.15 s: the second starts where the first ended.
  object->localScale = {1, 1, 1};
  timer.Scale(object, {1.1f, 1.1f, 1}, 0.15f);
  // Becomes due in the third step, in which the first tween reaches 1.1. It has to run after the
  // first in that step to take 1.1 as its start, so the order of these two lines matters.
  timer.Scale(object, {1, 1, 1}, 0.15f).SetDelay(0.15f);
  // Three steps up and three down, each a third of 0.1. The third value is the peak: the second
  // tween has started there but is 0 s into its run.
  const float expected[] = {1.0333333f, 1.0666667f, 1.1f, 1.0666667f, 1.0333333f, 1.0f};
  for (float scale : expected) {
    timer.Advance(0.05f);
    EXPECT_NEAR(object->localScale.x, scale, 1e-5f);
  }
  ExpectNear(object->localScale, {1, 1, 1}, 0);
  EXPECT_EQ(timer.ActiveCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstStepAfterItsDelay) {
  int done = 0;
  timer.MoveLocal(object, {5, 6, 7}, 0).OnComplete([&] { ++done; });
  Run(1);
  ExpectNear(object->localPosition, {5, 6, 7}, 0);
  EXPECT_EQ(done, 1);

  // The first step is inside the delay and must leave the old position alone. The second reaches
  // 0.2 s, and writes and completes at once.
  timer.MoveLocal(object, {1, 2, 3}, 0).SetDelay(0.2f).OnComplete([&] { ++done; });
  Run(1);
  ExpectNear(object->localPosition, {5, 6, 7}, 0);
  Run(1);
  ExpectNear(object->localPosition, {1, 2, 3}, 0);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, DelayedCallsRunOnceOnTheFrameThatReachesTheirTime) {
  struct Case {
    float delay, dt;
    int frame;
  };
  // A delay between two frames fires on the later one: 0.25 s at 0.1 s a step is passed on frame
  // 3. Sixty steps of 1/60 s or seventeen of 0.05 s can land slightly beside the delay through
  // rounding, and must still fire on exactly that frame.
  const Case cases[] = {{0, 0.1f, 1}, {0.3f, 0.1f, 3}, {0.25f, 0.1f, 3}, {1.0f, 1.0f / 60, 60}, {0.85f, 0.05f, 17}};
  for (const Case& c : cases) {
    std::vector<int> firedAt;
    int frame = 0;
    timer.DelayedCall(c.delay, [&] { firedAt.push_back(frame); });
    // Five extra frames would reveal a second firing. The number is raised before Advance, so the
    // callback records the step it runs in, counted from 1.
    while (frame < c.frame + 5) {
      ++frame;
      timer.Advance(c.dt);
    }
    EXPECT_EQ(firedAt, std::vector<int>{c.frame}) << "delay " << c.delay << " at dt " << c.dt;
  }
}

TEST_F(TweenTest, ValueTweensReportEveryStepAndEndExactly) {
  std::vector<float> values;
  int done = 0;
  timer.Value(0.1f, 0.3f, 0.4f, [&](float v) { values.push_back(v); }).OnComplete([&] { ++done; });
  std::vector<Vec3> vectors;
  timer.ValueVec3({0, 0, 0}, {4, -8, 2}, 0.2f, [&](Vec3 v) { vectors.push_back(v); }).SetEase(Ease::InOutSine);
  Run(6);

  // 0.4 s takes four steps, giving 0.15, 0.2, 0.25 and 0.3. Six were run, so the size also shows
  // that nothing is reported after the end.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 0.15f, 1e-6f);
  EXPECT_NEAR(values[1], 0.2f, 1e-6f);
  EXPECT_EQ(values[3], 0.3f) << "the end value itself, free of rounding";
  EXPECT_EQ(done, 1);
  ASSERT_EQ(vectors.size(), 2u);
  // In-out-sine is at 0.5 at half time, so the first vector is the plain midpoint despite the
  // ease.
  ExpectNear(vectors[0], {2, -4, 1});
  ExpectNear(vectors[1], {4, -8, 2}, 0);

  // On other tweens the update callback sees the eased progress; a later OnUpdate replaces it.
  std::vector<float> progress;
  timer.MoveLocal(object, {10, 0, 0}, 0.2f).OnUpdate([&](float) { progress.push_back(-1); }).OnUpdate([&](float t) {
    progress.push_back(t);
  });
  Run(2);
  // Without SetEase the progress is linear, hence 0.5 and 1. No -1 appears because the first
  // callback was replaced before any step.
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWritesLast) {
  std::vector<std::string> order;
  timer.MoveLocal(object, {10, 0, 0}, 0.2f).OnComplete([&] { order.push_back("first"); });
  timer.MoveLocal(object, {0, 10, 0}, 0.2f).OnComplete([&] { order.push_back("second"); });
  timer.DelayedCall(0, [&] { order.push_back("call"); });
  Run(1);  // the second starts from what the first has just written: half-way from (5, 0, 0)
  ExpectNear(object->localPosition, {2.5f, 5, 0});
  Run(1);
  // Both ran, nothing cancelled the first.
  ExpectNear(object->localPosition, {0, 10, 0}, 0);
  // The call is made last but is due in the first step. Both moves end in the second, where they
  // complete in the order they were made.
  EXPECT_EQ(order, (std::vector<std::string>{"call", "first", "second"}));
}

}  // namespace
