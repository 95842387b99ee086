/*
 * Drives the dragging controller along the path a finger takes: simulated pointer events enter the
 * headless backend, an application frame carries them on, and the controller selects, drags and
 * drops buildings on the grid. Press, MoveTo and Release each send one event and then run one
 * frame, so the checks after them see its effect. Those checks read the selection, the cell
 * highlights, the sort order of the sprites and the number of merges. A slide started by a drop
 * needs several more frames before positions can be compared.
 */
#include "game/gameplay/dragging_controller.h"

#include <gtest/gtest.h>

#include "game/data/scene_layers.h"
#include "game/gameplay/i_drag_gate.h"
#include "gameplay_fixture.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using gameplay_testing::GameplayFixture;

// Runs both worlds' frame steps first in every frame, as the game root does.
class WorldRunner : public platform::Component {
 public:
  explicit WorldRunner(std::vector<std::unique_ptr<World>>& worlds) : worlds_(worlds) {}
  int UpdateOrder() const override { return -1000; }
  void Update() override {
    for (auto& world : worlds_) world->Execute();
  }

 private:
  std::vector<std::unique_ptr<World>>& worlds_;
};

class DraggingControllerTest : public GameplayFixture {
 protected:
  DraggingControllerTest() {
    // ScreenOf projects with engine->screenSize, so the backend has to use the same size, or a
    // press would miss the cell it is aimed at.
    backend.SetScreenSize(engine->screenSize);
    app = std::make_unique<platform::Application>(*engine, backend);
    StartGameplay();
    Scene().CreateObject("main").AddComponent<WorldRunner>(worlds);
    Game().BuildingMergeEvent.Add([this](GameEntity&, GameEntity&) { ++merges; });
  }
  // The application was built on the base fixture's engine and on backend, so it goes first, while
  // both still exist.
  ~DraggingControllerTest() override { app.reset(); }

  void Frame() { app->RunFrame(1.0 / 60); }
  // Finds the pixel a finger would touch by projecting the cell's world position through the main
  // camera. Both worlds go through the same camera, so a cell of the second world gives a
  // different point.
  platform::Vector2 ScreenOf(int x, int y, WorldType world = WorldType::First) {
    return mainCamera->WorldToScreenPoint(Grid(world).GetCellPosition(x, y), engine->screenSize);
  }
  void Press(int x, int y) {
    backend.PointerDown(ScreenOf(x, y));
    Frame();
  }
  void MoveTo(int x, int y) {
    backend.PointerMove(ScreenOf(x, y));
    Frame();
  }
  void Release(int x, int y) {
    backend.PointerUp(ScreenOf(x, y));
    Frame();
  }
  int SortOrder(GameEntity& e) { return e.view().FirstSprite()->sortingOrder; }

  platform::HeadlessBackend backend;
  std::unique_ptr<platform::Application> app;
  int merges = 0;
};

TEST_F(DraggingControllerTest, PressMoveAndReleaseOverAnEqualBuildingMergesThem) {
  GameEntity& dragged = PlacePickable("residential_0", 0, 0);
  PlacePickable("residential_0", 2, 0);

  // The press alone selects the building and raises its sprite; IsDragging turns true only with
  // the move that follows.
  Press(0, 0);
  EXPECT_EQ(Dragging().SelectedObject(), &dragged);
  EXPECT_FALSE(Dragging().IsDragging());
  EXPECT_EQ(SortOrder(dragged), DraggingController::DraggedSortOrder);

  MoveTo(1, 0);
  EXPECT_TRUE(Dragging().IsDragging());
  EXPECT_FLOAT_EQ(ViewPosition(dragged).x, Grid().GetCellPosition(1, 0).x);
  EXPECT_FLOAT_EQ(ViewPosition(dragged).z, mainCamera->Object().Position().z + 1.0f);
  // The empty cell under the finger and the waiting partner carry different marks at the same
  // time; the partner is marked before the finger gets there.
  EXPECT_EQ(TileState(1, 0), CellState::Highlighted);
  EXPECT_EQ(TileState(2, 0), CellState::MergeHighlighted);
  MoveTo(2, 0);
  // Entering the partner's cell marks it afresh as a partner.
  EXPECT_EQ(TileState(2, 0), CellState::MergeHighlighted);
  EXPECT_EQ(TileState(1, 0), CellState::Normal);

  Release(2, 0);
  EXPECT_EQ(merges, 1);
  EXPECT_EQ(IdAt(2, 0), "residential_1");
  EXPECT_EQ(At(0, 0), nullptr);
  EXPECT_EQ(Dragging().SelectedObject(), nullptr);
  EXPECT_FALSE(Dragging().IsDragging());
  EXPECT_TRUE(CellsIn(CellState::Highlighted).empty());
  EXPECT_TRUE(CellsIn(CellState::MergeHighlighted).empty());
}

