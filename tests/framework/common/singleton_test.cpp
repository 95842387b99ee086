/*
 * Exercises a lookup that hands out one component of a type per engine run. The first Inst() call
 * takes a component already in the scene or makes one under a shared root object, and later calls
 * return the same pointer until the object is destroyed; from then on they return null. The state
 * behind this belongs to the type and not to a scene, so the last test starts three engines in
 * turn to show that a new run begins afresh.
 */
#include "framework/common/singleton.h"

#include "engine_fixture.h"
#include "platform/core/log.h"

namespace {

// Each test uses a manager type of its own, so none sees the class-wide state another left.
template <int N>
class Manager : public Singleton<Manager<N>> {
 public:
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

// A manager whose Awake reaches for its own instance, as managers wiring themselves up do.
class SelfReferencingManager : public Singleton<SelfReferencingManager> {
 public:
  // Awake runs inside the outer Inst() call, so this is set before that call returns. A lookup
  // that recorded the instance after Awake would leave it null here or make a second one.
  SelfReferencingManager* seenInAwake = nullptr;
  void Awake() override { seenInAwake = Inst(); }
};

class TornDownManager : public Singleton<TornDownManager> {
 public:
  // Static because the count is read after the object that raised it has been destroyed.
  static inline int teardowns = 0;
  void OnSingletonDestroy() override { ++teardowns; }
};

using SingletonTest = EngineFixture;

TEST_F(SingletonTest, FirstUseMakesOneInstanceUnderSingletonRootThatSurvivesSceneChanges) {
  Manager<1>* made = Manager<1>::Inst();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->awakeCount, 1);
  EXPECT_EQ(Manager<1>::Inst(), made);

  platform::SceneObject& holder = made->Object();
  EXPECT_EQ(holder.Name(), "(singleton) (anonymous namespace)::Manager<1>");
  ASSERT_NE(holder.Parent(), nullptr);
  EXPECT_EQ(holder.Parent()->Name(), "SingletonRoot");
  EXPECT_EQ(Scene().FindObjectsOfType<Manager<1>>().size(), 1u);

  Scene().Clear();
  EXPECT_EQ(Manager<1>::Inst(), made);
}

TEST_F(SingletonTest, AnInstanceAlreadyInTheSceneIsUsed) {
  Manager<2>& placed = Scene().CreateObject("input").AddComponent<Manager<2>>();
  EXPECT_EQ(Manager<2>::Inst(), &placed);
  EXPECT_EQ(Scene().FindObjectsOfType<Manager<2>>().size(), 1u);
  // The root is made all the same.
  EXPECT_NE(Scene().Find("SingletonRoot"), nullptr);
}

TEST_F(SingletonTest, WithSeveralInTheSceneTheFirstIsUsedAndNoneIsAdded) {
  platform::LogCapture log;
  Manager<3>& first = Scene().CreateObject("a").AddComponent<Manager<3>>();
  Scene().CreateObject("b").AddComponent<Manager<3>>();
  EXPECT_EQ(Manager<3>::Inst(), &first);
  EXPECT_EQ(Manager<3>::Inst(), &first);
  EXPECT_EQ(Scene().FindObjectsOfType<Manager<3>>().size(), 2u);
  // Inst() ran twice above but the message is counted once, so the second call must not report the
  // duplicates again.
  EXPECT_EQ(log.Count("Singleton: 2 objects"), 1u);
}

TEST_F(SingletonTest, SingletonsShareOneRoot) {
  Manager<4>* a = Manager<4>::Inst();
  Manager<5>* b = Manager<5>::Inst();
  EXPECT_EQ(a->Object().Parent(), b->Object().Parent());
  int roots = 0;
  Scene().ForEachObject([&](platform::SceneObject& o) { roots += o.Name() == "SingletonRoot"; });
  EXPECT_EQ(roots, 1);
}

TEST_F(SingletonTest, AwakeCallingInstGetsTheInstanceBeingMade) {
  SelfReferencingManager* made = SelfReferencingManager::Inst();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->seenInAwake, made);
  EXPECT_EQ(Scene().FindObjectsOfType<SelfReferencingManager>().size(), 1u);
}

TEST_F(SingletonTest, OnceDestroyedInstGivesNullAndMakesNoOther) {
  // A static count outlives a test run, so it is cleared in case the test is repeated in one
  // process.
  TornDownManager::teardowns = 0;
  TornDownManager* made = TornDownManager::Inst();
  Scene().Destroy(&made->Object());
  EXPECT_EQ(TornDownManager::teardowns, 1);
  EXPECT_EQ(TornDownManager::Inst(), nullptr);
  EXPECT_TRUE(Scene().FindObjectsOfType<TornDownManager>(true).empty());
}

// Tools and tests run one engine after another in a process; each is a run of its own.
TEST(SingletonRuns, ANewEngineAfterTheLastOneWentMakesTheSingletonAgain) {
  class Game : public Singleton<Game> {};
  auto run = [](bool destroyEarly) {
    platform::Engine engine{platform::EngineConfig{}, nullptr};
    // Declared after the engine, so it ends before the engine is destroyed.
    platform::Engine::Scope scope{engine};
    Game* game = Game::Inst();
    EXPECT_NE(game, nullptr);
    if (destroyEarly) {
      engine.GetScene().Destroy(&game->Object());
      EXPECT_EQ(Game::Inst(), nullptr);
    }
  };
  // The first run ends with its instance destroyed and the second must not inherit that null. The
  // third follows a run whose instance was still in use when the engine went, so a kept stale
  // pointer would be caught as well.
  run(true);
  run(false);
  run(false);
}

}  // namespace
