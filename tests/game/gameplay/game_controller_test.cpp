/*
 * Checks what becomes of a building dropped on the grid: it merges with an equal one, swaps cells
 * with a different one or a crate, settles on the nearest unlocked cell, or returns to where it
 * came from. The fixture listens to the controller and collects merges in events and moves in
 * moves, so tests can compare the order of notifications as well as the grid. Grid occupancy
 * changes at once while the views slide, so positions after a move are compared only after a Step
 * of 0.11 s. A building sent back is in place without any step.
 */
#include "game/gameplay/game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ui/game_data_keys.h"
#include "gameplay_fixture.h"

namespace {

using gameplay_testing::GameplayFixture;

class GameControllerTest : public GameplayFixture {
 protected:
  GameControllerTest() {
    StartGameplay();
    Game().BuildingMoveEvent.Add([this](GameEntity& e, DovraIntVector2 old) {
      // A crate has no building component to take an id from, so it is logged under a fixed word.
      moves.push_back({e.hasBuilding() ? e.building().id : "crate", old});
    });
    Game().BuildingMergeEvent.Add([this](GameEntity& dragged, GameEntity& collided) {
      // Notes whether the dragged entity has left the world manager by the time the event fires.
      // Its building component is still read here, so a listener like this one relies on the
      // entity outliving its removal from the list.
      events.push_back("merge " + dragged.building().id + " " + collided.building().id +
                       (worldManager->Contains(dragged) ? " listed" : " removed"));
    });
    Game().BuildingMergeEndEvent.Add([this](GameEntity& merged) { events.push_back("end " + merged.building().id); });
    tutorialListener = GameController::OnTutorialMerge.Add([this] { events.push_back("tutorial"); });
  }
  // OnTutorialMerge is static and outlasts the fixture, while the listener captures this. Left
  // registered, it would write into a destroyed fixture at the next merge in a later test.
  ~GameControllerTest() override { GameController::OnTutorialMerge.Remove(tutorialListener); }

