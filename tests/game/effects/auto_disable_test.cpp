/*
 * Builds objects with an AutoDisable component from JSON and steps frames to see when each one
 * hides or is destroyed. Time reaches the component only through RunFor, so the checks stand a
 * little before and a little after the life time, not exactly on it.
 */
#include "game/effects/auto_disable.h"

#include <nlohmann/json.hpp>

#include "effects_fixture.h"
#include "platform/scene/scene_object.h"

namespace {

class AutoDisableTest : public EffectsFixture {
 protected:
  // An effect built from its template form, the way pooled copies are.
  platform::SceneObject& Effect(const nlohmann::json& autoDisable) {
    nlohmann::json description = {{"name", "fx"}, {"components", nlohmann::json::array({autoDisable})}};
    platform::SceneObject* object = engine.templates.InstantiateJson(Scene(), description, nullptr);
    // The fatal ASSERT macros need a function returning void, so a failed build can only be
    // recorded here.
    EXPECT_NE(object, nullptr);
    return *object;
  }
};

struct ClockCase {
  const char* name;
  bool ignoreTimeScale;
  float timeScale;
  bool hiddenAfterLifeTime;
};

TEST_F(AutoDisableTest, HidesAfterItsLifeTimeOnTheClockItCounts) {
  const ClockCase cases[] = {
      {"game time", false, 1.0f, true},
      {"game time at half speed", false, 0.5f, false},
      {"game time while paused", false, 0.0f, false},
      {"real time while paused", true, 0.0f, true},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, as the engine's clock is shared by the loop. At half speed 0.55 s of
    // real time is 0.275 s of game time, short of the 0.5 s life.
    engine.clock.SetTimeScale(c.timeScale);
    platform::SceneObject& fx = Effect({{"type", "AutoDisable"}, {"lifeTime", 0.5}, {"ignoreTimeScale", c.ignoreTimeScale}});
    RunFor(0.45);
    EXPECT_TRUE(fx.ActiveSelf()) << "before its life is over";
    RunFor(0.1);
    EXPECT_EQ(!fx.ActiveSelf(), c.hiddenAfterLifeTime);
    Scene().Destroy(&fx);
  }
}

TEST_F(AutoDisableTest, ReEnablingShowsItForItsWholeLifeTimeAgain) {
  platform::SceneObject& fx = Effect({{"type", "AutoDisable"}, {"lifeTime", 1.0}});
  RunFor(0.7);
  fx.SetActive(false);
  fx.SetActive(true);
  // 0.7 s and 0.9 s add up to 1.6 s, past the life of 1.0 s, so the object is still shown only if
  // enabling set the counter back to zero.
  RunFor(0.9);
  EXPECT_TRUE(fx.ActiveSelf());
  EXPECT_NEAR(fx.GetComponent<AutoDisable>()->timeCounter, 0.9f, 1e-3f);
  RunFor(0.15);
  EXPECT_FALSE(fx.ActiveSelf());

  // A pooled copy is hidden by the effect itself and shown again by the pool.
  fx.SetActive(true);
  RunFor(0.9);
  EXPECT_TRUE(fx.ActiveSelf());
  RunFor(0.15);
  EXPECT_FALSE(fx.ActiveSelf());
}

TEST_F(AutoDisableTest, DestroyOptionDestroysTheObjectInsteadOfHidingIt) {
  // References by handle, because the second object is gone after the run and a plain C++
  // reference to it would dangle.
  platform::ObjectRef kept = Effect({{"type", "AutoDisable"}, {"lifeTime", 0.2}}).Ref();
  platform::ObjectRef doomed = Effect({{"type", "AutoDisable"}, {"lifeTime", 0.2}, {"destroy", true}}).Ref();
  RunFor(0.25);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->ActiveSelf());
  EXPECT_FALSE(doomed);
}

}  // namespace
