/*
 * Plays tweens in frames of a chosen length and compares what they moved, coloured or reported
 * with values worked out beforehand. A test usually takes a scene object from the fixture, builds
 * a Tween with a static factory, hands it to tweens.Start and steps time with Frame or Frames
 * before it checks anything. End values are mostly compared exactly, since a finished tween has to
 * sit on its target, while interpolated values get a tolerance. The last test only joins tweens
 * together, so it needs neither scene nor frames.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using TweenTest = TweenFixture;

// Each kind, started from awkward values, must land on exactly its end and leave alone what it
// does not tween.
struct KindCase {
  const char* name;
  // Called once the object has its start values and both renderers, so the table itself holds no
  // reference to a scene object.
  std::function<Tween(SceneObject&)> make;
  std::function<void(const SceneObject&)> expectEnd;
};

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
  // Cases that tween one axis or only alpha also list the untouched start values in their expected
  // end. The relative move expects 0.2f + 0.7f, the same float sum the tween has to form, because
  // the comparison is exact.
  const std::vector<KindCase> cases = {
      {"move", [](SceneObject& o) { return Tween::MoveTo(o, {0.3f, -7.1f, 2.2f}, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.Position(), (Vector3{0.3f, -7.1f, 2.2f})); }},
      {"local move", [](SceneObject& o) { return Tween::LocalMoveTo(o, {9.48f, 0.7f, -10}, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.LocalPosition(), (Vector3{9.48f, 0.7f, -10})); }},
      {"move x", [](SceneObject& o) { return Tween::MoveXTo(o, 37.0f, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.Position(), (Vector3{37.0f, 0.2f, 0.3f})); }},
      {"local move y by", [](SceneObject& o) { return Tween::LocalMoveYBy(o, 0.7f, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.LocalPosition(), (Vector3{0.1f, 0.2f + 0.7f, 0.3f})); }},
      {"scale", [](SceneObject& o) { return Tween::ScaleTo(o, {1.1f, 0.3f, 1}, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.LocalScale(), (Vector3{1.1f, 0.3f, 1})); }},
      {"uniform scale", [](SceneObject& o) { return Tween::ScaleTo(o, 0.0f, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.LocalScale(), Vector3::Zero()); }},
      {"rotate", [](SceneObject& o) { return Tween::RotateZTo(o, 90.0f, 0.5f); },
       [](const SceneObject& o) {
         EXPECT_EQ(o.LocalRotation(), Quaternion::AngleAxis(90.0f, Vector3::Forward()));
       }},
      {"sprite colour",
       [](SceneObject& o) { return Tween::SpriteColorTo(*o.GetComponent<SpriteRenderer>(), {1, 1, 1, 0}, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.GetComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 0})); }},
      {"text colour",
       [](SceneObject& o) { return Tween::TextColorTo(*o.GetComponent<TextRenderer>(), {0.1f, 0.7f, 0.3f, 0.9f}, 0.5f); },
       [](const SceneObject& o) {
         EXPECT_EQ(o.GetComponent<TextRenderer>()->color, (Color{0.1f, 0.7f, 0.3f, 0.9f}));
       }},
      {"text alpha", [](SceneObject& o) { return Tween::TextAlphaTo(*o.GetComponent<TextRenderer>(), 0.0f, 0.5f); },
       [](const SceneObject& o) { EXPECT_EQ(o.GetComponent<TextRenderer>()->color, (Color{0.3f, 0.6f, 0.9f, 0})); }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Object({0.1f, 0.2f, 0.3f});
    o.SetLocalScale({0.7f, 0.7f, 0.7f});
    o.SetLocalRotation(Quaternion::AngleAxis(-30.0f, Vector3::Forward()));
    o.AddComponent<SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
    o.AddComponent<TextRenderer>().color = {0.3f, 0.6f, 0.9f, 1};
    tweens.Start(c.make(o));
    // Seven frames of 1/14 s add up to the 0.5 s every case lasts.
    Frames(7, 1.0 / 14.0);
    c.expectEnd(o);
    // A finished tween has to be gone by the end of the frame that completes it, or it would be
    // counted again with the next case.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, ValueTweenStepsThroughTheEasedValuesAndEndsOnItsEnd) {
  std::vector<float> values;
  // InQuad squares the progress: a quarter of the way gives 5 + 4 × 0.0625 = 5.25 and halfway
  // gives 5 + 4 × 0.25 = 6.
  tweens.Start(Tween::Value(5.0f, 9.0f, 1.0f, [&](float v) { values.push_back(v); }, {.ease = Ease::InQuad}));
  Frames(4, 0.25);
  // One call per frame and none from Start itself. The assertion stops the test here if the count
  // is off, because the lines below index the vector.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_FLOAT_EQ(values[0], 5.0f + 4.0f * 0.0625f);
  EXPECT_FLOAT_EQ(values[1], 6.0f);
  EXPECT_EQ(values[3], 9.0f);
}

TEST_F(TweenTest, NoEaseDriftsOffTheEndValue) {
  // Walks the enum by number, which relies on the eases being numbered from 0 to kEaseCount − 1
  // without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    SceneObject& o = Object({0.1f, -3.3f, 0});
    // The callback writes to this variable by reference, so its tween has to finish before the
    // iteration ends.
    float last = 0.0f;
    tweens.Start(Tween::MoveTo(o, {7.77f, 0.3f, 0}, 0.15f, {.ease = ease}));
    tweens.Start(Tween::Value(0.1f, 0.3f, 0.15f, [&](float v) { last = v; }, {.ease = ease}));
    // 0.15 s in frames of 1/60 s does not add up exactly in floating point.
    Frames(9, 1.0 / 60.0);
    EXPECT_EQ(o.Position(), (Vector3{7.77f, 0.3f, 0}));
    EXPECT_EQ(last, 0.3f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, DefaultEaseIsUsedWhenNoneIsNamed) {
  SceneObject& o = Object();
  tweens.Start(Tween::MoveTo(o, {1, 0, 0}, 1.0f));
  Frame(0.5);
  // The expected value comes from Evaluate, so choosing another default ease does not break this
  // test.
  EXPECT_FLOAT_EQ(o.Position().x, Evaluate(Ease::Default, 0.5f));
}

TEST_F(TweenTest, MoveToObjectFollowsTheDestinationWhileItMoves) {
  SceneObject& fx = Object();
  SceneObject& pivot = Object({10, 0, 0});
  tweens.Start(Tween::MoveToObject(fx, pivot, 1.0f, {.ease = Ease::Linear}));
  Frame(0.5);
  EXPECT_FLOAT_EQ(fx.Position().x, 5.0f);
  pivot.SetPosition({10, 20, 0});
  Frame(0.25);
  EXPECT_FLOAT_EQ(fx.Position().x, 7.5f);
  // At 0.75 the tween blends from its original start to where the pivot is now: 0.75 × 20 = 15.
  // Blending from the current position over the remaining time would give 10.
  EXPECT_FLOAT_EQ(fx.Position().y, 15.0f);
  Frame(0.25);
  EXPECT_EQ(fx.Position(), (Vector3{10, 20, 0}));
}

TEST_F(TweenTest, MoveToADestroyedObjectEndsWhereItWasLastSeen) {
  SceneObject& fx = Object();
  SceneObject& pivot = Object({8, 4, 0});
  int arrivals = 0;
  tweens.Start(Tween::MoveToObject(fx, pivot, 1.0f, {.onComplete = [&] { ++arrivals; }}));
  Frame(0.5);
  // The tween is halfway when its destination goes. It keeps running towards the last known
  // position and still reports completion, once.
  scene.Destroy(&pivot);
  Frame(0.5);
  EXPECT_EQ(fx.Position(), (Vector3{8, 4, 0}));
  EXPECT_EQ(arrivals, 1);
}

TEST_F(TweenTest, MoveToWorldPositionMovesAChildThroughItsParent) {
  SceneObject& parent = Object({5, 5, 0});
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("child", &parent);
  tweens.Start(Tween::MoveTo(child, {1, 9, 0}, 0.2f));
  Frames(2, 0.1);
  EXPECT_NEAR(child.Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child.Position().y, 9.0f, 1e-5f);
  // The parent sits at 5 with scale 2, so world x 1 is local (1 − 5) / 2 = −2. The tolerance
  // allows for rounding on the way through the parent.
  EXPECT_NEAR(child.LocalPosition().x, -2.0f, 1e-5f);
}

TEST_F(TweenTest, MoveXLeavesTheOtherAxesToWhateverElseMovesThem) {
  SceneObject& camera = Object({0, 3, -10});
  tweens.Start(Tween::MoveXTo(camera, 9.48f, 1.0f));
  Frame(0.5);
  // Stands in for other code that moves the camera in mid-tween. x is written back unchanged, and
  // the new y of 6 has to survive the tween's next write.
  camera.SetPosition({camera.Position().x, 6, -10});
  Frame(0.5);
  EXPECT_EQ(camera.Position(), (Vector3{9.48f, 6, -10}));
}

TEST_F(TweenTest, LocalMoveYByCountsFromWhereTheStepBegins) {
  SceneObject& label = Object({0, 1, 0});
  tweens.Start(Tween::LocalMoveYBy(label, 2.0f, 0.5f));
  label.SetLocalPosition({0, 4, 0});  // placed after the start, before the first frame
  Frame(0.5);
  // The step reads its base on the first frame, so 4 + 2 = 6. A base read at Start would give 1 +
  // 2 = 3.
  EXPECT_EQ(label.LocalPosition().y, 6.0f);
}

TEST_F(TweenTest, TextAlphaKeepsTheColourAndSpriteColourFadesEveryChannel) {
  SceneObject& o = Object();
  auto& text = o.AddComponent<TextRenderer>();
  auto& sprite = o.AddComponent<SpriteRenderer>();
  text.color = {1, 0, 0, 1};
  sprite.color = {0, 0, 0, 1};
  tweens.Start(Tween::TextAlphaTo(text, 0.0f, 1.0f, {.ease = Ease::Linear}));
  tweens.Start(Tween::SpriteColorTo(sprite, {1, 1, 1, 0}, 1.0f, {.ease = Ease::Linear}));
  Frame(0.5);
  EXPECT_EQ(text.color.r, 1.0f);
  EXPECT_FLOAT_EQ(text.color.a, 0.5f);
  EXPECT_FLOAT_EQ(sprite.color.g, 0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
}

TEST_F(TweenTest, ColourTweenCancelsByTheRenderersObject) {
  SceneObject& coin = Object();
  auto& sprite = coin.AddComponent<SpriteRenderer>();
  tweens.Start(Tween::SpriteColorTo(sprite, Color::Clear(), 1.0f));
  // The tween was given a renderer, yet it is found and cancelled through the object that owns it.
  EXPECT_TRUE(tweens.IsTweening(coin.Ref()));
  EXPECT_EQ(tweens.CancelAll(coin.Ref()), 1u);
}

TEST_F(TweenTest, RotateZRunsNumericallySoAFullTurnComesBackRound) {
  SceneObject& wheel = Object();
  tweens.Start(Tween::RotateZTo(wheel, 360.0f, 1.0f, {.ease = Ease::Linear}));
  Frame(0.5);
  // Blending the angle as a number passes through 180 on the way to 360. Blending the two
  // rotations would not move at all, since they are the same orientation. The sign is dropped
  // because 180 and −180 are the same half turn.
  EXPECT_NEAR(std::abs(wheel.LocalRotation().ZDegrees()), 180.0f, 1e-3f);
  Frame(0.5);
  EXPECT_NEAR(wheel.LocalRotation().ZDegrees(), 0.0f, 1e-3f);
}

TEST_F(TweenTest, NegativeOrNaNDurationAndDelayCountAsZero) {
  SceneObject& o = Object();
  tweens.Start(Tween::MoveTo(o, {1, 0, 0}, -1.0f, {.delay = std::nanf("")}));
  // A frame of zero length is enough to finish the move once both times count as zero.
  Frame(0.0);
  EXPECT_EQ(o.Position().x, 1.0f);
}

TEST(Tween, ThenAppendsTheStepsOfTheNextTween) {
  // The null callbacks are never called, because no tween here is started.
  Tween tween = Tween::Value(0.0f, 1.0f, 1.0f, nullptr);
  EXPECT_TRUE(Tween{}.IsEmpty());
  EXPECT_EQ(tween.StepCount(), 1u);
  // The inner Then runs first and makes a chain of two, which is appended whole: 1 + 2 = 3 steps.
  tween.Then(Tween::Value(1.0f, 2.0f, 1.0f, nullptr).Then(Tween::Value(2.0f, 3.0f, 1.0f, nullptr)));
  EXPECT_EQ(tween.StepCount(), 3u);
  tween.Then(Tween{});
  EXPECT_EQ(tween.StepCount(), 3u);
}

}  // namespace
}  // namespace platform
