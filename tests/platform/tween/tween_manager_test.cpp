/*
 * Runs tweens on scene objects through the fixture's frame step, which advances the clock and
 * passes both scaled and unscaled time to the manager. Start only registers a tween; values change
 * in Update or when a tween is completed by request. Much of the code concerns callbacks that
 * start, cancel or complete tweens while the manager is still working, so the order of writing the
 * end value, marking the tween inactive and calling its completion is central. Handles and object
 * references may outlive what they name, and they must then find nothing.
 */
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/sprite_renderer.h"
#include "tween_fixture.h"

namespace platform {
namespace {

using TweenManagerTest = TweenFixture;

// With linear easing an expected value is a plain proportion: half the time gives half the way.
const TweenOptions kLinear{.ease = Ease::Linear};

TEST_F(TweenManagerTest, MoveLandsOnItsEndBeforeItsCompletionRuns) {
  SceneObject& box = Object({1, 1, 0});
  Vector3 seenByCompletion;
  bool activeInCompletion = true;
  // Declared ahead of Start because the completion captures it by reference. It has its value by
  // the time the completion runs in a later Update.
  TweenHandle handle;
  handle = tweens.Start(Tween::MoveTo(box, {3, 5, 0}, 0.2f,
                                      {.ease = Ease::Linear, .onComplete = [&] {
                                         seenByCompletion = box.Position();
                                         activeInCompletion = handle.IsActive();
                                       }}));
  // Half of 0.2 s takes the box halfway from (1, 1) to (3, 5), which is (2, 3).
  Frame(0.1);
  EXPECT_FLOAT_EQ(box.Position().x, 2.0f);
  EXPECT_FLOAT_EQ(box.Position().y, 3.0f);
  EXPECT_TRUE(handle.IsActive());

  Frame(0.1);
  // The end is compared exactly, so it must be the given target and not a sum of steps. The
  // completion already sees that position and an inactive handle.
  EXPECT_EQ(box.Position(), (Vector3{3, 5, 0}));
  EXPECT_EQ(seenByCompletion, (Vector3{3, 5, 0}));
  EXPECT_FALSE(activeInCompletion);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, CancelledTweenLeavesTheObjectWhereTheCancelFoundIt) {
  SceneObject& box = Object();
  int completions = 0;
  TweenHandle handle = tweens.Start(
      Tween::MoveTo(box, {4, 0, 0}, 1.0f, {.ease = Ease::Linear, .onComplete = [&] { ++completions; }}));
  Frame(0.25);
  // A quarter of the way to 4 is 1. The cancel must neither return the object to its start nor
  // move it on.
  const Vector3 found = box.Position();
  EXPECT_FLOAT_EQ(found.x, 1.0f);

  EXPECT_TRUE(handle.Cancel());
  Frames(10, 0.25);
  EXPECT_EQ(box.Position(), found);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsActive());
  // A second cancel finds nothing and says so.
  EXPECT_FALSE(handle.Cancel());
}

TEST_F(TweenManagerTest, CancelAllWithoutCompleteStopsEveryTweenOnTheTargetOnly) {
  SceneObject& icon = Object();
  SceneObject& other = Object();
  int completions = 0;
  auto count = [&] { ++completions; };
  tweens.Start(Tween::MoveTo(icon, {4, 0, 0}, 1.0f, {.ease = Ease::Linear, .onComplete = count}));
  tweens.Start(Tween::ScaleTo(icon, 3.0f, 1.0f, {.ease = Ease::Linear, .onComplete = count}));
  TweenHandle elsewhere = tweens.Start(Tween::MoveTo(other, {4, 0, 0}, 1.0f, kLinear));
  Frame(0.5);

  EXPECT_EQ(tweens.CancelAll(icon.Ref()), 2u);
  EXPECT_FALSE(tweens.IsTweening(icon.Ref()));
  Frame(0.5);
  // Halfway from 0 to 4 is 2 for the position, and halfway from 1 to 3 is 2 for the scale. The
  // frame after the cancel must leave both there.
  EXPECT_FLOAT_EQ(icon.Position().x, 2.0f);
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(elsewhere.IsActive());  // ran to its end undisturbed
  EXPECT_EQ(other.Position(), (Vector3{4, 0, 0}));
}

// Which tweens a target question finds, as tweens end, chains move on and object slots are reused.
TEST_F(TweenManagerTest, TargetQuestionsFindOnlyLiveTweensWithARemainingStepOnThatVeryObject) {
  SceneObject& first = Object();
  SceneObject& second = Object();
  // A chain that moves `first`, then `second`.
  tweens.Start(Tween::MoveTo(first, {1, 0, 0}, 0.5f, kLinear).Then(Tween::MoveTo(second, {1, 0, 0}, 0.5f, kLinear)));
  // These crowd the second object with tweens that are gone after one frame, leaving the chain as
  // the only one that still concerns it.
  for (int i = 0; i < 50; ++i) tweens.Start(Tween::ScaleTo(second, 2.0f, 0.1f, kLinear));  // end in the first frame
  EXPECT_TRUE(tweens.IsTweening(first.Ref()));
  EXPECT_TRUE(tweens.IsTweening(second.Ref()));
  Frame(0.2);
  EXPECT_TRUE(tweens.IsTweening(second.Ref()));  // the chain's later step still moves it
  Frame(0.4);                                    // the chain is on its second step
  // At 0.6 s the 0.5 s step on the first object is finished. A step that has already run no longer
  // ties the chain to its object.
  EXPECT_FALSE(tweens.IsTweening(first.Ref()));
  EXPECT_EQ(tweens.CancelAll(first.Ref()), 0u);

  // The destroyed object's slot goes to a new object: the old handle's tweens are not the new one's.
  const ObjectRef gone = second.Ref();
  // The reference was taken above because the object itself must not be used once it has been
  // flushed. Flushing is what frees its slot for the next object.
  scene.Destroy(&second);
  scene.FlushDestroyed();
  SceneObject& reused = Object();
  EXPECT_FALSE(tweens.IsTweening(reused.Ref()));
  EXPECT_EQ(tweens.CancelAll(reused.Ref()), 0u);
  // No Update has run since the object went, so the manager still holds the chain. The old
  // reference finds it, while the new object in the slot does not.
  EXPECT_EQ(tweens.CancelAll(gone), 1u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The camera refit: an unfinished zoom is completed, so its completion settles the value at the
// zoom's own target before the next zoom starts from it.
TEST_F(TweenManagerTest, CancelAllWithCompleteJumpsToTheEndThenRunsTheCompletionOnce) {
  SceneObject& camera = Object({0, 0, -10});
  std::vector<float> steps;
  float currentSize = 5.0f;
  int completions = 0;
  // The start value 5 is read here, when the tween is made. Changing currentSize later does not
  // affect this tween.
  tweens.Start(Tween::Value(camera.Ref(), currentSize, 9.0f, 1.0f, [&](float v) { steps.push_back(v); },
                            {.onComplete = [&] {
                              ++completions;
                              currentSize = 9.0f;
                            }}));
  tweens.Start(Tween::LocalMoveTo(camera, {0, 8, -10}, 1.0f));
  Frame(0.3);
  ASSERT_FALSE(steps.empty());
  EXPECT_LT(steps.back(), 9.0f);

  // Passing true finishes the tweens instead of dropping them. The step action receives 9 before
  // the completion runs.
  EXPECT_EQ(tweens.CancelAll(camera.Ref(), true), 2u);
  EXPECT_EQ(steps.back(), 9.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(currentSize, 9.0f);
  EXPECT_EQ(camera.LocalPosition(), (Vector3{0, 8, -10}));

  const std::size_t stepCount = steps.size();
  // Finished tweens must not act again in later frames, neither through the step action nor
  // through the completion.
  Frames(5, 0.3);
  EXPECT_EQ(steps.size(), stepCount);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, CompletingAChainFinishesEveryRemainingStepInOrder) {
  SceneObject& icon = Object();
  std::vector<std::string> journal;
  tweens.Start(Tween::ScaleTo(icon, 2.0f, 0.15f, {.ease = Ease::OutCubic, .onComplete = [&] {
                                                    // Records the scale as the completion finds it, so
                                                    // the journal shows whether the end value was
                                                    // written first.
                                                    journal.push_back("up " + std::to_string(icon.LocalScale().x));
                                                  }})
                   .Then(Tween::ScaleTo(icon, 1.0f, 0.15f, {.ease = Ease::InCubic, .delay = 5.0f, .onComplete = [&] {
                                                             journal.push_back("down " +
                                                                               std::to_string(icon.LocalScale().x));
                                                           }})));
  Frame(0.05);
  // The chain counts as one tween although two steps were left. Completing it skips the remaining
  // time of the first step and the 5 s delay of the second, but still runs both completions in
  // order.
  EXPECT_EQ(tweens.CancelAll(icon.Ref(), true), 1u);
  EXPECT_EQ(journal, (std::vector<std::string>{"up 2.000000", "down 1.000000"}));
  EXPECT_EQ(icon.LocalScale(), Vector3::One());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ScaledTweenFreezesAtTimeScaleZeroWhileAnUnscaledOneAdvances) {
  SceneObject& building = Object();
  SceneObject& panel = Object();
  tweens.Start(Tween::MoveTo(building, {10, 0, 0}, 1.0f, kLinear));
  tweens.Start(Tween::MoveTo(panel, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .unscaled = true}));
  Frame(0.25);
  clock.SetTimeScale(0.0f);
  // Both stand at 2.5 here. The two paused frames take only the panel on, to 7.5.
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(building.Position().x, 2.5f);
  EXPECT_FLOAT_EQ(panel.Position().x, 7.5f);

  clock.SetTimeScale(1.0f);
  Frame(0.25);
  EXPECT_FLOAT_EQ(building.Position().x, 5.0f);
  EXPECT_EQ(panel.Position().x, 10.0f);
}

TEST_F(TweenManagerTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  SceneObject& fx = Object();
  int completions = 0;
  tweens.Start(Tween::MoveTo(fx, {10, 0, 0}, 1.0f,
                             {.ease = Ease::Linear, .delay = 0.5f, .onComplete = [&] { ++completions; }}));
  Frame(0.25);
  EXPECT_EQ(fx.Position().x, 0.0f);
  // The start is read when the delay ends, not when the tween is made, so the move goes from 6 to
  // 10 and its halfway point is 8. Reading it early would pull the object back towards 0.
  fx.SetPosition({6, 0, 0});  // placed while waiting
  Frame(0.25);
  // The delay ends exactly on this frame with no time left over, so the tween is at its start and
  // the object stays put.
  EXPECT_EQ(fx.Position().x, 6.0f);
  Frame(0.5);
  EXPECT_FLOAT_EQ(fx.Position().x, 8.0f);
  Frame(0.5);
  EXPECT_EQ(fx.Position().x, 10.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, DelayOverrunCountsTowardsTheTween) {
  SceneObject& fx = Object();
  tweens.Start(Tween::MoveTo(fx, {10, 0, 0}, 1.0f, {.ease = Ease::Linear, .delay = 0.2f}));
  // Of the 0.7 s, 0.2 go to the delay and the other 0.5 carry into the move, which puts it
  // halfway. Dropping the excess would make the result depend on the frame rate.
  Frame(0.7);
  EXPECT_FLOAT_EQ(fx.Position().x, 5.0f);
}

TEST_F(TweenManagerTest, ChainedScaleGoesFromOneToTwoAndBackToExactlyOne) {
  SceneObject& icon = Object();
  int done = 0;
  tweens.Start(Tween::ScaleTo(icon, 2.0f, 0.15f, {.ease = Ease::OutCubic})
                   .Then(Tween::ScaleTo(icon, 1.0f, 0.15f, {.ease = Ease::InCubic, .onComplete = [&] { ++done; }})));
  Frames(3, 0.05);
  EXPECT_EQ(icon.LocalScale(), (Vector3{2, 2, 2}));
  Frame(0.05);
  // One third of the way back under InCubic is (1/3)^3, about 0.037, so the scale is about 1.963.
  // The second step starts from the 2 that the first one left.
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.0f - Evaluate(Ease::InCubic, 1.0f / 3.0f));
  Frames(2, 0.05);
  EXPECT_EQ(icon.LocalScale(), Vector3::One());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, TimeLeftAfterAStepCarriesIntoTheNextStep) {
  SceneObject& icon = Object();
  tweens.Start(Tween::ScaleTo(icon, 2.0f, 0.15f, kLinear).Then(Tween::ScaleTo(icon, 1.0f, 0.15f, kLinear)));
  // The first step takes 0.15 of the 0.2 s. The remaining 0.05 is a third of the second step,
  // giving 2 - 1/3.
  Frame(0.2);  // 0.05 s into the way back
  EXPECT_NEAR(icon.LocalScale().x, 2.0f - 1.0f / 3.0f, 1e-5f);
}

TEST_F(TweenManagerTest, ZeroDurationAppliesItsEndOnItsFirstUpdateEvenWhenPaused) {
  SceneObject& box = Object();
  int completions = 0;
  tweens.Start(Tween::MoveTo(box, {2, 2, 0}, 0.0f, {.onComplete = [&] { ++completions; }}));
  // Start by itself moves nothing, even when the tween has no duration.
  EXPECT_EQ(box.Position(), Vector3::Zero());
  // Scaled time no longer advances, but a tween that needs no time must not wait for it.
  clock.SetTimeScale(0.0f);
  Frame(0.1);
  EXPECT_EQ(box.Position(), (Vector3{2, 2, 0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, DestroyedTargetEndsQuietlyWithoutItsCompletion) {
  SceneObject& fx = Object();
  SceneObject& camera = Object();
  const ObjectRef cameraRef = camera.Ref();
  SceneObject& coin = Object();
  auto& sprite = coin.AddComponent<SpriteRenderer>();
  int completions = 0;
  int stepsAfterDestroy = 0;
  bool destroyed = false;
  auto count = [&] { ++completions; };
  TweenHandle move = tweens.Start(Tween::MoveTo(fx, {5, 0, 0}, 1.0f, {.onComplete = count}));
  // Adding the flag counts only the steps taken after it has been set, so the steps of the first
  // frame do not matter.
  tweens.Start(Tween::Value(camera.Ref(), 0.0f, 1.0f, 1.0f, [&](float) { stepsAfterDestroy += destroyed; },
                            {.onComplete = count}));
  TweenHandle fade = tweens.Start(Tween::SpriteColorTo(sprite, Color::Clear(), 1.0f, {.onComplete = count}));
  Frame(0.25);

  scene.Destroy(&fx);
  scene.Destroy(&camera);
  // The object lives on, but the colour tween depends on the component, so losing that alone must
  // end it.
  coin.RemoveComponent(sprite);
  destroyed = true;
  // The handles read inactive at once, before any Update or flush has cleared the tweens away.
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  Frames(8, 0.25);
  scene.FlushDestroyed();

  EXPECT_EQ(completions, 0);
  EXPECT_EQ(stepsAfterDestroy, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Asking for completion cannot revive a tween whose target is gone, so its completion stays
  // uncalled.
  EXPECT_EQ(tweens.CancelAll(cameraRef, true), 0u);
}

TEST_F(TweenManagerTest, HiddenTargetKeepsTweening) {
  SceneObject& label = Object();
  // An inactive object is hidden, not destroyed, and its tweens go on.
  label.SetActive(false);
  tweens.Start(Tween::LocalMoveYBy(label, 2.0f, 0.5f));
  Frame(0.5);
  EXPECT_EQ(label.LocalPosition().y, 2.0f);
}

// The pulse written as an on-complete chain: each completion cancels what runs on the icon and
// starts the next stretch on it, all from inside Update.
TEST_F(TweenManagerTest, CompletionMayCancelAndRestartTweensOnItsOwnTarget) {
  SceneObject& icon = Object();
  int pulses = 0;
  std::function<void()> pulse = [&] {
    // Clears whatever is still running on the icon, so that two scale tweens never write to it in
    // the same frame.
    tweens.CancelAll(icon.Ref());
    icon.SetLocalScale(Vector3::One());
    tweens.Start(Tween::ScaleTo(icon, 2.0f, 0.1f, {.onComplete = [&] {
                                  ++pulses;
                                  // Called while the manager is inside Update and inside this very
                                  // tween's completion. Neither the loop nor the running callback
                                  // may be upset by it.
                                  tweens.CancelAll(icon.Ref());
                                  tweens.Start(Tween::ScaleTo(icon, 1.0f, 0.1f));
                                }}));
  };
  pulse();
  Frames(2, 0.05);
  EXPECT_EQ(icon.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(tweens.IsTweening(icon.Ref()));
  // The way back was started during that Update, so it waited for the next.
  Frames(2, 0.05);
  EXPECT_EQ(icon.LocalScale(), Vector3::One());
  EXPECT_EQ(pulses, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, TweenCancelledByAnEarlierCallbackOfTheSameUpdateDoesNotAdvance) {
  SceneObject& first = Object();
  SceneObject& second = Object();
  TweenHandle later;
  // The variable is assigned on the next line, in time for the completion. Tweens advance in the
  // order they were started, so this one ends first and cancels the other before its turn in the
  // same Update.
  tweens.Start(Tween::MoveTo(first, {1, 0, 0}, 0.1f, {.onComplete = [&] { later.Cancel(); }}));
  later = tweens.Start(Tween::MoveTo(second, {1, 0, 0}, 0.1f));
  Frame(0.1);
  EXPECT_EQ(first.Position().x, 1.0f);
  EXPECT_EQ(second.Position().x, 0.0f);
}

TEST_F(TweenManagerTest, TweenStartedDuringUpdateFirstAdvancesInTheNextUpdate) {
  SceneObject& box = Object();
  tweens.Start(Tween::Value(0.0f, 1.0f, 0.0f, [](float) {}, {.onComplete = [&] {
                              // Neither tween needs any time, so only the rule that new tweens
                              // wait for the next Update keeps the box at 0 after the first frame.
                              tweens.Start(Tween::MoveTo(box, {3, 0, 0}, 0.0f));
                            }}));
  Frame(0.1);
  EXPECT_EQ(box.Position().x, 0.0f);
  Frame(0.1);
  EXPECT_EQ(box.Position().x, 3.0f);
}

TEST_F(TweenManagerTest, StepActionMayCancelOrCompleteItsOwnTween) {
  int completions = 0;
  TweenHandle selfCancelling;
  std::string seen;
  // The capture held by value must survive its own tween's cancel until the action returns.
  selfCancelling = tweens.Start(Tween::Value(0.0f, 1.0f, 1.0f,
                                             [&, label = std::string(40, 'x')](float) {
                                               // The action is still executing when its tween is
                                               // cancelled. If the cancel destroyed the action, the
                                               // next line would read a freed string; 40 characters
                                               // are too many for the usual in-place storage of
                                               // short strings.
                                               selfCancelling.Cancel();
                                               seen = label;
                                             },
                                             {.onComplete = [&] { ++completions; }}));
  TweenHandle selfCompleting;
  std::vector<float> values;
  selfCompleting = tweens.Start(Tween::Value(0.0f, 1.0f, 1.0f,
                                             [&](float v) {
                                               values.push_back(v);
                                               // Completing calls this action again with the end
                                               // value 1, and that inner call asks for completion
                                               // once more. The repeated request must do nothing,
                                               // so exactly two values are recorded.
                                               tweens.Complete(selfCompleting);
                                             },
                                             {.onComplete = [&] { ++completions; }}));
  Frames(3, 0.1);
  EXPECT_FALSE(selfCancelling.IsActive());
  EXPECT_EQ(seen, std::string(40, 'x'));
  EXPECT_FALSE(selfCompleting.IsActive());
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values.back(), 1.0f);
  // The one completion belongs to the tween that was completed. The cancelled one gives none.
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, CompletionsDuringCancelAllSpareTweensTheyStart) {
  SceneObject& camera = Object();
  // A value tween may have no step action; it then serves as a timer with a completion.
  tweens.Start(Tween::Value(camera.Ref(), 0.0f, 1.0f, 1.0f, nullptr, {.onComplete = [&] {
                              tweens.Start(Tween::Value(camera.Ref(), 1.0f, 2.0f, 1.0f, nullptr));
                            }}));
  // Only the tween that existed at the call is counted. The one its completion starts on the same
  // target must survive, or a follow-up started there would be lost at once.
  EXPECT_EQ(tweens.CancelAll(camera.Ref(), true), 1u);
  EXPECT_TRUE(tweens.IsTweening(camera.Ref()));
}

TEST_F(TweenManagerTest, UpdateCalledFromACallbackIsIgnored) {
  LogCapture log;
  int steps = 0;
  tweens.Start(Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
    ++steps;
    // Without the refusal this would advance the same tween again from within its own action, and
    // the action would call itself in turn.
    tweens.Update(0.5f, 0.5f);
  }));
  Frame(0.1);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(log.Contains("Update called from a tween callback"));
}

TEST_F(TweenManagerTest, ThrowingCallbackIsLoggedAndOtherTweensGoOn) {
  LogCapture log;
  SceneObject& box = Object();
  // Started first so that its exception comes before the other tween's turn in the same Update.
  tweens.Start(Tween::Value(0.0f, 1.0f, 0.1f, nullptr, {.onComplete = [] { throw std::runtime_error("boom"); }}));
  tweens.Start(Tween::MoveTo(box, {1, 0, 0}, 0.1f));
  Frame(0.1);
  EXPECT_EQ(box.Position().x, 1.0f);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(TweenManagerTest, EmptyTweenGivesANullHandle) {
  LogCapture log;
  TweenHandle handle = tweens.Start(Tween{});
  // There is nothing to run, so no tween is registered. The null handle can still be passed to
  // Cancel, which returns false.
  EXPECT_TRUE(handle.IsNull());
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(tweens.Cancel(handle));
  EXPECT_TRUE(log.Contains("empty tween"));
  EXPECT_TRUE(TweenHandle{}.IsNull());
}

TEST(TweenHandle, OutlivingItsManagerReadsInactive) {
  Scene scene;
  SceneObject& box = scene.CreateObject("box");
  TweenHandle handle;
  {
    TweenManager tweens;
    handle = tweens.Start(Tween::MoveTo(box, {1, 0, 0}, 1.0f));
    EXPECT_TRUE(handle.IsActive());
  }
  // The manager is gone here, so the handle has to find that out without reaching into it.
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(handle.Cancel());
}

TEST(TweenHandle, FromAnotherManagerIsRefused) {
  TweenManager a, b;
  TweenHandle handle = a.Start(Tween::Value(0.0f, 1.0f, 1.0f, nullptr));
  // A manager answers only for handles it gave out itself. The refused cancel must leave the tween
  // in the other manager untouched.
  EXPECT_FALSE(b.IsActive(handle));
  EXPECT_FALSE(b.Cancel(handle));
  EXPECT_TRUE(a.IsActive(handle));
}

TEST(TweenHandle, NeverNamesALaterTweenInTheSameSlot) {
  TweenManager tweens;
  TweenHandle first = tweens.Start(Tween::Value(0.0f, 1.0f, 1.0f, nullptr));
  first.Cancel();
  TweenHandle second = tweens.Start(Tween::Value(0.0f, 1.0f, 1.0f, nullptr));
  // The slot of the cancelled tween can be taken by the next one, so a handle must identify the
  // tween and not just its place. Otherwise the stale cancel below would stop the second tween.
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(first.Cancel());
  EXPECT_TRUE(second.IsActive());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A loop that joins quiet frames lands on the next moment a tween acts: the end of a delay (the
// start value is read then), the end of a step, whichever of the running tweens comes first.
TEST_F(TweenManagerTest, SecondsToNextStepEndIsTheEarliestDelayOrStepEnd) {
  EXPECT_EQ(tweens.SecondsToNextStepEnd(), std::numeric_limits<double>::infinity());
  SceneObject& a = Object();
  SceneObject& b = Object();
  tweens.Start(Tween::MoveTo(a, {1, 0, 0}, 1.0f, kLinear).Then(Tween::MoveTo(a, {2, 0, 0}, 0.5f, kLinear)));
  // Its delay ends at 0.75 s and its move at 1.0 s, the same moment as the first step of the other
  // chain. These times are exact in binary, so the remaining seconds can be compared closely.
  tweens.Start(Tween::MoveTo(b, {1, 0, 0}, 0.25f, {.ease = Ease::Linear, .delay = 0.75f}));
  EXPECT_DOUBLE_EQ(tweens.SecondsToNextStepEnd(), 0.75);  // b's delay
  Frame(0.75);
  EXPECT_DOUBLE_EQ(tweens.SecondsToNextStepEnd(), 0.25);  // both a's first step and b end at 1.0
  Frame(0.25);
  EXPECT_EQ(b.Position(), (Vector3{1, 0, 0}));
  EXPECT_DOUBLE_EQ(tweens.SecondsToNextStepEnd(), 0.5);  // a's second step
  Frame(0.5);
  EXPECT_EQ(a.Position(), (Vector3{2, 0, 0}));
  EXPECT_EQ(tweens.SecondsToNextStepEnd(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace platform
