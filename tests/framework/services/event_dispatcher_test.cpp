/*
 * Pins down the order and lifetime rules of the static EventDispatcher. Listeners are registered
 * under an event name, get a text reference back, and are called newest first with the name and
 * payload. The harder cases change the registry while a dispatch is running: removed listeners
 * lose their pending call, and added ones wait for the next dispatch. Since the registry is shared
 * by the whole process, the fixture clears it around each test.
 */
#include "framework/services/event_dispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class EventDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventDispatcher::RemoveAllEventListeners();
    // A fixed seed makes the listener references the same on each run of a test.
    EventDispatcher::SetListenerRefSource(GuidSource(7));
  }
  // Registered callbacks point at this fixture or at locals of a test body, so they must be gone
  // before another test dispatches.
  void TearDown() override { EventDispatcher::RemoveAllEventListeners(); }

  // A continuous listener on "evt" that writes its name to the calls list.
  std::string Listen(const std::string& name, bool once = false) {
    return EventDispatcher::AddEventListener("evt", Recorder(name), once);
  }
  // Each call wraps a new lambda, so two recorders with the same name still count as different
  // callbacks when removing by callback.
  EventDispatchAction Recorder(const std::string& name) {
    return [this, name](const std::string&, const EventPayload&) { calls.push_back(name); };
  }

  std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, DispatchCallsNewestListenerFirst) {
  Listen("A");
  Listen("B");
  Listen("C");

  EventDispatcher::DispatchEvent("evt");

  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(EventDispatcherTest, ListenerReceivesTheEventNameAndPayload) {
  std::string seenName;
  int seenLevel = 0;
  EventDispatcher::AddEventListener(
      "levelUp",
      [&](const std::string& name, const EventPayload& payload) {
        // The payload value must be stored as exactly an int, or the cast throws out of the
        // dispatch.
        seenName = name;
        seenLevel = std::any_cast<int>(payload.at("level"));
      },
      false);

  EventDispatcher::DispatchEvent("levelUp", {{"level", 4}});

  EXPECT_EQ(seenName, "levelUp");
  EXPECT_EQ(seenLevel, 4);
}

// The once-listener is newer, so it runs first, and its record is gone after that dispatch. The
// second dispatch reaches only the steady one.
TEST_F(EventDispatcherTest, OnceListenerIsCalledByTheFirstDispatchOnly) {
  Listen("steady");
  Listen("once", true);
  ASSERT_EQ(EventDispatcher::EventListenerCountByType("evt"), 2u);

  EventDispatcher::DispatchEvent("evt");
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 1u);
  EventDispatcher::DispatchEvent("evt");

  EXPECT_EQ(calls, (std::vector<std::string>{"once", "steady", "steady"}));
}

// The first dispatch calls both records and the next two call only the continuous one, giving four
// calls. If the once record were removed by callback, the older continuous record would go
// instead, leaving three calls and a count of 0.
TEST_F(EventDispatcherTest, OnceListenerSharingItsCallbackWithAContinuousOneRemovesOnlyItself) {
  EventDispatchAction shared = Recorder("shared");
  EventDispatcher::AddEventListener("evt", shared, false);
  EventDispatcher::AddEventListener("evt", shared, true);

  EventDispatcher::DispatchEvent("evt");
  EventDispatcher::DispatchEvent("evt");
  EventDispatcher::DispatchEvent("evt");

  EXPECT_EQ(calls, (std::vector<std::string>{"shared", "shared", "shared", "shared"}));
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 1u);
}

TEST_F(EventDispatcherTest, DispatchingAnEventNobodyListensToDoesNothing) {
  Listen("A");
  EventDispatcher::DispatchEvent("other");
  EventDispatcher::DispatchEvent("");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("other"), 0u);
  EXPECT_EQ(EventDispatcher::EventListenerCountByType(""), 0u);
}

TEST_F(EventDispatcherTest, EmptyNameOrEmptyCallbackRegistersNothing) {
  EXPECT_EQ(EventDispatcher::AddEventListener("", Recorder("x"), false), "");
  EXPECT_EQ(EventDispatcher::AddEventListener("evt", EventDispatchAction(), false), "");
  // An empty std::function has to stay recognisable as empty after its conversion to the
  // dispatcher's action type.
  EXPECT_EQ(EventDispatcher::AddEventListener("evt", std::function<void(const std::string&, const EventPayload&)>(),
                                              false),
            "");
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 0u);
}

// The same event and name are registered fifty times, so distinct references show that each
// registration gets its own, whatever its content.
TEST_F(EventDispatcherTest, ListenerReferencesAreDistinctGuidTexts) {
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::set<std::string> refs;
  for (int i = 0; i < 50; ++i) {
    std::string ref = Listen("A");
    EXPECT_TRUE(std::regex_match(ref, guid)) << ref;
    refs.insert(ref);
  }
  EXPECT_EQ(refs.size(), 50u);
}

TEST_F(EventDispatcherTest, RemovingByReferenceRemovesThatRecordOnly) {
  Listen("A");
  const std::string refB = Listen("B");
  Listen("C");

  EventDispatcher::RemoveEventListener("evt", refB);
  // Spelling out string_view makes clear that the reference overload is meant, since the same
  // function also accepts a callback. An unknown reference is ignored.
  EventDispatcher::RemoveEventListener("evt", std::string_view("not-a-reference"));
  EventDispatcher::DispatchEvent("evt");

  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

// Both shared records match, and the older, continuous one goes. What remains is the once record,
// which explains one shared call followed by other in both dispatches.
TEST_F(EventDispatcherTest, RemovingByCallbackRemovesTheOldestRecordHoldingIt) {
  EventDispatchAction shared = Recorder("shared");
  EventDispatcher::AddEventListener("evt", shared, false);
  Listen("other");
  EventDispatcher::AddEventListener("evt", shared, true);

  EventDispatcher::RemoveEventListener("evt", shared);
  EventDispatcher::RemoveEventListener("evt", Recorder("shared"));  // an equal-looking but different callback

  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 2u);
  EventDispatcher::DispatchEvent("evt");
  EventDispatcher::DispatchEvent("evt");
  EXPECT_EQ(calls, (std::vector<std::string>{"shared", "other", "other"}));
}