TEST_F(DraggingControllerTest, ReleasingOverAnEmptyCellMovesTheBuildingThere) {
  GameEntity& dragged = PlacePickable("residential_0", 0, 0);
  Press(0, 0);
  MoveTo(0, 1);
  Release(0, 1);
  EXPECT_EQ(At(0, 1), &dragged);
  EXPECT_EQ(SortOrder(dragged), DraggingController::DroppedSortOrder);
  // Ten frames of 1/60 s are about 0.17 s, enough for the slide to end. By then the sort order has
  // gone from the dropped value to the one for row 1, the y of the new cell.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(ViewPosition(dragged), Grid().GetCellPosition(0, 1));
  EXPECT_EQ(SortOrder(dragged), Grid().EntitySortOrder(1) * ViewComponent::SortOrderFactor);
}

TEST_F(DraggingControllerTest, MovingBackAndForthKeepsOneHighlightedCellAndThePartnersMarked) {
  PlacePickable("residential_0", 0, 0);
  PlacePickable("residential_0", 1, 0);
  PlacePickable("residential_0", 0, 1);
  PlacePickable("residential_1", 2, 0);
  Press(0, 0);
  // Between the building's own cell and a cell of another level, neither of them a partner.
  for (int x : {2, 0, 2, 0, 2}) {
    MoveTo(x, 0);
    // The whole list is compared, so a mark left on the cell visited before fails just as a
    // missing one does. The building's own cell is highlighted like any other when the finger
    // returns to it.
    EXPECT_EQ(CellsIn(CellState::Highlighted), (std::vector<DovraIntVector2>{{x, 0}}));
    EXPECT_EQ(CellsIn(CellState::MergeHighlighted), (std::vector<DovraIntVector2>{{1, 0}, {0, 1}}));
  }
  Release(0, 0);
  EXPECT_TRUE(CellsIn(CellState::Highlighted).empty());
  EXPECT_TRUE(CellsIn(CellState::MergeHighlighted).empty());
}

