/*
 * Checks the registry that maps context ids to contexts and hands them to components still waiting
 * for one. The tests use managers of their own, apart from the one that looks at the
 * application-wide object, so registrations don't leak between them. A refresh asks the installed
 * finder for components and fills those that have no context and whose target id is registered.
 */
#include "framework/binding/context_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps its target id and context public, so a test can preset a context and see afterwards
// whether a refresh replaced it.
class FakeContextComponent : public IContextComponent {
 public:
  explicit FakeContextComponent(std::string target) : targetId(std::move(target)) {}
  std::string GetTargetContextId() const override { return targetId; }
  bool HasContext() const override { return context != nullptr; }
  void AssignContext(std::shared_ptr<Context> assigned) override { context = std::move(assigned); }

  std::string targetId;
  std::shared_ptr<Context> context;
};

TEST(ContextManager, TheApplicationRegistryIsOneObject) { EXPECT_EQ(&ContextManager::Inst(), &ContextManager::Inst()); }

// The return value is the sole sign of a refusal: a duplicate id or a null context gives false,
// and the first registration is left in place.
TEST(ContextManager, ASecondContextWithTheSameIdIsRefusedAndTheFirstStays) {
  ContextManager manager;
  auto first = std::make_shared<Context>("gamedata");
  auto second = std::make_shared<Context>("gamedata");
  EXPECT_TRUE(manager.RegisterContext(first));
  EXPECT_FALSE(manager.RegisterContext(second));
  EXPECT_EQ(manager.Item("gamedata"), first);
  EXPECT_FALSE(manager.RegisterContext(nullptr));
}

TEST(ContextManager, UnknownIdsGiveNothing) {
  ContextManager manager;
  EXPECT_EQ(manager["missing"], nullptr);
  // The result tells whether something was removed, so a second removal of "a" also gives false.
  EXPECT_FALSE(manager.DeregisterContext("missing"));
  manager.RegisterContext(std::make_shared<Context>("a"));
  EXPECT_TRUE(manager.DeregisterContext("a"));
  EXPECT_EQ(manager["a"], nullptr);
  EXPECT_FALSE(manager.DeregisterContext("a"));
}

TEST(ContextManager, RefreshFillsOnlyMissingContextsThatAreRegistered) {
  ContextManager manager;
  auto gamedata = std::make_shared<Context>("gamedata");
  auto other = std::make_shared<Context>("other");
  manager.RegisterContext(gamedata);
  FakeContextComponent waiting("gamedata");
  FakeContextComponent unknown("later");
  FakeContextComponent alreadySet("gamedata");
  alreadySet.context = other;
  // The list covers each case: waiting gets its context, unknown names an id not yet registered,
  // alreadySet must keep a context that differs from its target, and the null entry must be
  // skipped.
  manager.SetContextComponentFinder([&] {
    return std::vector<IContextComponent*>{&waiting, &unknown, &alreadySet, nullptr};
  });

  manager.RefreshContextComponents();
  EXPECT_EQ(waiting.context, gamedata);
  EXPECT_EQ(unknown.context, nullptr);
  EXPECT_EQ(alreadySet.context, other);

  // A component whose context is registered later finds it at the next refresh.
  auto later = std::make_shared<Context>("later");
  manager.RegisterContext(later);
  manager.RefreshContextComponents();
  EXPECT_EQ(unknown.context, later);
}

// Without a finder there are no components to visit, and the call must return quietly.
TEST(ContextManager, RefreshWithoutAFinderDoesNothing) {
  ContextManager manager;
  manager.RegisterContext(std::make_shared<Context>("gamedata"));
  EXPECT_NO_THROW(manager.RefreshContextComponents());
}

}  // namespace