// A reference is looked up only under the given event name, so a valid one with the wrong name
// removes nothing.
TEST_F(EventDispatcherTest, RemovalUnderAnotherEventNameLeavesTheRecord) {
  const std::string ref = Listen("A");
  EventDispatcher::RemoveEventListener("elsewhere", ref);
  EventDispatcher::RemoveEventListener("", ref);
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 1u);
}

// Listeners that change the registry of the event being dispatched.
struct MutationCase {
  // This text selects the branch in the mutating listener and also becomes the test's name.
  // Changing it in only one of the two places would leave a listener that mutates nothing.
  const char* name;
  std::vector<std::string> firstDispatch;
  std::vector<std::string> secondDispatch;
};

class DispatchWhileMutating : public EventDispatcherTest, public ::testing::WithParamInterface<MutationCase> {};

TEST_P(DispatchWhileMutating, FollowsTheSnapshotRule) {
  // Registered oldest to newest: A, B (the mutating listener), C. A dispatch calls C, B, A.
  const std::string refA = Listen("A");
  // Held as a std::string so that the comparisons below compare text and not pointers.
  const std::string kind = GetParam().name;
  // Declared before registration because the lambda captures it by reference; it is filled in by
  // the time a dispatch can run the lambda.
  std::string refB;
  refB = EventDispatcher::AddEventListener(
      "evt",
      [&, kind](const std::string&, const EventPayload&) {
        calls.push_back("B");
        if (kind == "removes an older listener not yet called") EventDispatcher::RemoveEventListener("evt", refA);
        if (kind == "removes itself") EventDispatcher::RemoveEventListener("evt", refB);
        if (kind == "adds a listener") Listen("D");
        // This drops the record of the listener that is running at that moment; the call must
        // still finish normally, and A, still pending, must not be called.
        if (kind == "clears every listener") EventDispatcher::RemoveAllEventListeners();
      },
      false);
  const std::string refC = Listen("C");

  EventDispatcher::DispatchEvent("evt");
  EXPECT_EQ(calls, GetParam().firstDispatch);
  calls.clear();
  EventDispatcher::DispatchEvent("evt");
  EXPECT_EQ(calls, GetParam().secondDispatch);
}

// When adding, D misses the first dispatch and leads the second as the newest. B adds another D
// during that second dispatch, which again is not called. After a self-removal A still runs,
// because the rest of the snapshot stays valid.
INSTANTIATE_TEST_SUITE_P(
    EventDispatcher, DispatchWhileMutating,
    ::testing::Values(MutationCase{"removes an older listener not yet called", {"C", "B"}, {"C", "B"}},
                      MutationCase{"removes itself", {"C", "B", "A"}, {"C", "A"}},
                      MutationCase{"adds a listener", {"C", "B", "A"}, {"D", "C", "B", "A"}},
                      MutationCase{"clears every listener", {"C", "B"}, {}}),
    [](const ::testing::TestParamInfo<MutationCase>& param) {
      std::string name = param.param.name;
      // GoogleTest allows only letters, digits and underscores in parameter names, so the spaces
      // are replaced.
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// The remover is newer and runs first, so the once-listener loses its call although it was
// registered when the dispatch began. The count of 1 is the remover itself.
TEST_F(EventDispatcherTest, NewerListenerRemovingAnOlderOnceListenerStopsItsCall) {
  const std::string refOnce = Listen("once", true);
  EventDispatcher::AddEventListener(
      "evt", [&](const std::string&, const EventPayload&) { EventDispatcher::RemoveEventListener("evt", refOnce); },
      false);

  EventDispatcher::DispatchEvent("evt");

  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 1u);
}

// The once record has to be removed before its callback runs. Otherwise the nested dispatch would
// find it again and recurse without end.
TEST_F(EventDispatcherTest, OnceListenerThatDispatchesItsOwnEventAgainRunsOnce) {
  int runs = 0;
  EventDispatcher::AddEventListener(
      "evt",
      [&](const std::string&, const EventPayload&) {
        ++runs;
        EventDispatcher::DispatchEvent("evt");
      },
      true);

  EventDispatcher::DispatchEvent("evt");

  EXPECT_EQ(runs, 1);
  EXPECT_EQ(EventDispatcher::EventListenerCountByType("evt"), 0u);
}

// The exception reaches the caller and ends the dispatch, so C has run and A has not. The throwing
// record is still used up, which lets the second dispatch get through to A.
TEST_F(EventDispatcherTest, ThrowingListenerSkipsTheOlderOnesOfThatDispatch) {
  Listen("A");
  EventDispatcher::AddEventListener(
      "evt", [](const std::string&, const EventPayload&) { throw std::runtime_error("listener failed"); }, true);
  Listen("C");

  EXPECT_THROW(EventDispatcher::DispatchEvent("evt"), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"C"}));

  calls.clear();
  EventDispatcher::DispatchEvent("evt");
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"})) << "the failed once-listener is gone";
}

}  // namespace
