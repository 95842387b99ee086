#pragma once
// GameController: one world's merge rules — what happens when the player lets go of a dragged
// building. It is the dragging controller's drag handler.
//
// Drop (OnDragEnd): the target is the unlocked cell nearest to the finger's point on the ground
// (a drop outside the grid or on a locked cell therefore lands on the nearest unlocked cell).
//   - not a building (a crate, a mystery box): nothing
//   - target temp-locked (a building is sliding onto it): back to its own cell at once
//   - target holds an equal building (family, level, not a crate, not itself): merge
//   - target holds anything else: the two swap, each sliding 0.1 s (dropping a building on its
//     own cell takes this path and settles it there)
//   - target free: the building slides there
//   - no target at all: back to its own cell at once
// The animation trigger "idle" follows every drop that did not merge.
//
// Merge (MergeBuildings): the catalogue's next level of the family in this world replaces both
// buildings on the partner's cell and earns its expGain; at the top of a family both stay, with
// the log line "{0} & {1} have reached max level". Events, in order: BuildingMergeEvent (both
// inputs still alive), BuildingMergeEndEvent (the result), then the inputs are destroyed; the
// class-wide OnTutorialMerge ends every merge.
//
// Services (each always present; the defaults stand in for parts of the game not built yet):
//   building images    the discovery panel's picture (default: none)
//   progress indicator the navigation's progress button, refreshed after every merge (default: none)
//   drop point         where the finger meets the ground (default: the pointer's terrain ray)

#include <cstdint>
#include <functional>
#include <string>

#include "framework/common/multicast_event.h"
#include "game/data/i_building_image_source.h"
#include "game/data/no_building_images.h"
#include "game/entities/game_entity.h"
#include "game/gameplay/i_drag_handler.h"
#include "game/gameplay/i_drop_point_source.h"
#include "game/gameplay/i_progress_indicator.h"
#include "game/gameplay/no_progress_indicator.h"
#include "game/gameplay/terrain_drop_point.h"
#include "game/grid/dovra_int_vector2.h"
#include "platform/core/vector.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/sprite.h"
#include "platform/tween/easing.h"

class DataProvider;
class GameDataContext;
class IViewStack;
class World;
struct GameConfig;

class GameController : public IDragHandler, public platform::IInitializeSystem {
 public:
  static constexpr float MoveDuration = 0.1f;
  static constexpr platform::Ease MoveEase = platform::Ease::OutExpo;
  static constexpr const char* NewBuildingPanelViewId = "new_building_panel";
  static constexpr const char* MergeFXId = "mergeFX";
  static constexpr const char* IdleTrigger = "idle";
  static constexpr const char* SpawnTrigger = "Spawn";

  // The data provider comes from the world's manager, the view stack is the world's own.
  GameController(World& world, GameDataContext& gameDataContext);

  // (building, its grid position before the move): once per building a drop moves.
  MulticastEvent<GameEntity&, DovraIntVector2> BuildingMoveEvent;
  // (dragged, collided): once per merge, before the two are destroyed.
  MulticastEvent<GameEntity&, GameEntity&> BuildingMergeEvent;
  // (merged): right after BuildingMergeEvent.
  MulticastEvent<GameEntity&> BuildingMergeEndEvent;
  // At the end of every merge, for the tutorial.
  static inline MulticastEvent<> OnTutorialMerge;

  // Nothing to prepare.
  void Initialize() override {}

  bool OnDragStart(GameEntity& entity) override;
  // The drop rules of the header comment; true only when a merge happened.
  bool OnDragEnd(GameEntity& entity) override;
  // `justLogical` skips the discovery panel and every effect. After a merge both inputs are gone;
  // neither reference may be used.
  void MergeBuildings(GameEntity& dragged, GameEntity& collided, bool justLogical);

  // Decimal text of the sum of 2^level over this world's buildings.
  std::string GetTotalBuilding() const;

  // Each must outlive the controller.
  void SetBuildingImages(const IBuildingImageSource& images) { buildingImages = &images; }
  void SetProgressIndicator(IProgressIndicator& indicator) { progressIndicator = &indicator; }
  void SetDropPointSource(const IDropPointSource& source) { dropPoint = &source; }

 private:
  static void SetTrigger(GameEntity& entity, const char* trigger);
  void SwapBuildings(GameEntity& entity, GameEntity& collided);
  void ShowDiscovery(const std::string& buildingId);
  void PlayMergeEffects(GameEntity& merged);
  void ClearIsFull();

  DataProvider& dataProvider;
  World& _world;
  GameDataContext& gameDataContext;
  IViewStack* uiNavigationController;
  const GameConfig& gameConfig;
  NoBuildingImages noBuildingImages;
  const IBuildingImageSource* buildingImages = &noBuildingImages;  // never null
  NoProgressIndicator noProgressIndicator;
  IProgressIndicator* progressIndicator = &noProgressIndicator;  // never null
  TerrainDropPoint terrainDropPoint;
  const IDropPointSource* dropPoint = &terrainDropPoint;  // never null
};
