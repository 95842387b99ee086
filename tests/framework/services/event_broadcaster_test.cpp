/*
 * Covers registering, firing and removing keyed listeners, both on an EventBroadcaster and through
 * the free functions that work on an IListenable. Callbacks append to a shared list of strings, so
 * one comparison checks who was called, with what data and in what order. Removal needs the same
 * callback that was registered, which is why several tests keep it in a variable.
 */
#include "framework/services/event_broadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/services/i_listenable.h"

namespace {

using Broadcaster = EventBroadcaster<std::string, int>;

// Callbacks from Recorder hold a pointer to this object, so it must stay in place and alive while
// they can fire. A call logs name, key and data, for example first:gold=5.
struct Calls {
  std::vector<std::string> seen;
  Broadcaster::Callback Recorder(const std::string& name) {
    return [this, name](const std::string& key, const int& data) {
      seen.push_back(name + ":" + key + "=" + std::to_string(data));
    };
  }
};

TEST(EventBroadcaster, FiresOnlyTheKeysListenersInRegistrationOrder) {
  Broadcaster broadcaster;
  Calls calls;
  broadcaster.AddListener("gold", calls.Recorder("first"));
  broadcaster.AddListener("gems", calls.Recorder("other"));
  broadcaster.AddListener("gold", calls.Recorder("second"));

  broadcaster.FireListeners("gold", 5);
  broadcaster.FireListeners("nobody", 1);

  EXPECT_EQ(calls.seen, (std::vector<std::string>{"first:gold=5", "second:gold=5"}));
}

// Adding the same callback twice under one key leaves one registration, and an empty callback is
// ignored. One removal is therefore enough: the count stays at 1 after the second firing.
TEST(EventBroadcaster, SameCallbackIsRegisteredOncePerKey) {
  Broadcaster broadcaster;
  Calls calls;
  Broadcaster::Callback callback = calls.Recorder("cb");
  broadcaster.AddListener("gold", callback);
  broadcaster.AddListener("gold", callback);
  broadcaster.AddListener("gold", Broadcaster::Callback());

  broadcaster.FireListeners("gold", 1);
  EXPECT_EQ(calls.seen.size(), 1u);

  broadcaster.RemoveListener("gold", callback);
  broadcaster.FireListeners("gold", 2);
  EXPECT_EQ(calls.seen.size(), 1u);
}

TEST(EventBroadcaster, ResetForgetsEveryKey) {
  Broadcaster broadcaster;
  Calls calls;
  broadcaster.AddListener("a", calls.Recorder("a"));
  broadcaster.AddListener("b", calls.Recorder("b"));
  broadcaster.ResetListeners();
  broadcaster.FireListeners("a", 1);
  broadcaster.FireListeners("b", 1);
  EXPECT_TRUE(calls.seen.empty());
}

// A listener removed before its turn is skipped, while one added during a firing waits for the
// next. In the second firing the mutator adds the same callback again, which is a duplicate, so
// added still runs once.
TEST(EventBroadcaster, ListenersChangingTheListDuringAFiringFollowTheSnapshotRule) {
  Broadcaster broadcaster;
  Calls calls;
  Broadcaster::Callback later = calls.Recorder("later");
  Broadcaster::Callback added = calls.Recorder("added");
  broadcaster.AddListener("k", [&](const std::string&, const int&) {
    calls.seen.push_back("mutator");
    broadcaster.RemoveListener("k", later);
    broadcaster.AddListener("k", added);
  });
  broadcaster.AddListener("k", later);

  broadcaster.FireListeners("k", 0);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"mutator"}));

  calls.seen.clear();
  broadcaster.FireListeners("k", 0);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"mutator", "added:k=0"}));
}

class Listenable : public IListenable<std::string, int> {
 public:
  // Inside this class the method name hides the alias of the same name, so the type is spelled out
  // in full.
  EventBroadcaster<std::string, int>& Broadcaster() override { return broadcaster; }

 private:
  EventBroadcaster<std::string, int> broadcaster;
};

TEST(ListenableExtensions, ForwardToTheOwnedBroadcaster) {
  Listenable target;
  Calls calls;
  Broadcaster::Callback callback = calls.Recorder("cb");
  AddListener(target, "k", callback);
  FireListeners(target, "k", 7);
  RemoveListener(target, "k", callback);
  FireListeners(target, "k", 8);
  // The callback is registered again so that ResetListeners has something to drop. Only the value
  // 7 arrives: 8 follows the removal and 9 follows the reset.
  AddListener(target, "k", callback);
  ResetListeners(target);
  FireListeners(target, "k", 9);
  EXPECT_EQ(calls.seen, (std::vector<std::string>{"cb:k=7"}));
}

}  // namespace
