/*
 * Places buildings on the grid, asks the highlighter for the merge partners of a dragged one, and
 * checks which tiles change state and which "MaxLevel" sprites are switched on. Clear must undo
 * both. Tile marks are checked with the fixture's usual content, while the marker tests need added
 * top-level buildings and their templates. Which world is displayed matters for the markers but
 * not for the tiles.
 */
#include "game/gameplay/merge_highlighter_controller.h"

#include <gtest/gtest.h>

#include "gameplay_fixture.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using gameplay_testing::GameplayFixture;

// Adds a level-29 family of the first world and a level-20 one of the second, whose templates carry
// the "MaxLevel" marker where each world looks for it.
game_content_testing::ContentEdit TopLevels() {
  // The edit replaces the fixture's default one, so it has to apply PickingLayers itself.
  return [](std::map<std::string, std::string>& docs) {
    gameplay_testing::PickingLayers()(docs);
    auto& catalogue = docs["Data/Squishys/squishy_data"];
    // Inserting before the last ']' keeps the existing entries, and the leading comma separates
    // the new ones from them.
    catalogue.insert(catalogue.rfind(']'), R"(,
      {"buildingType": "Office", "id": "office_29", "level": 29, "prefabPath": "Prefabs/top_first",
       "softCurrencyGen": 1, "softCurrencyGenPeriod": 5, "maxMergeMult": 1, "dimensions": {"x": 1, "y": 1}, "worldType": 0},
      {"buildingType": "Office", "id": "sunset_office_20", "level": 20, "prefabPath": "Prefabs/top_second",
       "softCurrencyGen": 1, "softCurrencyGenPeriod": 5, "maxMergeMult": 1, "dimensions": {"x": 1, "y": 1}, "worldType": 1})");
    // Builds a JSON list counting from 1: levels(3) gives "[1, 2, 3]".
    const auto levels = [](int n) {
      std::string list = "[";
      for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::to_string(i + 1);
      return list + "]";
    };
    // The lists hold 30 and 21 values, one more than the top levels 29 and 20, so counting from 0
    // each level has an entry.
    docs["Data/SoftCurrencyGenFactory"] =
        R"({"softCurrencyGen": )" + levels(30) + R"(, "softCurrencyGenSecondWorld": )" + levels(21) + "}";
  };
}

class MergeHighlighterTest : public GameplayFixture {
 protected:
  MergeHighlighterTest() { StartGameplay(); }
};

// The neighbour of the same id is marked; the next level up and the crate are not.
TEST_F(MergeHighlighterTest, OnlyBuildingsOfTheSameFamilyAndLevelAreMarked) {
  GameEntity& dragged = PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("residential_0", 1, 0);
  PlaceBuilding("residential_1", 2, 0);
  PlaceCrate(0, 1);

  Highlighter().HighlightMerges(dragged);
  EXPECT_EQ(CellsIn(CellState::MergeHighlighted), (std::vector<DovraIntVector2>{{1, 0}}));
  EXPECT_EQ(TileState(0, 0), CellState::Normal);  // not itself

  // A second call without a Clear leaves two entries although there is one partner, and a single
  // Clear must still empty the list and reset the tile.
  Highlighter().HighlightMerges(dragged);
  EXPECT_EQ(Highlighter().HighlightedCells().size(), 2u);
  Highlighter().Clear();
  EXPECT_TRUE(CellsIn(CellState::MergeHighlighted).empty());
  EXPECT_TRUE(Highlighter().HighlightedCells().empty());
}

class MaxLevelMarkerTest : public GameplayFixture {
 protected:
  // The templates are written before any building that uses them is placed; in the second one the
  // marker sits a level deeper, below "Sprite".
  MaxLevelMarkerTest() : GameplayFixture(TopLevels()) {
    Write("Prefabs/top_first.json", R"({"name": "top", "children": [
      {"name": "MaxLevel", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]}]})");
    Write("Prefabs/top_second.json", R"({"name": "top", "children": [
      {"name": "Sprite", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ],
       "children": [ {"name": "MaxLevel", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]} ]}]})");
    StartGameplay();
  }
  // The found object is used without a null check, so call this only for buildings whose template
  // has the marker.
  platform::SpriteRenderer* Marker(GameEntity& e) {
    return e.view().view.Get()->FindByPath(e.hasWorld() && e.world().WorldType == WorldType::Second ? "Sprite/MaxLevel" : "MaxLevel")
        ->GetComponent<platform::SpriteRenderer>();
  }
};

TEST_F(MaxLevelMarkerTest, ATopLevelPartnerOfTheDisplayedWorldShowsItsMarkerUntilCleared) {
  GameEntity& dragged = PlaceBuilding("office_29", 0, 0);
  GameEntity& partner = PlaceBuilding("office_29", 1, 0);
  // Switched off by hand first, so that finding it on proves the highlighter did it.
  Marker(partner)->SetEnabled(false);

  Highlighter().HighlightMerges(dragged);
  EXPECT_TRUE(Marker(partner)->Enabled());
  EXPECT_TRUE(quiet.Contains("max building world first"));
  Highlighter().Clear();
  EXPECT_FALSE(Marker(partner)->Enabled());
}

TEST_F(MaxLevelMarkerTest, TheSecondWorldLooksForItsMarkerUnderTheFirstSprite) {
  World::SetActiveWorld(WorldType::Second);
  GameEntity& dragged = PlaceBuilding("sunset_office_20", 0, 0, WorldType::Second);
  GameEntity& partner = PlaceBuilding("sunset_office_20", 1, 0, WorldType::Second);
  Marker(partner)->SetEnabled(false);

  Highlighter(WorldType::Second).HighlightMerges(dragged);
  EXPECT_TRUE(Marker(partner)->Enabled());
  EXPECT_EQ(Highlighter(WorldType::Second).MaxLevelSprites().size(), 1u);
  Highlighter(WorldType::Second).Clear();
  EXPECT_FALSE(Marker(partner)->Enabled());
}

// The dragged pair is in the first world while the second is displayed: the tile is still marked,
// but the sprite stays off.
TEST_F(MaxLevelMarkerTest, NoMarkerWhenTheOtherWorldIsDisplayed) {
  World::SetActiveWorld(WorldType::Second);
  GameEntity& dragged = PlaceBuilding("office_29", 0, 0);
  GameEntity& partner = PlaceBuilding("office_29", 1, 0);
  Marker(partner)->SetEnabled(false);
  Highlighter().HighlightMerges(dragged);
  EXPECT_FALSE(Marker(partner)->Enabled());
  EXPECT_EQ(TileState(1, 0), CellState::MergeHighlighted);
}

}  // namespace
