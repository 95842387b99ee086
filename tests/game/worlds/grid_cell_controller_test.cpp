/*
 * Checks how a grid tile turns its lock flag, its state and drag events into visible parts. A tile
 * is built from a small template whose children have one-letter names, then driven through its
 * controller, and the outcome is read back from the children's renderers. The parts keep their
 * visibility between calls, so within a test an expectation depends on the calls made before it.
 */
#include "game/worlds/grid_cell_controller.h"

#include <gtest/gtest.h>

#include "game/entities/entity_fixture.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace {

class GridCellControllerTest : public EntityFixture {
 protected:
  void SetUp() override {
    WriteSprite("tile", 100, 100);
    WriteResource("Prefabs/tile.json", R"({"name": "tile",
      "components": [ {"type": "GridCellController", "highlight": "H", "locked": "L", "unlocked": "U", "lock": "K",
                       "mergeHighlight": "M", "partyHighlight": "P", "partyStars": "S"} ],
      "children": [ {"name": "H", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "L", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "U", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "M", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "K", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "P", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/tile"} ]},
                    {"name": "S", "components": [ {"type": "ParticleEffect"} ]} ]})");
    // Registration has to come before Instantiate, which must know the component type that the
    // template names.
    GridCellController::Register(engine.templates);
    tileObject = engine.templates.Instantiate(Scene(), "Prefabs/tile");
    tile = tileObject->GetComponent<GridCellController>();
  }
  // The name must be a child with a SpriteRenderer: H, L, U, M, K or P. S carries just a
  // ParticleEffect, so the tests reach it another way.
  platform::SpriteRenderer* Part(const char* name) { return tileObject->FindChild(name)->GetComponent<platform::SpriteRenderer>(); }
  // Which of highlight, locked, unlocked and merge highlight show, as "HLUM" with '-' for hidden.
  std::string Shown() {
    std::string out;
    // A part keeps its place in the string, so "H-UM" means that L alone is hidden. K, P and S are
    // not covered here; the padlock has a test of its own.
    for (const char* name : {"H", "L", "U", "M"}) out += Part(name)->Enabled() ? name : "-";
    return out;
  }

  platform::SceneObject* tileObject = nullptr;
  GridCellController* tile = nullptr;
};

TEST_F(GridCellControllerTest, TheTemplateBindsEveryPart) {
  // An ASSERT, because the lines after it dereference tile.
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->highlightRenderer.Get(), Part("H"));
  EXPECT_EQ(tile->partyHighlight.Get(), Part("P"));
  EXPECT_EQ(tile->partyStarsParticle.Get(), tileObject->FindChild("S")->GetComponent<platform::ParticleEffect>());
}

TEST_F(GridCellControllerTest, StatesShowTheTileOfTheLockStateAndHighlightOnlyUnlockedCells) {
  tile->SetUnlocked(true, false);
  tile->SetState(CellState::Normal);
  EXPECT_EQ(Shown(), "--U-");
  tile->SetState(CellState::MergeHighlighted);
  EXPECT_EQ(Shown(), "--UM");
  // Dragging in adds H and leaves M as it was, while dragging out clears both.
  tile->OnDragEnter();
  EXPECT_EQ(Shown(), "H-UM");
  tile->OnDragLeave();
  EXPECT_EQ(Shown(), "--U-");

  tile->SetUnlocked(false, false);  // both highlights take the opposite of the flag
  EXPECT_EQ(Shown(), "HL-M");
  tile->SetState(CellState::Normal);  // a locked cell keeps its highlights as they were
  EXPECT_EQ(Shown(), "HL-M");
  // On a locked cell Highlighted switches H off and leaves M, so "HL-M" becomes "-L-M"; Hidden
  // then clears M as well.
  tile->SetState(CellState::Highlighted);
  EXPECT_EQ(Shown(), "-L-M");
  tile->SetState(CellState::Hidden);
  EXPECT_EQ(Shown(), "-L--");
  EXPECT_EQ(tile->cellState, CellState::Hidden);
}

TEST_F(GridCellControllerTest, ThePadlockShowsOnlyOnALockedCellThatAsksForIt) {
  ASSERT_EQ(tile->lockRenderer.Get(), Part("K"));
  tile->SetUnlocked(false, false);
  tile->SetState(CellState::Hidden);
  EXPECT_FALSE(Part("K")->Enabled()) << "a locked cell is calm ground by default";
  tile->SetLockShown(true);
  EXPECT_TRUE(Part("K")->Enabled());
  EXPECT_TRUE(tile->LockShown());
  tile->SetState(CellState::Normal);
  EXPECT_TRUE(Part("K")->Enabled()) << "states leave the padlock alone";
  tile->SetUnlocked(true, false);
  EXPECT_FALSE(Part("K")->Enabled()) << "an open cell never shows it";
  EXPECT_FALSE(tile->LockShown());
  // A request made while the cell is open is remembered: nothing shows yet, but locking the cell
  // again brings up the padlock without another request.
  tile->SetLockShown(true);
  EXPECT_FALSE(Part("K")->Enabled());
  tile->SetUnlocked(false, false);
  EXPECT_TRUE(Part("K")->Enabled());
  tile->SetLockShown(false);
  EXPECT_FALSE(Part("K")->Enabled());
}

TEST_F(GridCellControllerTest, SortOrderPutsTheHighlightsAndPartyPartsAboveTheTile) {
  // A base order of n gives n to H, L and U, n + 1 to M, K and P, and n + 2 to the stars, so -3
  // yields -3, -2 and -1.
  tile->SetSortOrder(-3);
  EXPECT_EQ(Part("H")->sortingOrder, -3);
  EXPECT_EQ(Part("L")->sortingOrder, -3);
  EXPECT_EQ(Part("U")->sortingOrder, -3);
  EXPECT_EQ(Part("M")->sortingOrder, -2);
  EXPECT_EQ(Part("K")->sortingOrder, -2);
  EXPECT_EQ(Part("P")->sortingOrder, -2);
  EXPECT_EQ(tile->partyStarsParticle.Get()->sortingOrder, -1);

  // The stars must be seen playing first, or the checks after the unlock would pass without
  // proving a change.
  tile->SetAsPartyHouse(true);
  EXPECT_TRUE(tile->partyStarsParticle.Get()->IsPlaying());
  tile->SetUnlocked(true, false);  // unlocking hides the party stars
  EXPECT_FALSE(tile->partyStarsParticle.Get()->IsPlaying());
  EXPECT_FALSE(tile->partyStarsParticle.Get()->Enabled());
}

}  // namespace
