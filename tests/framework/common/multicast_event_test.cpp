/*
 * Checks an event that calls its listeners in the order they were added, above all when listeners
 * change the list during a run. Add hands out an id for Remove, and an optional owner pointer lets
 * a whole group be dropped at once. A removal takes effect within the current run, whereas an
 * addition waits for the next one.
 */
#include "framework/common/multicast_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MulticastEvent, ListenersRunInRegistrationOrderWithTheArguments) {
  MulticastEvent<int, std::string> event;
  std::vector<std::string> calls;
  event.Add([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
  event.Add([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Add([&](int n, std::string s) { calls.push_back("c" + std::to_string(n) + s); });
  event.Invoke(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST(MulticastEvent, ListenerRemovedDuringARunIsNotCalledLaterInThatRun) {
  MulticastEvent<> event;
  std::vector<int> calls;
  // The first listener captures this variable by reference, so it sees the id that is assigned
  // only after both listeners exist.
  MulticastEvent<>::ListenerId second = 0;
  event.Add([&] {
    calls.push_back(1);
    event.Remove(second);
  });
  second = event.Add([&] { calls.push_back(2); });
  event.Invoke();
  // The second run removes an id that is already gone, which must do no harm.
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(MulticastEvent, ListenerMayRemoveItselfAndOneAddedDuringARunWaitsForTheNext) {
  MulticastEvent<> event;
  std::vector<int> calls;
  MulticastEvent<>::ListenerId self = 0;
  self = event.Add([&] {
    calls.push_back(1);
    event.Remove(self);
    // The captures are still used after the listener has removed itself, so its callable must stay
    // alive until the call returns.
    event.Add([&] { calls.push_back(2); });
  });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(MulticastEvent, CopyStartsWithoutListenersAndMoveTakesThem) {
  MulticastEvent<> event;
  int calls = 0;
  event.Add([&] { ++calls; });
  MulticastEvent<> copy(event);
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.Count(), 0u);

  // The total reaches 1 through the moved event, which also shows that copying left the source's
  // listener in place.
  MulticastEvent<> moved(std::move(event));
  moved.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(MulticastEvent, OwnerTagFindsAndDropsAllOfItsListeners) {
  MulticastEvent<> event;
  int owner = 0;
  int other = 0;
  int calls = 0;
  // The amounts 1, 10 and 100 make the total tell who ran: 10 means only the listener of the other
  // owner was left.
  event.Add([&] { calls += 1; }, &owner);
  event.Add([&] { calls += 10; }, &other);
  event.Add([&] { calls += 100; }, &owner);
  EXPECT_TRUE(event.HasOwner(&owner));
  EXPECT_EQ(event.RemoveOwner(&owner), 2u);
  EXPECT_FALSE(event.HasOwner(&owner));
  event.Invoke();
  EXPECT_EQ(calls, 10);
}

TEST(MulticastEvent, EmptyCallbackIsNotAdded) {
  MulticastEvent<> event;
  // Id 0 means that nothing was added, so no real listener may receive it.
  EXPECT_EQ(event.Add(nullptr), 0u);
  EXPECT_EQ(event.Count(), 0u);
}

}  // namespace
