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
// Seams for later pieces (absent: no effect, or the roll for a mystery box): OpenMysteryBox (the mystery-box panel), PlaySound
// (sound events by id) and BuildingImage (the picture of the discovery panel).

#include <functional>
#include <string>
#include <string_view>

#include "game/data/building_data.h"
#include "framework/common/multicast_event.h"
#include "game/entities/game_entity.h"
#include "game/gameplay/i_action_receiver.h"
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
  static constexpr std::string_view CrateLayer = "Crate";
  static constexpr std::string_view CrateOpenFX = "crateOpenFX";
  static constexpr std::string_view ExperienceFX = "xpFX";
  static constexpr std::string_view CrateOpenedSound = "crateOpened";
  static constexpr std::string_view ExperienceBarPivotTag = "ExperienceBarPivot";
  static constexpr std::string_view XpIconTag = "XpIcon";
  static constexpr std::string_view MysteryPanelViewId = "mystery_panel";
  static constexpr std::string_view NewBuildingPanelViewId = "new_building_panel";
  static constexpr float XpIconPulseScale = 2.0f;
  static constexpr float XpIconPulseSeconds = 0.15f;  // each way

  // Finishes a mystery box: (wasPurchasedOrMystery, chosen building, the box's entity, fx id).
  using OpenCallback = std::function<void(bool, const BuildingVO&, GameEntity&, const std::string&)>;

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

  // The mystery-box panel: given the box (its Crate and Shake already removed), this world and the
  // callback that finishes the opening. While it is absent a box opens at once into the building
  // its weight table rolls (the crate's own cargo when the table offers none), as a mystery crate.
  std::function<void(GameEntity&, World&, OpenCallback)> OpenMysteryBox;
  std::function<void(std::string_view)> PlaySound;
  std::function<platform::SpriteRef(const BuildingVO&)> BuildingImage;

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
  void ShowFX(GameEntity& entity, std::string_view fxId, bool showExpFX);

 private:
  void OpenMysteryBoxByRoll(GameEntity& box, const BuildingVO& cargo, const OpenCallback& finish);

  World& _world;
  GameDataContext* gameDataContext;
  DataProvider* dataProvider = nullptr;
  const platform::Camera* currentEventSystem = nullptr;
  platform::ComponentRef<InputManager> boundInput;
};
