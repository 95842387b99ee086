/*
 * Checks when crates shake, by stepping the clock in half seconds, running the shake controller
 * after each step and counting the "Shake" triggers on the views.
 */
#include "game/worlds/shake_controller.h"

#include <gtest/gtest.h>

#include "platform/scene/animator.h"
#include "world_fixture.h"

namespace {

using world_testing::WorldFixture;

class ShakeControllerTest : public WorldFixture {
 protected:
  void SetUp() override {
    StartWorlds();
    Step(100.0);
  }
  GameEntity& PlacedCrate(int x) {
    GameEntity& e = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
    Grid().PositionEntity(e, x, 0, false, nullptr);
    return e;
  }
  static int Shakes(const GameEntity& e) { return e.view().view->GetComponent<platform::Animator>()->TriggerCount("Shake"); }
};

TEST_F(ShakeControllerTest, ACrateShakesOneWaitAfterItWasMadeAndThenEveryWait) {
  GameEntity& crate = PlacedCrate(0);
  GameEntity& mute = PlacedCrate(1);
  // Removes the entity's component but not the view's Animator, so Shakes can still read a count,
  // which must stay 0.
  mute.RemoveAnimator();
  ShakeController shaker(*worldManager);
  std::vector<double> shakeTimes;
  for (int frame = 0; frame < 24; ++frame) {  // 100.5 … 112.0
    Step(0.5);
    const int before = Shakes(crate);
    shaker.Execute();
    if (Shakes(crate) > before) shakeTimes.push_back(Now());
  }
  // Made at 100 with a wait of 5, the crate shakes at 105 and 110; 115 lies past the last frame.
  EXPECT_EQ(shakeTimes, (std::vector<double>{105.0, 110.0}));
  EXPECT_EQ(Shakes(mute), 0);
  // Without the component the due time is not moved on, even at 112.
  EXPECT_DOUBLE_EQ(mute.shake().nextShakeTime, 105.0);
}

}  // namespace
