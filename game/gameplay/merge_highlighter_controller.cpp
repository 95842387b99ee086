/*
 * Finds the buildings a dragged building could merge with, sets their tiles to the merge state and
 * switches on a marker sprite for partners at the top level. HighlightMerges walks all building
 * entities and passes each match to MarkMaxLevel. Both methods record what they changed in two
 * lists, and Clear uses those lists to undo the marks. Marks add up over successive
 * HighlightMerges calls until Clear runs.
 */
#include "game/gameplay/merge_highlighter_controller.h"

#include "game/entities/game_entity.h"
#include "game/worlds/base_grid_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/world.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

MergeHighlighterController::MergeHighlighterController(World& world) : _world(world) {}

// Drops the handles without touching tiles or sprites, so marks still showing are not undone here;
// Clear does that.
void MergeHighlighterController::Initialize() {
  highlightedCells.clear();
  maxLevelSprites.clear();
}

void MergeHighlighterController::HighlightMerges(const GameEntity& building) {
  if (!building.hasBuilding()) return;
  const BuildingComponent& dragged = building.building();
  WGridController* grid = _world.GridController.Get();
  for (GameEntity* partner : _world.GetAllBuildingEntities()) {
    // The dragged building is never its own partner. The hasGrid test must come before grid() is
    // read below.
    if (partner == &building || partner->hasCrate() || !partner->hasGrid()) continue;
    const BuildingComponent& candidate = partner->building();
    if (candidate.buildingType != dragged.buildingType || candidate.level != dragged.level) continue;

    if (grid != nullptr) {
      const DovraIntVector2 at = partner->grid().gridPosition;
      if (grid->IsValidPosition(at.x, at.y, DovraIntVector2(1, 1))) {
        if (GridCellController* tile = BaseGridController::TileOf(grid->GetCell(at))) {
          tile->SetState(CellState::MergeHighlighted);
          highlightedCells.emplace_back(tile);
        }
      }
    }
    // Called outside the grid checks, so a partner whose tile was not marked can still get its
    // marker.
    MarkMaxLevel(*partner);
  }
}

void MergeHighlighterController::MarkMaxLevel(GameEntity& partner) {
  if (!partner.hasView()) return;
  platform::SceneObject* view = partner.view().view.Get();
  if (view == nullptr) return;
  const int level = partner.building().level;
  // A level 20 building in the First world gets a marked tile but no marker, since 20 is not 29.
  if (World::ActiveWorld() == WorldType::First && level == FirstWorldMaxLevel) {
    platform::LogInfo("max building world first");
    platform::SpriteRenderer* sprite = view->GetComponentInChildren<platform::SpriteRenderer>(true);
    // The search returns one sprite, which may be another part of the building; the name test
    // keeps that one from being switched on and later off.
    if (sprite != nullptr && sprite->Object().Name() == MaxLevelSpriteName) {
      sprite->SetEnabled(true);
      maxLevelSprites.emplace_back(sprite);
    }
  } else if (World::ActiveWorld() == WorldType::Second && level == SecondWorldMaxLevel) {
    platform::LogInfo("max building world second");
    platform::SpriteRenderer* first = view->GetComponentInChildren<platform::SpriteRenderer>(true);
    // In the Second world the marker is looked for one step deeper, on child 0 of the object that
    // holds the sprite found.
    platform::SceneObject* child = first != nullptr ? first->Object().Child(0) : nullptr;
    platform::SpriteRenderer* sprite = child != nullptr ? child->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (sprite != nullptr && sprite->Object().Name() == MaxLevelSpriteName) {
      sprite->SetEnabled(true);
      maxLevelSprites.emplace_back(sprite);
    }
  }
}

void MergeHighlighterController::Clear() {
  for (const auto& tile : highlightedCells) {
    // The state from before the highlight is not remembered; the tile goes to Normal whatever it
    // was.
    if (GridCellController* t = tile.Get()) t->SetState(CellState::Normal);
  }
  highlightedCells.clear();
  for (const auto& sprite : maxLevelSprites) {
    if (platform::SpriteRenderer* s = sprite.Get()) s->SetEnabled(false);
  }
  maxLevelSprites.clear();
}
