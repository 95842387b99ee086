/*
 * Puts three known entities into two worlds and checks, value by value, the JSON that
 * WorldDump::DescribeWorlds makes of them. SetUp starts both worlds and moves the clock to 20,
 * which fixes the payout time the dump must show. The test then places its entities, describes
 * both worlds in one call and walks the result from the active world down to cells and entities.
 */
#include "game/worlds/world_dump.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using world_testing::WorldFixture;

class WorldDumpTest : public WorldFixture {
 protected:
  void SetUp() override {
    StartWorlds();
    Step(20.0);
  }
};

TEST_F(WorldDumpTest, EachWorldListsItsCellsAndItsOwnEntitiesInTheManagersOrder) {
  GameEntity& house = PlaceBuilding("residential_0", 1, 0);
  house.partyHouse().HavingFun = true;
  GameEntity& box = builder->CreateEntity(Crate("mystery_box_spawn"), Building("residential_1"), false);
  Grid().LerpEntityToPosition(box, 0, 1, false, nullptr, platform::Ease::Linear, 1.0f);
  PlaceBuilding("sunset_residential_0", 0, 0, WorldType::Second);

  const std::vector<const World*> both{&First(), &Second()};
  const nlohmann::json dump = WorldDump::DescribeWorlds(both);
  EXPECT_EQ(dump["activeWorld"], "First");
  ASSERT_EQ(dump["worlds"].size(), 2u);
  const nlohmann::json& first = dump["worlds"][0];
  EXPECT_EQ(first["type"], "First");
  EXPECT_EQ(first["isActive"], true);
  EXPECT_EQ(first["grid"]["size"], (nlohmann::json{{"x", 6}, {"y", 8}}));
  ASSERT_EQ(first["grid"]["cells"].size(), 48u);
  // Cells are listed row by row with x running fastest, so on a grid 6 wide the index is y * 6 +
  // x: 6 is (0, 1) and 47 is the last cell, (5, 7).
  EXPECT_EQ(first["grid"]["cells"][6],
            (nlohmann::json{{"x", 0}, {"y", 1}, {"unlocked", true}, {"tempLocked", true}, {"padlock", false}}));
  EXPECT_EQ(first["grid"]["cells"][47]["unlocked"], false);

  ASSERT_EQ(first["entities"].size(), 2u);
  // The house was placed with the clock at 20 and first pays out 5 seconds later, hence 25.
  EXPECT_EQ(first["entities"][0], (nlohmann::json{{"id", 0},
                                                  {"kind", "building"},
                                                  {"buildingId", "residential_0"},
                                                  {"crateId", ""},
                                                  {"type", "Residential"},
                                                  {"level", 0},
                                                  {"x", 1},
                                                  {"y", 0},
                                                  {"nextPayoutTime", 25.0},
                                                  {"party", true},
                                                  {"frozen", "None"}}));
  const nlohmann::json& mystery = first["entities"][1];
  EXPECT_EQ(mystery["kind"], "mysteryBox");
  EXPECT_EQ(mystery["crateId"], "mystery_box_spawn");
  EXPECT_EQ(mystery["buildingId"], "residential_1");
  EXPECT_EQ(mystery["level"], 1);
  // A closed box has no payout to wait for, so the field is null and not 0.
  EXPECT_TRUE(mystery["nextPayoutTime"].is_null());

  const nlohmann::json& second = dump["worlds"][1];
  EXPECT_EQ(second["isActive"], false);
  ASSERT_EQ(second["entities"].size(), 1u);
  EXPECT_EQ(second["entities"][0]["buildingId"], "sunset_residential_0");
  // Ids come from the one manager both worlds share: the house took 0 and the box 1, which leaves
  // 2.
  EXPECT_EQ(second["entities"][0]["id"], 2);
}

}  // namespace
