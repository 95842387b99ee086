/*
 * Exercises the grid controller of a running game world: laying out cells, finding them, placing
 * and sliding buildings, and unlocking ground as experience grows. The first world's grid is 6 by
 * 8 and begins with four open cells. Tests change the lock state in two steps, setting the
 * experience and then calling TryUnlockCells to open cells or ClearCells to close them again.
 * Slides and the unlock announcement run on the stepped clock, so their tests advance time before
 * looking at the result.
 */
#include "game/worlds/w_grid_controller.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "game/worlds/grid_cell_controller.h"
#include "platform/scene/sprite_renderer.h"
#include "world_fixture.h"

namespace {

using platform::Vector3;
using world_testing::WorldFixture;

class GridControllerTest : public WorldFixture {
 protected:
  void SetUp() override { StartWorlds(); }

  // The name must be a child of the tile's view that has a SpriteRenderer, since the result of
  // FindChild is dereferenced unchecked.
  static const platform::SpriteRenderer* Part(const Cell& cell, const char* name) {
    return cell.view->FindChild(name)->GetComponent<platform::SpriteRenderer>();
  }
  static bool Shown(const Cell& cell, const char* name) { return Part(cell, name)->Enabled(); }
};

TEST_F(GridControllerTest, CellsAreMadeRowByRowUnderANamedParentAtTheConfiguredSpacing) {
  WGridController& grid = Grid();
  platform::SceneObject* parent = grid.GridParent().Get();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->Name(), "Grid_Sized_First_6_8");
  EXPECT_EQ(parent->Position(), (Vector3{2, 0, 3}));
  EXPECT_EQ(Grid(WorldType::Second).GridParent()->Name(), "Grid_Sized_Second_3_2");

  ASSERT_EQ(grid.Cells.size(), 48u);
  EXPECT_EQ(grid.Cells[1].coordinate, (DovraIntVector2{1, 0}));
  EXPECT_EQ(grid.Cells[6].coordinate, (DovraIntVector2{0, 1}));
  // Cells lie row by row with x running fastest, so (x, y) is at index 6 * y + x; (4, 3) is at 22.
  const Cell& c = grid.Cells[6 * 3 + 4];  // (4, 3)
  EXPECT_EQ(c.coordinate, (DovraIntVector2{4, 3}));
  EXPECT_EQ(c.type, WorldType::First);
  EXPECT_EQ(c.view->Parent(), parent);
  // The spacing is 1.5, so (4, 3) sits at (6, 4.5) under the parent. GetCellPosition answers in
  // world space and adds the parent's (2, 0, 3), which gives (8, 4.5, 3).
  EXPECT_EQ(c.view->LocalPosition(), (Vector3{6.0f, 4.5f, 0}));
  EXPECT_EQ(grid.GetCellPosition(4, 3), (Vector3{8.0f, 4.5f, 3.0f}));
}

TEST_F(GridControllerTest, TilesShowTheLockStateAndRowsFurtherUpDrawBehind) {
  const Cell& open = Grid().GetCell(1, 0);
  const Cell& locked = Grid().GetCell(5, 7);
  EXPECT_TRUE(open.isUnlocked);
  EXPECT_FALSE(locked.isUnlocked);
  EXPECT_EQ(Grid().GetUnlockedCells().size(), 4u);
  EXPECT_TRUE(Shown(open, "Unlocked"));
  EXPECT_FALSE(Shown(open, "Locked"));
  EXPECT_FALSE(Shown(open, "Highlight"));
  EXPECT_TRUE(Shown(locked, "Locked"));
  EXPECT_FALSE(Shown(locked, "Unlocked"));
  EXPECT_EQ(BaseGridController::TileOf(locked)->cellState, CellState::Hidden);
  // A tile's base order is -(y + 1): -1 in row 0 and -8 in row 7. The merge highlight lies one
  // above its tile, hence 0 in row 0.
  EXPECT_EQ(Part(open, "Unlocked")->sortingOrder, -1);
  EXPECT_EQ(Part(open, "Merge")->sortingOrder, 0);
  EXPECT_EQ(Part(locked, "Locked")->sortingOrder, -8);
}

