/*
 * Checks a singleton component that relays frame updates and pause changes to listeners and runs
 * routines for code that has no scene object of its own. It lives on a holder object that is made
 * on first use, survives scene changes and is made anew if it was destroyed. Listeners are
 * registered through static calls and run in the order they were added. Routines belong to the
 * holder and stop when it is destroyed.
 */
#include "framework/common/scene_attachment.h"

#include "engine_fixture.h"
#include "platform/scene/scene.h"
#include "platform/time/routine_waits.h"

namespace {

using platform::Routine;

// The routine never ends by itself, so it must be killed or lose its holder, and the counter must
// outlive it. Counting before the wait makes the first step visible as soon as the routine is
// attached.
Routine CountEveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_await platform::NextFrame{};
  }
}

class SceneAttachmentTest : public EngineFixture {};

TEST_F(SceneAttachmentTest, OneHiddenHolderIsMadeOnFirstUseAndSurvivesSceneChanges) {
  SceneAttachment& instance = SceneAttachment::GetInstance();
  EXPECT_EQ(&SceneAttachment::GetInstance(), &instance);
  platform::SceneObject& holder = instance.Object();
  EXPECT_EQ(holder.Name(), "_SceneAttachment");
  EXPECT_TRUE(holder.SurvivesSceneChange());
  EXPECT_TRUE(holder.ActiveInHierarchy());

  // Clearing the scene spares the holder, so references to the instance taken earlier remain
  // valid.
  Scene().Clear();
  EXPECT_EQ(&SceneAttachment::GetInstance(), &instance);
}

TEST_F(SceneAttachmentTest, UpdateListenersRunEveryFrameInOrderAndOnlyOnce) {
  std::vector<std::string> calls;
  // Listeners are kept in named variables because the same object is passed to Add and later to
  // Remove.
  SceneAttachment::UpdateListener a = [&] { calls.push_back("a"); };
  SceneAttachment::UpdateListener b = [&] { calls.push_back("b"); };
  SceneAttachment::AddUpdateListener(a);
  SceneAttachment::AddUpdateListener(b);
  // The repeated Add is ignored: the listener keeps its first place and runs once per frame.
  SceneAttachment::AddUpdateListener(a);  // already present

  RunFrame();
  RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));

  SceneAttachment::RemoveUpdateListener(a);
  calls.clear();
  RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

// The relay walks a copy: removing yourself (or a later listener) takes effect from the next frame,
// and the listeners after you still run.
TEST_F(SceneAttachmentTest, AListenerRemovingItselfDuringTheRelayDisturbsNoOther) {
  std::vector<std::string> calls;
  // Declared before it is assigned, so that the lambda can capture it by reference and remove
  // itself.
  SceneAttachment::UpdateListener once;
  SceneAttachment::UpdateListener last = [&] { calls.push_back("last"); };
  once = [&] {
    calls.push_back("once");
    SceneAttachment::RemoveUpdateListener(once);
  };
  SceneAttachment::UpdateListener remover = [&] {
    calls.push_back("remover");
    SceneAttachment::RemoveUpdateListener(last);
  };
  SceneAttachment::AddUpdateListener(once);
  SceneAttachment::AddUpdateListener(remover);
  SceneAttachment::AddUpdateListener(last);

  RunFrame();
  // The listener removed by an earlier one still runs in this frame. MulticastEvent differs here,
  // as it skips such a listener within the same run.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover", "last"}));
  calls.clear();
  RunFrame();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
}

TEST_F(SceneAttachmentTest, ListenerAddedDuringTheRelayStartsNextFrame) {
  int late = 0;
  SceneAttachment::UpdateListener lateListener = [&] { ++late; };
  // The adder runs in the second frame as well and adds the listener again, which is ignored, so
  // the count there is 1.
  SceneAttachment::UpdateListener adder = [&] { SceneAttachment::AddUpdateListener(lateListener); };
  SceneAttachment::AddUpdateListener(adder);
  RunFrame();
  EXPECT_EQ(late, 0);
  RunFrame();
  EXPECT_EQ(late, 1);
}

TEST_F(SceneAttachmentTest, PauseAndResumeReachPauseListenersInOrder) {
  std::vector<std::string> calls;
  SceneAttachment::PauseListener first = [&](bool paused) { calls.push_back(paused ? "1 paused" : "1 resumed"); };
  SceneAttachment::PauseListener second = [&](bool paused) { calls.push_back(paused ? "2 paused" : "2 resumed"); };
  SceneAttachment::AddPauseListener(first);
  SceneAttachment::AddPauseListener(second);

  Scene().BroadcastApplicationPause(true);
  Scene().BroadcastApplicationPause(false);
  SceneAttachment::RemovePauseListener(first);
  // Removing a listener that isn't registered has no effect, and the second one still gets the
  // next pause.
  SceneAttachment::RemovePauseListener(first);  // no longer present
  Scene().BroadcastApplicationPause(true);

  EXPECT_EQ(calls, (std::vector<std::string>{"1 paused", "2 paused", "1 resumed", "2 resumed", "2 paused"}));
}

TEST_F(SceneAttachmentTest, AttachedRoutineRunsEachFrameUntilKilled) {
  int count = 0;
  platform::RoutineHandle handle = SceneAttachment::AttachCoroutine(CountEveryFrame(&count));
  EXPECT_EQ(count, 1);  // the first step runs at once
  RunFrame();
  RunFrame();
  // One step at attachment and one in each of two frames make 3.
  EXPECT_EQ(count, 3);

  SceneAttachment::KillCoroutine(handle);
  RunFrame();
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(engine.routines.IsRunning(handle));
  SceneAttachment::KillCoroutine(handle);  // harmless twice
  // A default handle that names no routine is accepted too, so callers needn't check before
  // killing.
  SceneAttachment::KillCoroutine({});
}

TEST_F(SceneAttachmentTest, DestroyingTheHolderStopsItsRoutinesAndTheNextUseMakesANewOne) {
  int count = 0;
  SceneAttachment& old = SceneAttachment::GetInstance();
  // The reference is kept to compare holders later, because the component itself is gone once its
  // object is destroyed.
  platform::ObjectRef oldHolder = old.Object().Ref();
  platform::RoutineHandle handle = SceneAttachment::AttachCoroutine(CountEveryFrame(&count));
  Scene().Destroy(oldHolder);
  // Checked before the next frame runs, so the routine must stop as part of Destroy and not at a
  // later update.
  EXPECT_FALSE(engine.routines.IsRunning(handle));
  RunFrame();

  SceneAttachment& fresh = SceneAttachment::GetInstance();
  EXPECT_NE(fresh.Object().Ref(), oldHolder);
  EXPECT_EQ(fresh.Object().Name(), "_SceneAttachment");
}

TEST_F(SceneAttachmentTest, AHolderLeftWithoutItsComponentIsReplaced) {
  SceneAttachment& old = SceneAttachment::GetInstance();
  platform::ObjectRef oldHolder = old.Object().Ref();
  // Only the component goes; the object and its name stay in the scene. From here on old must not
  // be used.
  oldHolder->RemoveComponent(old);

  SceneAttachment& fresh = SceneAttachment::GetInstance();
  // The leftover object is destroyed, not given a new component.
  EXPECT_FALSE(oldHolder);
  EXPECT_NE(fresh.Object().Ref(), oldHolder);
  int holders = 0;
  // Walks the scene and adds 1 for each object with the holder's name, so a stray second holder
  // would show up.
  Scene().ForEachObject([&](platform::SceneObject& o) { holders += o.Name() == "_SceneAttachment"; });
  EXPECT_EQ(holders, 1);
}

}  // namespace
