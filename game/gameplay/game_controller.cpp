/*
 * Settles what a released building does to the grid. OnDragEnd finds the cell under the drop point
 * and, from that cell's state, merges, swaps, slides or puts the building back. MergeBuildings
 * then builds the result, takes the pair out of the world, places the result on the partner's cell
 * and announces it while the pair is still alive. Unlocks, discovery and effects come last and
 * work from the merged building alone.
 */
#include "game/gameplay/game_controller.h"
#include "game/effects/experience_trail.h"

#include <cmath>
#include <fmt/format.h>

#include "game/data/data_provider.h"
#include "game/effects/fx_text_setter.h"
#include "game/data/scene_tags.h"
#include "game/entities/pooled_objects.h"
#include "game/gameplay/dragging_controller.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/animator.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

// The view stack pointer is taken from the world here, so the world's navigation controller must
// be set before this controller is built. The references kept here require the world and the
// context to outlive it.
GameController::GameController(World& world, GameDataContext& context)
    : dataProvider(world.WorldManager.GetDataProvider()),
      _world(world),
      gameDataContext(context),
      uiNavigationController(world.NavigationController),
      gameConfig(world.WorldConfig) {}

bool GameController::OnDragStart(GameEntity&) { return true; }

// Does nothing for an entity without an animator component, or whose animator handle is empty, so
// callers need not check first.
void GameController::SetTrigger(GameEntity& entity, const char* trigger) {
  if (!entity.hasAnimator()) return;
  if (platform::Animator* animator = entity.animator().animator.Get()) animator->SetTrigger(trigger);
}

// ---- drop --------------------------------------------------------------------------------------

bool GameController::OnDragEnd(GameEntity& entity) {
  if (!entity.hasBuilding()) return false;
  WGridController& grid = *_world.GridController.Get();
  const platform::Vector3 point = dropPoint->DropPoint();
  Cell* target = grid.GetNerbyCell(point);

  // Tested before occupancy, so a cell that another building is sliding onto never leads to a
  // merge or a swap.
  if (target != nullptr && target->isTempLocked) {
    grid.PositionEntity(entity, true);
    return false;
  }
  if (target != nullptr && grid.IsOccupied(*target)) {
    GameEntity* collided = grid.GetEntity(target->coordinate);
    // The dragged building can find itself here when dropped on its own cell; the identity test
    // keeps it from merging with itself. The null test comes first because the later tests read
    // the partner. Two level 3 buildings of one type are equal, while levels 3 and 4 go on to the
    // swap.
    const bool equal = collided != nullptr && collided != &entity && collided->hasBuilding() && !collided->hasCrate() &&
                       collided->building().buildingType == entity.building().buildingType &&
                       collided->building().level == entity.building().level;
    if (equal) {
      MergeBuildings(entity, *collided, false);
      return true;
    }
    if (collided != nullptr) {
      SwapBuildings(entity, *collided);
    } else {
      // The cell counts as occupied but yields no entity, so there is nothing to merge or swap
      // with.
      grid.PositionEntity(entity, true);
    }
  } else if (target != nullptr && target->isUnlocked) {
    // Copied before the slide starts, because the event must report the cell the building left.
    const DovraIntVector2 oldPosition = entity.grid().gridPosition;
    grid.LerpEntityToPosition(entity, target->coordinate.x, target->coordinate.y, true, &entity, MoveEase,
                              MoveDuration);
    BuildingMoveEvent.Invoke(entity, oldPosition);
  } else {
    grid.PositionEntity(entity, true);
  }
  SetTrigger(entity, IdleTrigger);
  return false;
}

void GameController::SwapBuildings(GameEntity& entity, GameEntity& collided) {
  WGridController& grid = *_world.GridController.Get();
  // Both cells are copied before either slide starts, since the second slide needs the first
  // building's old cell. With buildings at (1,2) and (3,4), the first goes to (3,4) and the second
  // to (1,2).
  const DovraIntVector2 entityPosition = entity.grid().gridPosition;
  const DovraIntVector2 collidedPosition = collided.grid().gridPosition;
  grid.LerpEntityToPosition(entity, collidedPosition.x, collidedPosition.y, true, &collided, MoveEase, MoveDuration);
  grid.LerpEntityToPosition(collided, entityPosition.x, entityPosition.y, true, &entity, MoveEase, MoveDuration);
  BuildingMoveEvent.Invoke(entity, entityPosition);
  BuildingMoveEvent.Invoke(collided, collidedPosition);
}

// ---- merge -------------------------------------------------------------------------------------