TEST_F(GridControllerTest, AskingForACellOutsideTheGridNamesTheCoordinate) {
  try {
    // Column 9 of row 1 would be index 6 * 1 + 9 = 15, well inside the 48 cells, so the coordinate
    // has to be checked for each axis and not by index alone.
    Grid().GetCell(9, 1);
    // Without this, a call that throws nothing would let the test pass. The try block stands in
    // for EXPECT_THROW because the message is compared too.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "There is no cell registered at x: 9 y: 1 coordinate");
  }
  EXPECT_THROW(Grid().GetCellPosition(-1, 0), std::out_of_range);
  // The first column past the right edge; taken as an index it would be 6, which is cell (0, 1).
  EXPECT_THROW(Grid().SetCellTempLock(6, 0, true), std::out_of_range);
  EXPECT_THROW(Grid().IsCellTempLocked(0, 8), std::out_of_range);
}

TEST_F(GridControllerTest, AGridOfNoSizeHasNoCellsAndNoEmptyOnes) {
  // A copy, so emptying the size leaves the running grid's configuration alone.
  GameConfig empty = Grid().WorldConfig();
  empty.gridSize = {0, 0};
  NullViewStack noViews;
  WGridController grid(WorldType::First, empty, *worldManager, nullptr, noViews, nullptr);
  grid.Initialize();
  EXPECT_TRUE(grid.Cells.empty());
  EXPECT_EQ(grid.GetNumEmptyCells(), 0);
  // With no cells to search, the nearest-cell lookup gives null and the snapping one gives the
  // zero vector; neither throws.
  EXPECT_EQ(grid.GetNerbyCell({0, 0, 0}), nullptr);
  EXPECT_EQ(grid.WorldToCellPosition({5, 5, 5}), (Vector3{}));
}

TEST_F(GridControllerTest, NearestCellSearchesPreferTheEarlierCellOnATie) {
  // Halfway between (0,0) and (1,0) and between (0,0) and (0,1) alike; (0,0) was made first.
  const Vector3 between = Grid().GetCellPosition(0, 0) + Vector3{0.75f, 0.0f, 0.0f};
  EXPECT_EQ(Grid().GetNerbyCell(between)->coordinate, (DovraIntVector2{0, 0}));
  // Nearest to the locked (4, 5) tile: the unlocked search passes it over, the plain one does not.
  const Vector3 nearLocked = Grid().GetCellPosition(4, 5);
  // Counted in cells, (2, 0) is at a squared distance of 2 * 2 + 5 * 5 = 29 from (4, 5), against
  // 34 for (1, 0) and 41 for (0, 0).
  EXPECT_EQ(Grid().GetNerbyCell(nearLocked)->coordinate, (DovraIntVector2{2, 0}));
  // An offset of 0.1 is far below half the spacing, 0.75, so the point snaps back to its own cell
  // even though that cell is locked.
  EXPECT_EQ(Grid().WorldToCellPosition(nearLocked + Vector3{0.1f, 0, 0}), nearLocked);
}

TEST_F(GridControllerTest, PlacingMovesTheViewSetsTheRowOrderAndSavesThePosition) {
  GameEntity& e = builder->CreateEntity(Building("residential_0"));
  // The result tells whether the cell was occupied, so false means that the entity was placed.
  EXPECT_FALSE(Grid().PositionEntity(e, 2, 0, false, nullptr));
  EXPECT_EQ(e.grid().gridPosition, (DovraIntVector2{2, 0}));
  EXPECT_EQ(e.view().view->Position(), Grid().GetCellPosition(2, 0));
  // The row order is (8 - y) times the factor: 8 in row 0 and 7 in row 1, so a building lower on
  // the board is drawn in front of those behind it.
  EXPECT_EQ(e.view().FirstSprite()->sortingOrder, 8 * ViewComponent::SortOrderFactor);
  EXPECT_TRUE(worldManager->Contains(e));
  EXPECT_EQ(e.view().entityId, 0);
  EXPECT_EQ(Grid().GetEntity(2, 0), &e);
  EXPECT_EQ(Grid().GetNumEmptyCells(), 3);

  // The saved building follows later moves.
  worldManager->PersistMapChanges();
  // No second PersistMapChanges follows: the move itself has to update the saved position. Passing
  // &e keeps the entity from counting as its own obstacle.
  EXPECT_FALSE(Grid().PositionEntity(e, 0, 1, false, &e));
  EXPECT_EQ(Record().WorldData(WorldType::First).Buildings()->at(0)->GridPosition(), (DovraIntVector2{0, 1}));
  EXPECT_EQ(e.view().FirstSprite()->sortingOrder, 7 * ViewComponent::SortOrderFactor);
}

