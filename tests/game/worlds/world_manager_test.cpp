/*
 * Exercises the manager that keeps one list of entities for both worlds: handing out ids,
 * filtering the list, writing it to the player's record and restoring saved buildings. An entity
 * made by the builder enters the list through AddEntity, a grid's PositionEntity or
 * RestorePlayerBuilding. Both worlds draw on one table of ids and new entities take the lowest
 * free one, so the order of additions decides the numbers expected here. The restore tests also
 * read the log, since a refused or repaired entry is reported there.
 */
#include "game/worlds/world_manager.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

namespace {

using world_testing::WorldFixture;

class WorldManagerTest : public WorldFixture {
 protected:
  void SetUp() override { StartWorlds(); }

  GameEntity& NewBuilding(std::string_view id = "residential_0") { return builder->CreateEntity(Building(id)); }
  GameEntity& NewCrate(WorldType world = WorldType::First) {
    GameEntity& e = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
    // The crate is made from a first-world building whatever the argument, so its world is set
    // explicitly afterwards.
    e.ReplaceWorld(world);
    return e;
  }

  // Builds an entry as a saved game would hold it. An id missing from the catalogue has no record
  // to copy from, so type Office and level 5 are filled in, which suits office_5, the missing id
  // of the restore cases.
  PlayerBuilding Saved(std::string_view buildingId, int x, int y, int id, WorldType world = WorldType::First) {
    PlayerBuilding saved;
    const BuildingVO* record = provider->GetBuildingById(buildingId);
    saved.SetBuildingId(std::string(buildingId));
    saved.SetType(record != nullptr ? record->buildingType : BuildingType::Office);
    saved.SetLevel(record != nullptr ? record->level : 5);
    saved.SetWorldType(world);
    saved.SetGridPosition({x, y});
    saved.SetEntityId(id);
    return saved;
  }
};

TEST_F(WorldManagerTest, NewEntitiesTakeTheLowestFreeIdAndRemovingOneFreesIt) {
  GameEntity& a = NewBuilding();
  GameEntity& b = NewBuilding();
  GameEntity& c = NewBuilding();
  worldManager->AddEntity(a, false);
  worldManager->AddEntity(b, false);
  worldManager->AddEntity(c, false);
  EXPECT_EQ(a.view().entityId, 0);
  EXPECT_EQ(b.view().entityId, 1);
  EXPECT_EQ(c.view().entityId, 2);

  worldManager->RemoveEntity(b, false);
  EXPECT_FALSE(worldManager->IsIdInUse(1));
  GameEntity& d = NewBuilding();
  worldManager->AddEntity(d, false);
  // The gap left by b is filled before the table grows: d gets 1, not 3.
  EXPECT_EQ(d.view().entityId, 1);

  worldManager->AddEntity(d, false);  // twice: one copy, one id
  EXPECT_EQ(worldManager->Count(), 3u);
  EXPECT_EQ(d.view().entityId, 1);
  EXPECT_EQ(worldManager->GetAvailableId(), 3);
}

TEST_F(WorldManagerTest, ARestoredIdIsKeptAndTheNextNewEntityGetsTheLowestUnusedOne) {
  GameEntity& restored = NewBuilding();
  // A restored entity needs both steps before AddEntity: the lock reserves 5 in the table, and the
  // view carries it so that AddEntity keeps it instead of choosing a new id.
  worldManager->LockId(5);
  restored.view().entityId = 5;
  worldManager->AddEntity(restored, false);
  GameEntity& fresh = NewBuilding();
  worldManager->AddEntity(fresh, false);
  EXPECT_EQ(restored.view().entityId, 5);
  // The search starts from the bottom of the table, so the next id is 0 and not 6.
  EXPECT_EQ(fresh.view().entityId, 0);
}

TEST_F(WorldManagerTest, RunningOutOfIdsRaisesTheFixedMessageAndOutOfRangeIdsAreIgnored) {
  for (int id = 0; id < WorldManager::EntityIdCount; ++id) worldManager->LockId(id);
  // Caught by hand because the message itself is compared, not just the exception's type.
  try {
    (void)worldManager->GetAvailableId();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not Available Entity Id!");
  }
  platform::LogCapture log;
  // The table covers 0 to 999, so 1000 is the first id beyond it. Such ids are logged and
  // otherwise ignored, and asking about one answers that it is not in use.
  worldManager->LockId(1000);
  worldManager->LockId(-1);
  worldManager->UnLockId(5000);
  EXPECT_FALSE(worldManager->IsIdInUse(1000));
  EXPECT_TRUE(log.Contains("entity id 1000 is outside the id table"));
}

TEST_F(WorldManagerTest, SavingTheCityStoresEachBuildingOnceUnderItsWorld) {
  OpenSaveGate();
  // The upgraded initial record shares its legacy list with the first world's list.
  ASSERT_EQ(Record().PlayerBuildings(), Record().WorldData(WorldType::First).Buildings());
  GameEntity& house = PlaceBuilding("residential_0", 0, 0);
  GameEntity& crate = NewCrate();
  Grid().PositionEntity(crate, 1, 0, false, nullptr);
  GameEntity& sunset = PlaceBuilding("sunset_residential_0", 1, 0, WorldType::Second);
  Step(1.0);
  worldManager->PersistMapChanges();

  const nlohmann::json stored = StoredPlayerJson();
  ASSERT_EQ(stored["NewWorldData"][0]["Buildings"].size(), 2u);
  // Two and not four: the legacy list and the first world's list are the same object, so each
  // building must be written to it only once.
  EXPECT_EQ(stored["playerBuildings"].size(), 2u);
  ASSERT_EQ(stored["NewWorldData"][1]["Buildings"].size(), 1u);
  const nlohmann::json& first = stored["NewWorldData"][0]["Buildings"][0];
  EXPECT_EQ(first["BuildingId"], "residential_0");
  EXPECT_EQ(first["EntityId"], house.view().entityId);
  // A new house has 5 seconds to its payout; Step(1.0) used one of them before the save.
  EXPECT_FLOAT_EQ(first["CurrGenSpawnTimeRemaining"].get<float>(), 4.0f);
  EXPECT_EQ(stored["NewWorldData"][0]["Buildings"][1]["IsCrate"], true);
  EXPECT_EQ(stored["NewWorldData"][0]["Buildings"][1]["CrateId"], "crate_normal_residential");
  EXPECT_EQ(stored["NewWorldData"][1]["Buildings"][0]["EntityId"], sunset.view().entityId);

  // Removing without persistence leaves the stored city as it was until the next saving change.
  worldManager->RemoveEntity(house, false);
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Buildings"].size(), 2u);
  worldManager->RemoveEntity(crate, true);
  // A saving change writes the whole list anew. The house, removed earlier without saving,
  // therefore disappears together with the crate, and the count drops from 2 to 0, not to 1.
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Buildings"].size(), 0u);
  EXPECT_EQ(StoredPlayerJson()["playerBuildings"].size(), 0u);
}

TEST_F(WorldManagerTest, QueriesFilterByKindAndWorldAndOpenedCratesStopCounting) {
  GameEntity& house = PlaceBuilding("residential_0", 0, 0);
  GameEntity& crate = NewCrate();
  Grid().PositionEntity(crate, 1, 0, false, nullptr);
  GameEntity& box = builder->CreateEntity(Crate("mystery_box_spawn"), Building("residential_0"), false);
  Grid().PositionEntity(box, 2, 0, false, nullptr);
  GameEntity& sunsetCrate = NewCrate(WorldType::Second);
  Grid(WorldType::Second).PositionEntity(sunsetCrate, 0, 0, false, nullptr);

  EXPECT_EQ(worldManager->GetAllBuildingEntities(WorldType::First), std::vector<GameEntity*>{&house});
  // A mystery box counts as a crate, both here and in GetCrateCount below.
  EXPECT_EQ(worldManager->GetAllCrateEntities(WorldType::First), (std::vector<GameEntity*>{&crate, &box}));
  // This query takes no world, so the crate of the second world is among the three.
  EXPECT_EQ(worldManager->GetAllShakerEntities().size(), 3u);
  EXPECT_EQ(worldManager->GetAllSoftCurrGenEntities(), std::vector<GameEntity*>{&house});
  EXPECT_EQ(worldManager->GetAllGridEntities(WorldType::Second), std::vector<GameEntity*>{&sunsetCrate});
  // Four is every entity of this test, although only one stands in the second world:
  // GetAllEntities does not narrow its result by the world given, while GetAllGridEntities does.
  EXPECT_EQ(worldManager->GetAllEntities(WorldType::Second).size(), 4u);
  EXPECT_EQ(First().GetCrateCount(WorldType::First), 2);
  EXPECT_EQ(First().GetCrateCount(WorldType::Second), 1);

  // Opens the crate by hand: its crate and shake parts go and building properties take their
  // place. The queries look at the parts an entity has now, so the first world's crates fall from
  // 2 to 1 and its buildings rise from 1 to 2.
  crate.RemoveCrate().RemoveShake();
  builder->AddBuildingProperties(Building("residential_0"), crate, false);
  EXPECT_EQ(First().GetCrateCount(WorldType::First), 1);
  EXPECT_EQ(First().GetAllBuildingEntities().size(), 2u);
}

TEST_F(WorldManagerTest, FindingByViewSearchesThePoolAndDestroyedEntitiesDropOutOfTheList) {
  GameEntity& listed = PlaceBuilding("residential_0", 0, 0);
  GameEntity& unlisted = NewBuilding();
  EXPECT_EQ(worldManager->GetEntityWithView(unlisted.view().view), &unlisted);
  EXPECT_EQ(worldManager->GetEntityWithView(listed.view().view), &listed);
  EXPECT_EQ(worldManager->GetEntityWithView(platform::ObjectRef{}), nullptr);

  // The reference is copied first, because the entity's own view part is not to be read once the
  // entity is destroyed.
  const platform::ObjectRef view = listed.view().view;
  worldManager->DestroyEntity(listed);  // without removing it first
  EXPECT_FALSE(view.IsAlive());
  EXPECT_EQ(worldManager->Count(), 0u);
  EXPECT_TRUE(worldManager->GetAllEntities().empty());
  // Destroying also has to empty the cell, or the grid would keep pointing at an entity that is
  // gone.
  EXPECT_EQ(Grid().GetEntity(0, 0), nullptr);
  worldManager->DestroyEntity(listed);  // the pool no longer holds it: nothing happens
}

// One saved entry to restore into the first world's grid. An empty logged text means that nothing
// at all may be logged, and expectedId counts only when restored is true.
struct RestoreCase {
  const char* what;
  const char* buildingId;
  DovraIntVector2 at;
  int savedId;
  WorldType world;
  bool restored;
  int expectedId;  // when restored
  const char* logged;
};

TEST_F(WorldManagerTest, RestoringSkipsOrRepairsSavedEntriesThatWouldBreakTheStart) {
  GameEntity& holder = PlaceBuilding("residential_0", 2, 0);
  worldManager->LockId(3);
  holder.view().entityId = 3;  // ids 0 (the holder's first id) and 3 are taken
  // The rows share one grid and one id table, so their order matters. Ids 0 and 3 are taken at the
  // start and 7 after the first row; 1200 is then replaced by the lowest free id, 1, and the entry
  // that asks for 3 gets 2. Refused rows leave (1, 0) free for the entry with id 1200.
  const RestoreCase cases[] = {
      {"a sound entry", "residential_0", {0, 0}, 7, WorldType::First, true, 7, ""},
      {"outside the grid", "residential_0", {6, 0}, 8, WorldType::First, false, 0, "lies outside the grid"},
      {"negative position", "residential_0", {0, -1}, 9, WorldType::First, false, 0, "lies outside the grid"},
      {"not in the catalogue", "office_5", {1, 0}, 10, WorldType::First, false, 0, "not in the catalogue"},
      {"of the other world", "sunset_residential_0", {1, 0}, 11, WorldType::Second, false, 0, "another world"},
      {"an id beyond the table", "residential_0", {1, 0}, 1200, WorldType::First, true, 1, "outside 0 … 999"},
      {"an id in use", "residential_0", {0, 1}, 3, WorldType::First, true, 2, "already in use"},
      {"a cell already taken", "residential_0", {2, 0}, 12, WorldType::First, false, 0, "cell already taken"},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::LogCapture log;
    // The pool is counted to show that a refused entry leaves no half-made entity behind.
    const std::size_t before = pool.Count();
    PlayerBuilding saved = Saved(c.buildingId, c.at.x, c.at.y, c.savedId, c.world);
    // The grid is the first world's in each row, which is why the sunset entry is refused.
    GameEntity* e = worldManager->RestorePlayerBuilding(saved, Grid());
    EXPECT_EQ(e != nullptr, c.restored);
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    if (e == nullptr) {
      EXPECT_EQ(pool.Count(), before);
      continue;
    }
    // A repaired entry is restored and still reported; only the sound one passes in silence.
    EXPECT_EQ(log.Lines().empty(), *c.logged == '\0');
    EXPECT_EQ(e->view().entityId, c.expectedId);
    EXPECT_EQ(saved.EntityId(), c.expectedId) << "the id in use is the id saved";
    EXPECT_EQ(e->grid().gridPosition, c.at);
    EXPECT_EQ(Grid().GetEntity(c.at), e);
  }
  EXPECT_EQ(Grid().GetEntity(2, 0), &holder);
  EXPECT_TRUE(StoredPlayerJson().empty());  // restoring saves nothing
}

TEST_F(WorldManagerTest, RestoringNeverPlacesAnythingOnALockedCellOrAtAnOverflowingPosition) {
  const Cell* locked = nullptr;
  for (const Cell& cell : Grid().Cells) {
    if (!Grid().IsCellUnlocked(cell.coordinate)) locked = &cell;
  }
  // The table below dereferences locked, so the test must stop here if the grid has no locked
  // cell.
  ASSERT_NE(locked, nullptr);
  struct Case {
    const char* what;
    DovraIntVector2 at;
    const char* logged;
  };
  // The extreme positions would overflow an int in sums such as x + 1 or y * width + x, so the
  // range has to be checked before any such arithmetic. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {"a locked cell", locked->coordinate, "locked cell"},
      {"the largest position", {2147483647, 0}, "outside the grid"},
      {"the largest row", {0, 2147483647}, "outside the grid"},
      {"the smallest position", {-2147483647 - 1, 0}, "outside the grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::LogCapture log;
    PlayerBuilding saved = Saved("residential_0", c.at.x, c.at.y, 20);
    EXPECT_EQ(worldManager->RestorePlayerBuilding(saved, Grid()), nullptr);
    EXPECT_TRUE(log.Contains(c.logged));
  }
  EXPECT_TRUE(worldManager->GetAllEntities().empty());
}

}  // namespace
