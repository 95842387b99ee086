/*
 * Opens a crate when the player presses on one in this world and turns it into a building. A press
 * arrives through the input manager, a raycast finds the crate's object, and the world manager
 * maps that back to its entity. A plain crate opens with its own building; a mystery box goes to
 * the panel or, when that is unavailable, to a roll. All these ways meet in
 * OpenCrateAndShowBuilding, which rebuilds the entity, books experience and crate count, then
 * saves and notifies. Initialize must run before the first press, because it sets the data
 * provider and binds the input.
 */
#include "game/gameplay/crate_opener_controller.h"
#include "game/effects/experience_trail.h"

#include "framework/common/util_scene.h"
#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/data/scene_layers.h"
#include "game/data/scene_tags.h"
#include "game/entities/entity_builder.h"
#include "game/entities/pooled_objects.h"
#include "game/gameplay/input_manager.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/base_grid_controller.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/w_grid_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/physics.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

CrateOpenerController::CrateOpenerController(World& world, GameDataContext* context)
    : _world(world), gameDataContext(context) {}

CrateOpenerController::~CrateOpenerController() {
  // The action lists this receiver as a plain pointer, so it has to be taken out before the object
  // goes. The input manager is held by a component handle, so one that died first is skipped.
  if (InputManager* input = boundInput.Get()) {
    if (ActionHandler* down = input->GetAction(InputManager::LeftMouseDown)) down->RemoveActionReceiver(this);
  }
}

void CrateOpenerController::Initialize() {
  dataProvider = &_world.WorldManager.GetDataProvider();
  InputManager* input = InputManager::Inst();
  // The data provider is set before this return, so it is available even when there is no input
  // manager to bind to.
  if (input == nullptr) return;
  input->BindReceiver(InputManager::LeftMouseDown, this);
  boundInput = platform::ComponentRef<InputManager>(input);
}

bool CrateOpenerController::OnActionTrigger(const std::string& actionID, const platform::Camera* current) {
  // Kept for GetSelectedCrate, which uses this camera to tell whether the press is over the
  // interface.
  currentEventSystem = current;
  if (actionID == InputManager::LeftMouseDown) return HandleLeftMouseDown();
  return false;
}

bool CrateOpenerController::OnActionEnd(const std::string& /*actionID*/, const platform::Camera* /*current*/) {
  return true;
}

platform::ObjectRef CrateOpenerController::GetSelectedCrate() {
  platform::Engine& engine = platform::Engine::Current();
  platform::Scene& scene = engine.GetScene();
  const int layer = scene.Layers().Find(SceneLayers::CRATE);
  if (layer < 0) return {};  // no crate was ever made, so nothing can be hit
  platform::SceneObject* cameraObject = scene.FindWithTag(SceneTags::MAIN_CAMERA);
  const platform::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<platform::Camera>() : nullptr;
  if (camera == nullptr) return {};
  const platform::Ray ray = camera->ScreenPointToRay(engine.input.PointerPosition(), engine.screenSize);
  // The mask holds only the crate layer's bit, so objects on other layers in front of a crate do
  // not stop the ray. Layer 9, for example, gives 1u << 9 = 512.
  const std::optional<platform::RaycastHit> hit = platform::Raycast(scene, ray, 1u << static_cast<unsigned>(layer));
  if (!hit || hit->object == nullptr) return {};
  const platform::ObjectRef object = hit->object->Ref();
  if (GameEntity* entity = _world.WorldManager.GetEntityWithView(object)) {
    // A crate whose cell is still temp-locked has not finished arriving and cannot be opened yet.
    // The component tests come first so that no missing component is read, and the world test
    // because the position is looked up in this world's grid.
    const bool falling = entity->hasGrid() && entity->hasWorld() && entity->world().WorldType == _world.Type &&
                         _world.GridController->IsCellTempLocked(entity->grid().gridPosition);
    const bool overInterface = currentEventSystem != nullptr && UtilScene::IsUIObject(*currentEventSystem);
    if (falling || overInterface) return {};
  }
  return object;
}

bool CrateOpenerController::HandleLeftMouseDown() {
  const platform::ObjectRef selected = GetSelectedCrate();
  if (!selected) return false;
  GameEntity* entity = _world.WorldManager.GetEntityWithView(selected);
  // An object on the crate layer that belongs to no entity passes GetSelectedCrate and is turned
  // away here.
  if (entity == nullptr || !entity->hasCrate()) return false;
  // A crate of another world is left alone, since the grid and the experience used below are those
  // of _world.
  if (!entity->hasWorld() || entity->world().WorldType != _world.Type) return false;

  if (entity->hasMysteryBox() && mysteryBoxPanel->IsAvailable()) {
    // The box stays a crate while the panel decides: counted, saved and tappable again if the
    // panel closes before a roll. It stops being one only when the panel hands back a building.
    mysteryBoxPanel->Open(*entity, _world,
                   [this](bool wasPurchasedOrMystery, const BuildingVO& chosen, GameEntity& box, const std::string& fx) {
                     // The panel may answer well after the press, so both components are tested
                     // again before removal. The callback captures this controller, which must
                     // therefore still exist when the panel answers.
                     if (box.hasCrate()) box.RemoveCrate();
                     if (box.hasShake()) box.RemoveShake();
                     OpenCrateAndShowBuilding(wasPurchasedOrMystery, chosen, box, fx);
                   });
    return true;
  }

  // Both values are copied out before RemoveCrate, because the component is recycled and a
  // reference into it would no longer be this crate's data.
  const BuildingVO buildingData = entity->crate().buildingData;
  const bool wasPurchased = entity->crate().wasPurchased;
  entity->RemoveCrate();
  if (entity->hasShake()) entity->RemoveShake();

  if (entity->hasMysteryBox()) {
    OpenCallback finish = [this](bool wasPurchasedOrMystery, const BuildingVO& chosen, GameEntity& box,
                                 const std::string& fx) { OpenCrateAndShowBuilding(wasPurchasedOrMystery, chosen, box, fx); };
    OpenMysteryBoxByRoll(*entity, buildingData, finish);
  } else {
    OpenCrateAndShowBuilding(wasPurchased, buildingData, *entity, std::string(CrateOpenFX));
  }
  return true;
}