TEST_F(GridControllerTest, PlacingOntoAnOccupiedCellMovesNothingButStillRegistersTheEntity) {
  GameEntity& standing = PlaceBuilding("residential_0", 1, 0);
  GameEntity& other = builder->CreateEntity(Building("residential_1"));
  // The position and world differ from the target on purpose, to show which of them a refused
  // placement changes: the world becomes First, the position stays (5, 5).
  other.ReplaceGrid({1, 1}, {5, 5}).ReplaceWorld(WorldType::Second);
  const Vector3 before = other.view().view->Position();
  worldManager->PersistMapChanges();

  EXPECT_TRUE(Grid().PositionEntity(other, 1, 0, false, nullptr));
  EXPECT_EQ(other.grid().gridPosition, (DovraIntVector2{5, 5}));
  EXPECT_EQ(other.view().view->Position(), before);
  EXPECT_EQ(other.world().WorldType, WorldType::First);
  EXPECT_TRUE(worldManager->Contains(other));
  EXPECT_EQ(Grid().GetEntity(1, 0), &standing);
  EXPECT_EQ(Record().WorldData(WorldType::First).Buildings()->at(0)->GridPosition(), (DovraIntVector2{1, 0}));

  // Onto its own cell, ignoring itself, it is placed again.
  EXPECT_FALSE(Grid().PositionEntity(standing, true));
}

TEST_F(GridControllerTest, ALockedCellReadsAsFreeEvenWithABuildingOnIt) {
  // An experience of 100 is level 1 and opens (1, 1), so the building can first be placed there
  // normally.
  SetExp(WorldType::First, 100);
  Grid().TryUnlockCells();
  GameEntity& e = PlaceBuilding("residential_0", 1, 1);
  EXPECT_TRUE(Grid().IsOccupied(1, 1, nullptr));
  EXPECT_TRUE(Grid().IsOccupied(Grid().GetCell(1, 1)));
  EXPECT_FALSE(Grid().IsOccupied(1, 1, &e));

  SetExp(WorldType::First, 0);
  // Closes (1, 1) under the building without removing it. From then on IsOccupied and GetEntity
  // disagree about the cell, so code that must know whether a building stands there has to ask
  // GetEntity.
  Grid().ClearCells();
  EXPECT_FALSE(Grid().GetCell(1, 1).isUnlocked);
  EXPECT_EQ(BaseGridController::TileOf(Grid().GetCell(1, 1))->cellState, CellState::Hidden);
  EXPECT_FALSE(Grid().IsOccupied(1, 1, nullptr));
  EXPECT_FALSE(Grid().IsOccupied(Grid().GetCell(1, 1)));
  EXPECT_EQ(Grid().GetEntity(1, 1), &e);
  EXPECT_FALSE(Grid().IsOccupied(7, 0, nullptr));  // outside the grid
}

TEST_F(GridControllerTest, PadlocksMarkOnlyTheAreaTheNextLevelUpOpens) {
  // Lists the marked cells in the grid's own order, row by row, so the expected vectors must
  // follow that order too.
  const auto padlocks = [this] {
    std::vector<DovraIntVector2> out;
    for (const Cell& cell : Grid().Cells) {
      if (Shown(cell, "Lock")) out.push_back(cell.coordinate);
    }
    return out;
  };
  // Level 1 opens (1, 1); levels 2 to 6 open nothing, level 7 opens (2, 1).
  EXPECT_EQ(padlocks(), (std::vector<DovraIntVector2>{{1, 1}}));
  SetExp(WorldType::First, 100);
  // Once (1, 1) is open, the mark skips the levels that open nothing and moves straight to (2, 1).
  Grid().TryUnlockCells();
  EXPECT_EQ(padlocks(), (std::vector<DovraIntVector2>{{2, 1}}));
  SetExp(WorldType::First, 250);
  Grid().TryUnlockCells();  // nothing new opens: the marks stay
  EXPECT_EQ(padlocks(), (std::vector<DovraIntVector2>{{2, 1}}));
  SetExp(WorldType::First, 0);
  Grid().ClearCells();  // the prestige reset closes (1, 1) again
  EXPECT_EQ(padlocks(), (std::vector<DovraIntVector2>{{1, 1}}));
}

