/*
 * Pins down equality, text form and hashing of the small coordinate types, and the numeric values
 * of the enumerations.
 */
#include <unordered_set>

#include <gtest/gtest.h>

#include "game/grid/building_type.h"
#include "game/grid/dovra_int_vector2.h"
#include "game/grid/dovra_vector2.h"
#include "game/grid/world_type.h"

namespace {

// The unequal pairs cover swapped members, a different y alone and a different x alone.
TEST(DovraIntVector2, EqualWhenBothMembersAreEqual) {
  EXPECT_EQ(DovraIntVector2(3, 4), DovraIntVector2(3, 4));
  EXPECT_NE(DovraIntVector2(3, 4), DovraIntVector2(4, 3));
  EXPECT_NE(DovraIntVector2(3, 4), DovraIntVector2(3, 5));
  EXPECT_TRUE(DovraIntVector2(3, 4) != DovraIntVector2(2, 4));
}

TEST(DovraIntVector2, TextFormNamesTheTypeAndBothMembers) {
  EXPECT_EQ(DovraIntVector2(3, 4).ToString(), "[DovraIntVector2] x 3, y 4");
  EXPECT_EQ(DovraIntVector2(-1, 0).ToString(), "[DovraIntVector2] x -1, y 0");
}

// Five entries go in and {3, 4} is there twice, so four remain. This needs equal values to hash
// alike.
TEST(DovraIntVector2, HashSeparatesSwappedAndNegativeCoordinates) {
  std::unordered_set<DovraIntVector2> cells{{3, 4}, {4, 3}, {-1, 0}, {0, -1}, {3, 4}};
  EXPECT_EQ(cells.size(), 4u);
  EXPECT_TRUE(cells.contains({0, -1}));
}

TEST(DovraVector2, EqualWhenBothMembersAreEqual) {
  EXPECT_EQ((DovraVector2{1.5f, -2}), (DovraVector2{1.5f, -2}));
  EXPECT_NE((DovraVector2{1.5f, -2}), (DovraVector2{-2, 1.5f}));
}

// These numbers are written into configuration and save records.
TEST(StoredEnumerations, KeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(WorldType::First), 0);
  EXPECT_EQ(static_cast<int>(WorldType::Second), 1);
  // NumOfWorlds is a count, so it must stay one above the last world.
  EXPECT_EQ(static_cast<int>(WorldType::NumOfWorlds), 2);
  const BuildingType families[] = {BuildingType::None, BuildingType::Residential, BuildingType::Commercial,
                                   BuildingType::Service, BuildingType::Park, BuildingType::Monument,
                                   BuildingType::Office};
  // The position in the array is the expected number, so a new family goes at the end and the
  // bound 7 grows with it.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<int>(families[i]), i);
  EXPECT_EQ(static_cast<int>(CrateType::Normal), 0);
  EXPECT_EQ(static_cast<int>(CrateType::MysteryBox), 1);
}

}  // namespace