void CrateOpenerController::OpenMysteryBoxByRoll(GameEntity& box, const BuildingVO& cargo, const OpenCallback& finish) {
  // A box always opens, so boxes never fill the grid for good: into the building the box's weight
  // table rolls, or into the crate's own cargo when the table offers nothing the player may have.
  const std::string rolled =
      dataProvider->ChooseRandomBuildingFromMysteryBox(box.mysteryBox().crateId, std::string_view(), _world.Type);
  // An empty roll and an id without a building both leave null here, and the cargo is used in
  // either case.
  const BuildingVO* chosen = rolled.empty() ? nullptr : dataProvider->GetBuildingById(rolled);
  // A copy, because the world type is overwritten next and the provider's own record must not
  // change.
  BuildingVO building = chosen != nullptr ? *chosen : cargo;
  building.worldType = _world.Type;
  // Passing true makes the opening pay expGainOnPurchase, even when the building is the crate's
  // own cargo.
  finish(true, building, box, std::string(CrateOpenFX));
}

void CrateOpenerController::OpenCrateAndShowBuilding(bool wasPurchasedOrMystery, const BuildingVO& buildingData,
                                                     GameEntity& entity, const std::string& fx) {
  // A copy: the caller's building may live in a component this opening replaces.
  const BuildingVO building = buildingData;
  // A mystery box's own template would otherwise win over the building's.
  if (entity.hasMysteryBox()) entity.RemoveMysteryBox();
  _world.WorldManager.Builder().AddBuildingProperties(building, entity, false);
  BaseGridController& grid = *_world.GridController.Get();
  grid.PositionEntity(entity, true);
  // With expGain 5 and expGainOnPurchase 2, an earned crate gives 5, and a bought one or a mystery
  // box gives 2.
  const int experience = wasPurchasedOrMystery ? building.expGainOnPurchase : building.expGain;
  dataProvider->GainExperience(experience, _world.Type);
  grid.TryUnlockCells();
  DecreaseCrateCount();
  AddUnlockedBuilding(entity, building);
  soundPlayer->Play(CrateOpenedSound);
  ShowFX(entity, fx, building.expGain > 0, experience);
  // The save comes after the grid, experience, crate count and unlocked buildings have changed,
  // and before the two events, so it does not wait for anything their listeners do.
  _world.WorldManager.PersistMapChanges();
  OnTutorialCrateOpen.Invoke();
  CrateOpenEvent.Invoke(entity);
}

void CrateOpenerController::AddUnlockedBuilding(GameEntity& /*entity*/, const BuildingVO& buildingData) {
  // Only a building that the provider reports as added goes on to be announced; otherwise no panel
  // is pushed.
  if (!dataProvider->AddUnlockedBuilding(buildingData.id, _world.Type)) return;
  const bool firstHouse = buildingData.level == 0 && buildingData.buildingType == BuildingType::Residential;
  // The level 0 residential building is recorded as unlocked but gets no panel.
  if (firstHouse) return;
  if (gameDataContext != nullptr) {
    // Picture and name are filled in before the view is pushed, so the panel finds them when it
    // opens.
    gameDataContext->SetDiscroveredBuilding(buildingImages->ImageOf(buildingData), buildingData.displayName);
  }
  _world.NavigationController->PushView(NewBuildingPanelViewId, true);
}

void CrateOpenerController::DecreaseCrateCount() {
  const int crates = dataProvider->GetSingleData<int>(PersistedKeys::CRATE_COUNT, 0);
  dataProvider->OverrideData<int>(PersistedKeys::CRATE_COUNT, crates - 1);
}

void CrateOpenerController::ShowFX(GameEntity& entity, std::string_view fxId, bool showExpFX, int experience) {
  platform::SceneObject* view = entity.hasView() ? entity.view().view.Get() : nullptr;
  // An entity without a living view still gets its effects, at the default position.
  const platform::Vector3 at = view != nullptr ? view->Position() : platform::Vector3{};
  if (!fxId.empty()) {
    // An id that no pool serves yields an empty handle after a warning, so only the burst is
    // missing and the opening carries on.
    if (platform::SceneObject* burst = PooledObjects::Request(fxId).Get()) burst->SetPosition(at);
  }
  if (entity.hasMysteryBox()) entity.RemoveMysteryBox();
  if (!showExpFX) return;
  // The trail starts where the burst does and carries the same amount that was passed to
  // GainExperience.
  ExperienceTrail::Play(at, dataProvider->GetSingleData<GameConfig>(DataPaths::GAME_CONFIG, GameConfig{}).expFXTime,
                        experience);
}