TEST_F(GridControllerTest, ASlideHoldsTheCellUntilItEndsAndOnlyThenSetsTheRowOrder) {
  GameEntity& e = builder->CreateEntity(Building("residential_0"));
  // An arbitrary order that serves as a marker: while it still reads 80, the slide has not yet set
  // the row order.
  e.view().SetSpriteRendererSortLayer(80);
  EXPECT_FALSE(Grid().LerpEntityToPosition(e, 0, 1, false, nullptr, platform::Ease::Linear, 0.5f));
  EXPECT_EQ(e.grid().gridPosition, (DovraIntVector2{0, 1}));  // at once
  EXPECT_TRUE(worldManager->Contains(e));
  EXPECT_TRUE(Grid().IsCellTempLocked(0, 1));
  // 0.3 of the slide's 0.5 seconds, so it is still under way; the next step brings the total to
  // 0.7, past its end.
  StepFor(0.3);
  EXPECT_TRUE(Grid().IsCellTempLocked(0, 1));
  EXPECT_EQ(e.view().FirstSprite()->sortingOrder, 80);
  StepFor(0.4);
  EXPECT_FALSE(Grid().IsCellTempLocked(0, 1));
  EXPECT_EQ(e.view().view->Position(), Grid().GetCellPosition(0, 1));
  EXPECT_EQ(e.view().FirstSprite()->sortingOrder, 7 * ViewComponent::SortOrderFactor);
}

TEST_F(GridControllerTest, ASlideWhoseBuildingIsDestroyedOnTheWayStillReleasesTheCell) {
  GameEntity& e = builder->CreateEntity(Building("residential_0"));
  Grid().LerpEntityToPosition(e, 2, 0, false, nullptr, platform::Ease::Linear, 0.5f);
  StepFor(0.2);
  // Taken off the list and then destroyed 0.2 seconds into the slide. Releasing the cell must
  // therefore not depend on the entity still existing, or (2, 0) would stay held.
  worldManager->RemoveEntity(e, false);
  worldManager->DestroyEntity(e);
  StepFor(0.5);
  EXPECT_FALSE(Grid().IsCellTempLocked(2, 0));
}

TEST_F(GridControllerTest, UnlockingCellsShowsTheEffectRefitsTheCameraAndAnnouncesItAfterTheZoom) {
  // The announcement is kept back until this flag is set, so the test needs it on.
  service->SetBool("Shop", true, true);
  SetExp(WorldType::First, 100);
  Grid().TryUnlockCells();
  EXPECT_TRUE(Grid().GetCell(1, 1).isUnlocked);
  EXPECT_EQ(BaseGridController::TileOf(Grid().GetCell(1, 1))->cellState, CellState::Normal);
  EXPECT_TRUE(Shown(Grid().GetCell(1, 1), "Unlocked"));
  // The notice must be absent after 0.5 seconds and present after 0.9, which places it after the
  // camera's movement has begun.
  StepFor(0.5);
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_GT(mainCamera->orthographicSize, 5.0f);  // zooming towards level 1's size 6
  StepFor(0.4);
  // Through the info panel's notices, never by pushing the panel past its controller.
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0], std::make_tuple(std::string("LEVEL UP!"), std::string("MORE SPACE HAS\nBEEN UNLOCKED"),
                                              std::string("off")));
  EXPECT_TRUE(views.pushed.empty());
  EXPECT_TRUE(context.popups.empty());

  // Nothing newly allowed: nothing happens.
  Grid().TryUnlockCells();
  // Longer than the 0.9 seconds that the first notice was given, so a wrongly repeated one would
  // have time to appear.
  StepFor(1.0);
  EXPECT_EQ(notices.shown.size(), 1u);
}

// One row of the announcement table: the conditions at the moment of unlocking, and whether a
// notice is expected.
struct AnnounceCase {
  const char* what;
  bool shopFlag;
  std::int32_t firstExp;  // 700: real level 8
  WorldType displayed;
  const char* onTop;      // "" for no view
  bool announced;
};

TEST_F(GridControllerTest, TheUnlockAnnouncementKeepsQuietInItsThreeCases) {
  const AnnounceCase cases[] = {
      {"first world at level 8", true, 700, WorldType::First, "", false},
      {"level 8 while the second world is shown", true, 700, WorldType::Second, "", true},
      {"before the shop tutorial", false, 100, WorldType::First, "", false},
      {"info panel already on top", true, 100, WorldType::First, "info_panel", false},
      {"another panel on top", true, 100, WorldType::First, "shop_panel_view", true},
  };
  for (const AnnounceCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetExp(WorldType::First, 0);
    // The rows share one world, so the cells opened by the previous row are closed first.
    // Otherwise TryUnlockCells would find nothing new, and the quiet rows would pass for the wrong
    // reason.
    Grid().ClearCells();
    service->SetBool("Shop", c.shopFlag, true);
    World::SetActiveWorld(c.displayed);
    notices.shown.clear();
    views.current = *c.onTop != '\0' ? std::optional<std::string>(c.onTop) : std::nullopt;
    SetExp(WorldType::First, c.firstExp);
    Grid().TryUnlockCells();
    StepFor(1.0);
    EXPECT_EQ(!notices.shown.empty(), c.announced);
  }
}

