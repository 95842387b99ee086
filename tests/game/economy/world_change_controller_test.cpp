/*
 * Constructs a controller, switches the active world and samples the main camera's x before,
 * midway and after the glide. No controller method is called: the switch itself sets off both the
 * context's new value and the glide, which then advances with the stepped frames.
 */
#include "game/economy/world_change_controller.h"

#include <gtest/gtest.h>

#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world_fixture.h"

namespace {

class WorldChangeTest : public world_testing::WorldFixture {};

TEST_F(WorldChangeTest, TheCameraGlidesAcrossToTheShownWorldOverOneSecond) {
  StartWorlds();
  cameras->UpdateSizeAndPositionInstant();
  GameDataContext shown;
  WorldChangeController change(shown, *cameras);
  const float fromX = mainCamera->Object().Position().x;
  World::SetActiveWorld(WorldType::Second);
  EXPECT_FALSE(shown.GetValue<bool>(std::string(GameDataKeys::UI_WORLD_MAIN))) << "the context shows the second world";
  StepFor(0.5, 0.05);
  const float midX = mainCamera->Object().Position().x;
  // 0.5 s and 0.6 s make 1.1 s, just past the one-second glide, so toX is the resting place.
  StepFor(0.6, 0.05);
  const float toX = mainCamera->Object().Position().x;
  ASSERT_NE(toX, fromX) << "the second world lies elsewhere";
  EXPECT_GT(std::abs(midX - fromX), 0.0f);
  EXPECT_GT(std::abs(toX - midX), 0.0f) << "half way after half a second, not there at once";
  // Instant framing moves nothing if the glide ended in the right spot.
  cameras->UpdateSizeAndPositionInstant();
  EXPECT_FLOAT_EQ(mainCamera->Object().Position().x, toX) << "ends where the second world is framed";
}

}  // namespace
