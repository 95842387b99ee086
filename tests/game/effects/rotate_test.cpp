/*
 * Spins an object built from JSON and compares its z angle with speed times game time: 90 degrees
 * a second for one second gives 90, and a further second at time scale zero adds nothing.
 */
#include "game/effects/rotate.h"

#include <nlohmann/json.hpp>

#include "effects_fixture.h"
#include "platform/scene/scene_object.h"

namespace {

class RotateTest : public EffectsFixture {};

TEST_F(RotateTest, TurnsAboutItsForwardAxisByGameTime) {
  nlohmann::json description = {{"name", "spinner"},
                                {"components", nlohmann::json::array({{{"type", "Rotate"}, {"RotationSpeed", 90}}})}};
  platform::SceneObject* spinner = engine.templates.InstantiateJson(Scene(), description, nullptr);
  ASSERT_NE(spinner, nullptr);
  RunFor(1.0);
  EXPECT_NEAR(spinner->LocalRotation().ZDegrees(), 90.0f, 0.05f);

  engine.clock.SetTimeScale(0.0f);
  RunFor(1.0);
  EXPECT_NEAR(spinner->LocalRotation().ZDegrees(), 90.0f, 0.05f) << "a paused game stops the spin";
}

}  // namespace