  struct Move {
    std::string id;
    // The cell the entity left, not the one it reached.
    DovraIntVector2 old;
  };
  std::vector<Move> moves;
  // One list for all three kinds of merge event, so their order relative to each other is kept.
  std::vector<std::string> events;
  MulticastEvent<>::ListenerId tutorialListener = 0;
};

TEST_F(GameControllerTest, EqualBuildingsMergeIntoTheNextLevelOnThePartnersCell) {
  GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_0", 1, 0);

  EXPECT_TRUE(DropOn(dragged, 1, 0));

  EXPECT_EQ(IdAt(1, 0), "residential_1");
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(worldManager->Count(), 1u);
  EXPECT_EQ(Record().GetExperience(WorldType::First), 7);  // the level-1 entry's expGain
  EXPECT_EQ(events, (std::vector<std::string>{"merge residential_0 residential_0 removed", "end residential_1", "tutorial"}));
  // A merge raises no move event, although the dragged building has left its cell.
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(At(1, 0)->world().WorldType, WorldType::First);
}

TEST_F(GameControllerTest, EverySaveDuringAMergeHoldsEitherBothBuildingsOrTheMergedOne) {
  // A kill can come after any commit: none may hold a city without the pair and the result.
  OpenSaveGate();
  GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_0", 1, 0);
  // A bystander the merge must leave alone. It has the same level as the result, so the city goes
  // from levels 0, 0, 1 to levels 1, 1.
  PlaceBuilding("residential_1", 2, 0);
  std::vector<std::vector<std::string>> saved;
  // Attached after the buildings are placed, so saves made during the setup are not collected.
  // From here on each write of the player record is parsed and the building ids of its first world
  // are kept.
  AddListener(*service, PlayerKey, [&](const std::string&, const PersistencyValue& value) {
    std::vector<std::string> city;
    const nlohmann::json record = nlohmann::json::parse(std::get<std::string>(value));
    for (const auto& b : record["NewWorldData"][0]["Buildings"]) city.push_back(b["BuildingId"].get<std::string>());
    // Sorted so that the order of buildings inside the record does not affect the comparison.
    std::sort(city.begin(), city.end());
    saved.push_back(city);
  });

  EXPECT_TRUE(DropOn(dragged, 1, 0));

  // Without any save the loop below would check nothing, and back() on an empty vector is
  // undefined.
  ASSERT_FALSE(saved.empty());
  const std::vector<std::string> before{"residential_0", "residential_0", "residential_1"};
  const std::vector<std::string> after{"residential_1", "residential_1"};
  // A save made between removing the pair and adding the result would hold only the bystander, or
  // it and one of the pair, and would match neither list.
  for (const auto& city : saved) EXPECT_TRUE(city == before || city == after) << ::testing::PrintToString(city);
  EXPECT_EQ(saved.back(), after);
}

TEST_F(GameControllerTest, TheFirstMergeIntoANewBuildingShowsTheDiscoveryPanelAndLaterOnesDoNot) {
  GameEntity& a = PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_0", 1, 0);
  GameEntity& c = PlaceBuilding("residential_0", 2, 0);
  PlaceBuilding("residential_0", 0, 1);

  DropOn(a, 1, 0);
  EXPECT_EQ(views.pushed, (std::vector<std::string>{"new_building_panel"}));
  EXPECT_EQ(gameData.GetValue<std::string>(GameDataKeys::UI_POPUP_UNLOCK_TITLE), Building("residential_1").displayName);
  // Pushing the panel does not by itself mark the building as discovered, yet the second merge
  // must still push nothing.
  EXPECT_FALSE(provider->HasDiscoveredBuilding("residential_1"));

  DropOn(c, 0, 1);
  EXPECT_EQ(views.pushed.size(), 1u);
  EXPECT_EQ(IdAt(0, 1), "residential_1");
}

TEST_F(GameControllerTest, AMergeWithJustLogicShowsNoPanel) {
  GameEntity& a = PlaceBuilding("residential_0", 0, 0);
  GameEntity& b = PlaceBuilding("residential_0", 1, 0);
  // Called directly instead of through a drop; the third argument keeps the merge and leaves out
  // the panel.
  Game().MergeBuildings(a, b, true);
  EXPECT_EQ(IdAt(1, 0), "residential_1");
  EXPECT_TRUE(views.pushed.empty());
}

TEST_F(GameControllerTest, TheLastLevelOfAFamilyDoesNotMergeAndTheDraggedBuildingReturns) {
  // The family ends at residential_1 in this data, so equal ids alone are not enough for a merge:
  // there must be a next level too.
  GameEntity& dragged = PlaceBuilding("residential_1", 0, 0);
  GameEntity& twin = PlaceBuilding("residential_1", 1, 0);
  dragged.view().view.Get()->SetPosition({-50, 20, -9});  // where the finger left it

  DropOn(dragged, 1, 0);

  EXPECT_TRUE(quiet.Contains("residential_1 & residential_1 have reached max level"));
  EXPECT_EQ(At(0, 0), &dragged);
  EXPECT_EQ(At(1, 0), &twin);
  EXPECT_EQ(ViewPosition(dragged), Grid().GetCellPosition(0, 0));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Record().GetExperience(WorldType::First), 0);
}

TEST_F(GameControllerTest, UnequalBuildingsAndCratesSwapCellsSlidingEach) {
  struct Case {
    const char* name;
    bool crate;
  };
  for (const Case& c : {Case{"another level", false}, Case{"a crate", true}}) {
    SCOPED_TRACE(c.name);
    for (GameEntity* e : worldManager->GetAllEntities()) {
      worldManager->RemoveEntity(*e, false);
      worldManager->DestroyEntity(*e);
    }
    // Cleared for each case, so the two entries counted below belong to this drop alone.
    moves.clear();
    GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
    GameEntity& other = c.crate ? PlaceCrate(1, 0) : PlaceBuilding("residential_1", 1, 0);
    const std::string otherId = c.crate ? "crate" : "residential_1";

    EXPECT_FALSE(DropOn(dragged, 1, 0));

    EXPECT_EQ(At(1, 0), &dragged);
    EXPECT_EQ(At(0, 0), &other);
    // The two have already traded cells on the grid, but the target stays locked until the slide
    // is over.
    EXPECT_TRUE(Grid().IsCellTempLocked(1, 0));
    ASSERT_EQ(moves.size(), 2u);
    // The dragged building is reported first, then the one it displaced, each with the cell it
    // left.
    EXPECT_EQ(moves[0].id, "residential_0");
    EXPECT_EQ(moves[0].old, DovraIntVector2(0, 0));
    EXPECT_EQ(moves[1].id, otherId);
    EXPECT_EQ(moves[1].old, DovraIntVector2(1, 0));
    Step(0.11);
    EXPECT_EQ(ViewPosition(dragged), Grid().GetCellPosition(1, 0));
    EXPECT_EQ(ViewPosition(other), Grid().GetCellPosition(0, 0));
    EXPECT_FALSE(Grid().IsCellTempLocked(1, 0));
  }
}