TEST_F(DraggingControllerTest, PressesThatPickNothing) {
  GameEntity& own = PlacePickable("residential_0", 0, 0);
  PlacePickable("sunset_residential_0", 0, 0, WorldType::Second);

  struct Case {
    const char* name;
    // A function and not a fixed point, because some cases change the world first and must do so
    // right before their own press. A slide started while the table is built would be over by its
    // turn.
    std::function<platform::Vector2()> setUp;
  };
  struct ClosedDragGate : IDragGate {
    bool CanDrag() const override { return false; }
  } closedGate;
  // The cases share one world, so their order matters. The slide heads for (1, 0), which the case
  // before it needs empty, and the closed gate stays set, so a case added after it would run with
  // dragging forbidden.
  const Case cases[] = {
      {"a building of the other world", [&] { return ScreenOf(0, 0, WorldType::Second); }},
      {"an empty cell", [&] { return ScreenOf(1, 0); }},
      {"a building still sliding",
       [&] {
         Grid().LerpEntityToPosition(own, 1, 0, true, &own, platform::Ease::OutExpo, 0.1f);
         return ScreenOf(0, 0);
       }},
      {"while the tutorial forbids dragging",
       [&] {
         Dragging().SetDragGate(closedGate);
         return ScreenOf(0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::Vector2 at = c.setUp();
    backend.PointerDown(at);
    Frame();
    EXPECT_EQ(Dragging().SelectedObject(), nullptr);
    // Each world has its own controller, so a press that one of them rightly ignores could still
    // be picked up by the other.
    EXPECT_EQ(Dragging(WorldType::Second).SelectedObject(), nullptr);
    backend.PointerUp(at);
    // About 0.17 s lets the 0.1 s slide finish before the next case starts.
    for (int i = 0; i < 10; ++i) Frame();
  }
}

TEST_F(DraggingControllerTest, APressThroughAUIControlPicksNothingButAReleaseOverOneEndsTheDrag) {
  GameEntity& dragged = PlacePickable("residential_0", 0, 0);
  // The UI camera takes the main camera's x, y and size so that a world position falls on the same
  // pixel in both. The panel can then cover a cell on the screen simply by standing at that cell's
  // position.
  uiCamera->Object().SetPosition({mainCamera->Object().Position().x, mainCamera->Object().Position().y, -8});
  uiCamera->orthographicSize = mainCamera->orthographicSize;
  platform::SceneObject& panel = Scene().CreateObject("panel");
  panel.SetLayer(platform::LayerTable::kUI);
  panel.SetPosition(Grid().GetCellPosition(0, 0));
  panel.AddComponent<platform::BoxCollider>();

  Press(0, 0);
  EXPECT_EQ(Dragging().SelectedObject(), nullptr);
  Release(0, 0);
  for (int i = 0; i < 3; ++i) Frame();

  // The panel now covers the destination instead, so the press is clear of it and the release is
  // not.
  panel.SetPosition(Grid().GetCellPosition(0, 1));
  Press(0, 0);
  MoveTo(0, 1);
  ASSERT_TRUE(Dragging().IsDragging());
  Release(0, 1);
  EXPECT_EQ(At(0, 1), &dragged);
  EXPECT_EQ(Dragging().SelectedObject(), nullptr);
}

TEST_F(DraggingControllerTest, PickingFollowsTheLayerPriority) {
  // Over a cell with nothing on it, only pictures reach the finger: two of them here.
  GameEntity& below = PlacePickable("residential_0", 0, 0);
  GameEntity& top = PlaceBuilding("residential_1", 1, 0);
  // Only the view moves; on the grid the building stays at (0, 0). The cell (0, 1) has no entity
  // of its own, which leaves the choice to the two views.
  below.view().view.Get()->SetPosition(Grid().GetCellPosition(0, 1));
  platform::SceneObject& topView = *top.view().view.Get();
  topView.SetLayer(Scene().Layers().NameToLayer(SceneLayers::DRAG));
  topView.AddComponent<platform::BoxCollider>();
  topView.SetPosition(ViewPosition(below) + platform::Vector3{0, 0, 1});  // behind, but preferred

  // A plain move is enough here, since the input target is available without a press.
  backend.PointerMove(ScreenOf(0, 1));
  Frame();
  EXPECT_EQ(Dragging().LayerPriority(), (std::vector<std::string>{"DragLayer", "Buildings"}));
  EXPECT_EQ(Dragging().GetInputTarget(), &top);
}

// A tall building's picture reaches over the cells behind it; a press there is about what stands
// on the pressed cell, and a tap never moves anything.
TEST_F(DraggingControllerTest, APressPicksByTheCellItLandsOnAndATapMovesNothing) {
  struct Case {
    const char* what;
    bool crateBehind;  // a crate rather than a building on the cell behind
    bool drag;         // the press moves to an empty cell before the release
  };
  const Case cases[] = {
      {"a tap on the building behind", false, false},
      {"a tap on the crate behind", true, false},
      {"a drag of the building behind", false, true},
      {"a drag from the crate behind", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Cell& cell : Grid().Cells) {
      if (GameEntity* e = At(cell.coordinate.x, cell.coordinate.y)) worldManager->DestroyEntity(*e);
    }
    Frame();
    GameEntity& tall = PlacePickable("residential_0", 0, 1);
    // Its picture stretches up over the cell behind, (0, 0), and is drawn in front of it.
    platform::SceneObject& tallView = *tall.view().view.Get();
    tallView.GetComponent<platform::BoxCollider>()->size = {1, 3};
    tallView.SetPosition(ViewPosition(tall) + platform::Vector3{0, 0, -0.5f});
    // In the building cases both are residential_0, so picking the tall one by mistake and
    // releasing it here would merge the pair, and the merge count below would show it.
    GameEntity& behind = c.crateBehind ? PlaceCrate(0, 0) : PlacePickable("residential_0", 0, 0);

    Press(0, 0);
    // Only the tall building is ruled out. What is selected instead stays open, as the cell behind
    // may hold a crate.
    EXPECT_NE(Dragging().SelectedObject(), &tall);
    if (c.drag) MoveTo(2, 0);
    Release(c.drag ? 2 : 0, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(At(0, 1), &tall);
    EXPECT_EQ(merges, 0);
    // A crate stays where it is even when the finger drags away from it, so its cell and the empty
    // destination are both checked.
    if (c.crateBehind) {
      EXPECT_EQ(At(0, 0), &behind);
      EXPECT_EQ(At(2, 0), nullptr);
    } else {
      EXPECT_EQ(At(c.drag ? 2 : 0, 0), &behind);
    }
  }
}

}  // namespace
