/*
 * Checks the order in which a collection runs its systems in two separate passes, one to
 * initialize and one to execute. Small systems append their name and step to a shared trace, and
 * each test compares the whole trace. The collection is given pointers to locals, which are
 * declared before it and so outlive it.
 */
#include "platform/ecs/systems.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using Trace = std::vector<std::string>;

class InitOnly : public IInitializeSystem {
 public:
  // The trace is held by reference so that several systems write into one list; it must outlive
  // them.
  InitOnly(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  void Initialize() override { trace_.push_back(name_ + ".init"); }

 private:
  Trace& trace_;
  std::string name_;
};

class ExecOnly : public IExecuteSystem {
 public:
  ExecOnly(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  void Execute() override { trace_.push_back(name_ + ".exec"); }

 private:
  Trace& trace_;
  std::string name_;
};

// Has both steps, so one added object must be entered in both passes.
class Both : public IInitializeSystem, public IExecuteSystem {
 public:
  Both(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  void Initialize() override { trace_.push_back(name_ + ".init"); }
  void Execute() override { trace_.push_back(name_ + ".exec"); }

 private:
  Trace& trace_;
  std::string name_;
};

TEST(Systems, RunsEachStepInTheOrderOfAdding) {
  Trace trace;
  Both a(trace, "a");
  InitOnly b(trace, "b");
  ExecOnly c(trace, "c");
  Both d(trace, "d");
  Systems systems;
  systems.Add(&a).Add(&b).Add(&c).Add(&d);

  systems.Initialize();
  systems.Execute();

  // Each pass keeps the order of adding and skips systems without that step: c is absent from the
  // first and b from the second, which leaves three in each.
  EXPECT_EQ(trace, (Trace{"a.init", "b.init", "d.init", "a.exec", "c.exec", "d.exec"}));
  EXPECT_EQ(systems.InitializeSystemCount(), 3u);
  EXPECT_EQ(systems.ExecuteSystemCount(), 3u);
}

TEST(Systems, FindsTheOtherStepWhenAddedThroughOneInterface) {
  Trace trace;
  Both both(trace, "both");
  Systems systems;
  // The cast hides the initialize step from the static type, so the collection has to discover it
  // from the object itself.
  systems.Add(static_cast<IExecuteSystem*>(&both));

  systems.Initialize();
  systems.Execute();

  EXPECT_EQ(trace, (Trace{"both.init", "both.exec"}));
}

TEST(Systems, AddingNullAddsNothing) {
  Systems systems;
  InitOnly* missing = nullptr;
  // Both a null of a known system type and a bare nullptr are accepted, and the call still returns
  // the collection for chaining.
  systems.Add(missing).Add(nullptr);
  EXPECT_EQ(systems.InitializeSystemCount(), 0u);
  EXPECT_EQ(systems.ExecuteSystemCount(), 0u);
}

TEST(Systems, NestedCollectionRunsItsSystemsInPlace) {
  Trace trace;
  Both first(trace, "first");
  Both innerA(trace, "innerA");
  ExecOnly innerB(trace, "innerB");
  InitOnly last(trace, "last");
  Systems inner;
  inner.Add(&innerA).Add(&innerB);
  Systems outer;
  outer.Add(&first).Add(&inner).Add(&last);

  outer.Initialize();
  outer.Execute();

  // The inner systems run where the inner collection was added, between first and last, in both
  // passes. innerB has no initialize step and last has no execute step, so each shows up once.
  EXPECT_EQ(trace, (Trace{"first.init", "innerA.init", "last.init", "first.exec", "innerA.exec", "innerB.exec"}));
}

}  // namespace
}  // namespace platform