void GameController::MergeBuildings(GameEntity& dragged, GameEntity& collided, bool justLogical) {
  WGridController& grid = *_world.GridController.Get();
  WorldManager& worldManager = _world.WorldManager;
  const BuildingComponent& from = dragged.building();
  // Looked up before anything changes, so a missing next level can return with both buildings
  // intact. A level 3 pair asks for level 4.
  const BuildingVO* next = dataProvider.GetBuildingDataByTypeAndLevel(from.buildingType, _world.Type, from.level + 1);
  if (next == nullptr) {
    platform::LogInfo(fmt::format("{0} & {1} have reached max level", from.id, collided.building().id));
    grid.PositionEntity(dragged, true);
    return;
  }

  GameEntity& merged = worldManager.Builder().CreateEntity(*next);
  merged.ReplaceWorld(_world.Type);
  // The pair leaves the saved city in the same write that brings the merged building in: a save
  // between the two (a kill after it) would lose both buildings.
  worldManager.RemoveEntity(dragged, false);
  worldManager.RemoveEntity(collided, false);
  // Removal does not end the entity's life; DestroyEntity does so further down, so the partner's
  // cell can still be read here.
  const DovraIntVector2 at = collided.grid().gridPosition;
  grid.PositionEntity(merged, at.x, at.y, true, nullptr);
  // If placing the merged building did not register it with the manager, the removal of the pair
  // still has to be saved, so the write is requested here.
  if (!worldManager.Contains(merged)) worldManager.PersistMapChanges();
  dataProvider.GainExperience(merged.experience().expGain, _world.Type);

  BuildingMergeEvent.Invoke(dragged, collided);
  BuildingMergeEndEvent.Invoke(merged);
  worldManager.DestroyEntity(dragged);
  worldManager.DestroyEntity(collided);

  grid.TryUnlockCells();
  const std::string mergedId = merged.building().id;
  // AddUnlockedBuilding must stay on the left of the test: a logical merge then still records the
  // unlock and skips only the panel.
  if (dataProvider.AddUnlockedBuilding(mergedId, _world.Type) && !justLogical) ShowDiscovery(mergedId);
  progressIndicator->Refresh();
  if (!justLogical) PlayMergeEffects(merged);
  OnTutorialMerge.Invoke();
  // Checked after the pair is gone and cells have had their chance to unlock, so the count
  // reflects the finished merge.
  if (grid.GetNumEmptyCells() >= 1) ClearIsFull();
}

void GameController::ShowDiscovery(const std::string& buildingId) {
  const BuildingVO* record = dataProvider.GetBuildingDataById(buildingId);
  if (record == nullptr) return;
  // The context is filled before the panel is pushed, so the panel finds the new building's
  // picture and name when it opens.
  gameDataContext.SetDiscroveredBuilding(buildingImages->ImageOf(*record), record->displayName);
  uiNavigationController->PushView(NewBuildingPanelViewId, false);
}

void GameController::PlayMergeEffects(GameEntity& merged) {
  const platform::SceneObject* view = merged.hasView() ? merged.view().view.Get() : nullptr;
  // Without a view, the effect and the trail start from the zero point.
  const platform::Vector3 position = view != nullptr ? view->Position() : platform::Vector3{};

  // The pool may yield no object; the trail and the spawn trigger below run regardless.
  if (platform::SceneObject* fx = PooledObjects::Request(MergeFXId).Get()) {
    fx->SetPosition(position);
    if (auto* text = fx->GetComponent<FxTextSetter>()) text->SetText(fmt::format("+{0}", merged.experience().expGain));
  }

  ExperienceTrail::Play(position, gameConfig.expFXTime, merged.experience().expGain);
  SetTrigger(merged, SpawnTrigger);
}

// Only lowers the flag of this controller's own world; for any other world type neither flag is
// touched.
void GameController::ClearIsFull() {
  if (_world.Type == WorldType::First) gameDataContext.UpdateGreenlandIsFull(false);
  if (_world.Type == WorldType::Second) gameDataContext.UpdateSunsetIsFull(false);
}

std::string GameController::GetTotalBuilding() const {
  std::int64_t total = 0;
  for (GameEntity* building : _world.GetAllBuildingEntities()) {
    // Each power is converted before it is added, so the running sum stays in integers. Levels 1
    // and 3 give 2 + 8, hence "10"; no buildings give "0".
    total += static_cast<std::int64_t>(std::pow(2.0f, static_cast<float>(building->building().level)));
  }
  return std::to_string(total);
}