TEST_F(GameControllerTest, ADropLandsOnTheNearestUnlockedCell) {
  // Unlocked at level 0: (0,0) (1,0) (2,0) (0,1).
  struct Case {
    const char* name;
    platform::Vector3 point;
    DovraIntVector2 lands;
  };
  // A locked cell or a point off the grid does not refuse the drop; it is pulled to the closest
  // unlocked cell, so (2, 1) yields (2, 0).
  const Case cases[] = {
      {"an empty unlocked cell", Grid().GetCellPosition(1, 0), {1, 0}},
      {"a locked cell", Grid().GetCellPosition(2, 1), {2, 0}},
      {"far right of the grid", {100, 0, 3}, {2, 0}},
      {"far above the grid", {-50, 40, 3}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
    // Stores the building at (0, 0) first, so the different position read from the record below
    // must have been written by the drop.
    worldManager->PersistMapChanges();
    moves.clear();

    EXPECT_FALSE(DropAt(dragged, c.point));

    EXPECT_EQ(dragged.grid().gridPosition, c.lands);
    EXPECT_EQ(At(0, 0), nullptr);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].old, DovraIntVector2(0, 0));
    Step(0.11);
    EXPECT_EQ(ViewPosition(dragged), Grid().GetCellPosition(c.lands));
    const auto saved = Record().WorldData(WorldType::First).Buildings();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ(saved->front()->GridPosition(), c.lands);
    worldManager->RemoveEntity(dragged, true);
    worldManager->DestroyEntity(dragged);
  }
}

TEST_F(GameControllerTest, ADropOntoACellABuildingIsSlidingOntoSendsTheBuildingBackAtOnce) {
  GameEntity& sliding = PlaceBuilding("residential_1", 2, 0);
  // No time passes between the start of this slide and the drop, so (1, 0) is still held when the
  // second building arrives.
  Grid().LerpEntityToPosition(sliding, 1, 0, true, &sliding, platform::Ease::OutExpo, 0.1f);
  GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
  dragged.view().view.Get()->SetPosition({-50, 20, -9});

  EXPECT_FALSE(DropOn(dragged, 1, 0));

  EXPECT_EQ(At(0, 0), &dragged);
  EXPECT_EQ(ViewPosition(dragged), Grid().GetCellPosition(0, 0));
  EXPECT_TRUE(moves.empty());
}

TEST_F(GameControllerTest, CratesAreNotDroppedByTheMergeRules) {
  GameEntity& crate = PlaceCrate(0, 0);
  // A crate can be displaced by a swap, but as the dragged entity it is refused, even over an
  // empty cell.
  EXPECT_FALSE(DropOn(crate, 1, 0));
  EXPECT_EQ(At(0, 0), &crate);
  EXPECT_TRUE(moves.empty());
}

TEST_F(GameControllerTest, AMergeThatFreesACellClearsTheWorldsIsFullFlag) {
  // The flag is set by hand, as two buildings do not fill the grid. Turning two into one frees a
  // cell, and that has to clear it.
  gameData.UpdateGreenlandIsFull(true);
  GameEntity& a = PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_0", 1, 0);
  DropOn(a, 1, 0);
  EXPECT_FALSE(gameData.GetValue<bool>(GameDataKeys::UI_INGAME_NOTIFICATION_GREENLAND_FULL));
}

TEST_F(GameControllerTest, DropsThatDoNotMergeSendTheIdleTrigger) {
  GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);  // "Prefabs/house" has an animator
  ASSERT_TRUE(dragged.hasAnimator());
  DropOn(dragged, 1, 0);
  EXPECT_EQ(dragged.animator().animator.Get()->TriggerCount("idle"), 1);
}

TEST_F(GameControllerTest, TotalBuildingIsTheSumOfTwoToTheLevel) {
  PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_1", 1, 0);
  PlaceBuilding("residential_1", 2, 0);
  PlaceCrate(0, 1);
  // 2^0 + 2^1 + 2^1 = 1 + 2 + 2 = 5. The crate adds nothing, and the total comes back as text.
  EXPECT_EQ(Game().GetTotalBuilding(), "5");
}

}  // namespace