// Who stands on a cell must follow every way an entity arrives, leaves or changes, asked right
// after the change and with earlier answers in between.
TEST_F(GridControllerTest, WhoStandsOnACellFollowsEveryChangeToTheCity) {
  // The expected occupants are functions because a and b do not exist until the loop creates them
  // for each row. They capture nothing and fit plain function pointers, while some changes capture
  // the fixture and need std::function.
  struct Case {
    const char* change;
    std::function<void(GameEntity& a, GameEntity& b)> apply;
    GameEntity* (*at00)(GameEntity& a, GameEntity& b);
    GameEntity* (*at10)(GameEntity& a, GameEntity& b);
  };
  // The written return type is required: a lambda returning a bare nullptr would have type
  // std::nullptr_t and would not convert to the table's function pointer.
  const auto none = [](GameEntity&, GameEntity&) -> GameEntity* { return nullptr; };
  const auto first = [](GameEntity& a, GameEntity&) -> GameEntity* { return &a; };
  const auto second = [](GameEntity&, GameEntity& b) -> GameEntity* { return &b; };
  const std::vector<Case> cases{
      {"nothing", [](GameEntity&, GameEntity&) {}, first, second},
      {"moved by the grid", [&](GameEntity& a, GameEntity&) { Grid().PositionEntity(a, 2, 0, false, nullptr); }, none,
       second},
      {"slid away",
       [&](GameEntity&, GameEntity& b) {
         // Time is not stepped afterwards: a slide gives up the old cell as soon as it starts, so
         // (1, 0) must read as empty at once.
         Grid().LerpEntityToPosition(b, 2, 0, false, nullptr, platform::Ease::Linear, 0.1f);
       },
       first, none},
      {"refused onto a held cell", [&](GameEntity&, GameEntity& b) { Grid().PositionEntity(b, 0, 0, false, nullptr); },
       first, second},
      {"taken off the list", [&](GameEntity& a, GameEntity&) { worldManager->RemoveEntity(a, false); }, none, second},
      {"destroyed", [&](GameEntity& a, GameEntity&) { builder->Pool().DestroyEntity(a); }, none, second},
      // Two on one cell: the earlier listed is the one standing there.
      {"grid component moved onto the other", [](GameEntity& a, GameEntity&) { a.ReplaceGrid({1, 1}, {1, 0}); }, none,
       first},
      {"grid component removed", [](GameEntity& a, GameEntity&) { a.RemoveGrid(); }, none, second},
      {"moved to the other world", [](GameEntity& a, GameEntity&) { a.ReplaceWorld(WorldType::Second); }, none,
       second},
      {"position written directly away",
       [](GameEntity& a, GameEntity&) { a.grid().gridPosition = DovraIntVector2(3, 0); }, none, second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    GameEntity& a = PlaceBuilding("residential_0", 0, 0);
    GameEntity& b = PlaceBuilding("residential_1", 1, 0);
    // Besides checking the start, these lookups make the grid answer before the change, so an
    // answer kept from here would show up as stale below.
    ASSERT_EQ(Grid().GetEntity(0, 0), &a);
    ASSERT_EQ(Grid().GetEntity(1, 0), &b);
    c.apply(a, b);
    // Asked after the change, because one row destroys a. The expectations just compare its
    // address, and the cleanup must skip it.
    const bool aAlive = builder->Pool().HasEntity(&a);
    EXPECT_EQ(Grid().GetEntity(0, 0), c.at00(a, b));
    EXPECT_EQ(Grid().GetEntity(1, 0), c.at10(a, b));
    EXPECT_EQ(Grid().IsOccupied(0, 0, nullptr), c.at00(a, b) != nullptr);
    for (GameEntity* e : {aAlive ? &a : nullptr, &b}) {
      if (e == nullptr) continue;
      // Clears the board for the next row, whose buildings go onto the same two cells. No row
      // destroys b, so b is cleaned up every time.
      worldManager->RemoveEntity(*e, false);
      builder->Pool().DestroyEntity(*e);
    }
    EXPECT_EQ(Grid().GetEntity(0, 0), nullptr);
    // Four is the number of open cells, so nothing is left standing on them when the next row
    // starts.
    EXPECT_EQ(Grid().GetNumEmptyCells(), 4);
  }
}

}  // namespace
