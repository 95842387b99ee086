#pragma once
// CrateOpenerController: opens the crates of one world when the player taps them. A tapped crate
// that has landed becomes the building it holds, on its own cell with its own id, and the player
// gains that building's experience (which may raise the level and unlock cells). A mystery box is
// handed to the mystery-box panel instead, which lets the player choose the result and then calls
// OpenCrateAndShowBuilding to finish; without a panel it opens into the building its roll gives.
//
// A tap is the "LeftMouseDown" action of the input manager: a ray from the main camera through the
// pointer against the "Crate" layer. Falling crates (their cell is temp-locked) and taps over the
// interface ("UI" layer, seen by the interface camera passed with the action) open nothing.
//
// Finishing an opening, in order: the building's components and scene object, placed on its cell
// and saved there; experience (expGainOnPurchase for bought and mystery crates, else expGain);
// newly allowed cells; "crate_count" one down; the discovery (with the discovery panel for a first
// find that is not the level-0 Residential building); the sound and effects; the city saved;
// OnTutorialCrateOpen, then CrateOpenEvent.
//
// Seams for later pieces, each absent until given: the mystery-box panel (until then a box opens
// by its roll), the sound player and the building images (the picture of the discovery panel).

#include <functional>
#include <string>
#include <string_view>

#include "framework/common/multicast_event.h"
#include "framework/services/i_sound_player.h"
#include "framework/services/silent_sound_player.h"
#include "game/data/building_data.h"
#include "game/data/i_building_image_source.h"
#include "game/data/no_building_images.h"
#include "game/entities/game_entity.h"
#include "game/gameplay/i_action_receiver.h"
#include "game/gameplay/i_mystery_box_panel.h"
#include "game/gameplay/no_mystery_box_panel.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/sprite.h"

class DataProvider;
class GameDataContext;
class InputManager;
class World;

class CrateOpenerController : public platform::IInitializeSystem, public IActionReceiver {
 public:
  static constexpr std::string_view CrateOpenFX = "crateOpenFX";
  static constexpr std::string_view CrateOpenedSound = "crateOpened";
  static constexpr std::string_view MysteryPanelViewId = "mystery_panel";
  static constexpr std::string_view NewBuildingPanelViewId = "new_building_panel";

  using OpenCallback = IMysteryBoxPanel::OpenCallback;

  // The world (its grid, world manager and data provider) must outlive the controller; the
  // context may be null (nothing is published).
  CrateOpenerController(World& world, GameDataContext* gameDataContext);
  ~CrateOpenerController() override;
  CrateOpenerController(const CrateOpenerController&) = delete;
  CrateOpenerController& operator=(const CrateOpenerController&) = delete;

  // Raised after every opening, with the opened entity (the frozen-house and party-house
  // controllers listen).
  MulticastEvent<GameEntity&> CrateOpenEvent;
  // Raised after every opening of any world, before CrateOpenEvent (the tutorial listens).
  static inline MulticastEvent<> OnTutorialCrateOpen;

  // The mystery-box panel (none until given: a tapped box then opens at once into the building its
  // weight table rolls, or the crate's own cargo when the table offers none) and the discovery
  // panel's pictures (none until given). Each must outlive the controller.
  void SetMysteryBoxPanel(IMysteryBoxPanel& panel) { mysteryBoxPanel = &panel; }
  void SetBuildingImages(const IBuildingImageSource& images) { buildingImages = &images; }

  // Plays "crateOpened" on every opening; silent until one is given. It must outlive the controller.
  void SetSoundPlayer(ISoundPlayer& player) { soundPlayer = &player; }

  // Takes the data provider and binds to "LeftMouseDown" of the scene's input manager.
  void Initialize() override;

  bool OnActionTrigger(const std::string& actionID, const platform::Camera* current) override;
  bool OnActionEnd(const std::string& actionID, const platform::Camera* current) override;

  // The landed crate under the pointer; a null handle when none.
  platform::ObjectRef GetSelectedCrate();
  // True when a crate of this world was opened or handed to the mystery-box panel.
  bool HandleLeftMouseDown();
  void OpenCrateAndShowBuilding(bool wasPurchasedOrMystery, const BuildingVO& buildingData, GameEntity& entity,
                                const std::string& fx);
  void AddUnlockedBuilding(GameEntity& entity, const BuildingVO& buildingData);
  void DecreaseCrateCount();
  // `experience` is the amount the opening gained, shown on the experience star.
  void ShowFX(GameEntity& entity, std::string_view fxId, bool showExpFX, int experience = 0);

 private:
  void OpenMysteryBoxByRoll(GameEntity& box, const BuildingVO& cargo, const OpenCallback& finish);

  World& _world;
  GameDataContext* gameDataContext;
  DataProvider* dataProvider = nullptr;
  const platform::Camera* currentEventSystem = nullptr;
  platform::ComponentRef<InputManager> boundInput;
  SilentSoundPlayer silentSoundPlayer;
  ISoundPlayer* soundPlayer = &silentSoundPlayer;  // never null
  NoMysteryBoxPanel noMysteryBoxPanel;
  IMysteryBoxPanel* mysteryBoxPanel = &noMysteryBoxPanel;  // never null
  NoBuildingImages noBuildingImages;
  const IBuildingImageSource* buildingImages = &noBuildingImages;  // never null
};
