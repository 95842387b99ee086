/*
 * Runs one world: loads its configuration, creates its grid and steps its registered controllers.
 * RegisterControllers files raw pointers to the controllers' steps, Initialize runs the start
 * steps and then decides whether the world is playable, and Execute runs the frame steps only
 * while it is. World Second also listens for level changes so it can open during play. The
 * displayed world is static state shared by the World objects and does not affect which of them
 * run.
 */
#include "game/worlds/world.h"

#include <stdexcept>

#include "game/data/data_paths.h"
#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/entities/enum_text.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/i_world_data_context.h"
#include "game/worlds/world_manager.h"
#include "platform/core/log.h"

// ---- the displayed world -----------------------------------------------------------------------

WorldType World::ActiveWorld() { return _activeWorld; }

void World::SetActiveWorld(WorldType world) {
  const WorldType previous = _activeWorld;
  // Stored before the event, so a listener that calls ActiveWorld() sees the new world and gets
  // the old one as its argument.
  _activeWorld = world;
  WorldChangeEventHandler.Invoke(previous);
}

std::string World::GetWorldTypeString(std::string_view prefix) {
  if (_activeWorld == WorldType::First) return "";
  return std::string(prefix) + EnumText(_activeWorld);
}

// ---- construction ------------------------------------------------------------------------------

namespace {

std::string ConfigPathOf(WorldType type) {
  switch (type) {
    case WorldType::First:
      return std::string(DataPaths::GAME_CONFIG);
    case WorldType::Second:
      return std::string(DataPaths::SECOND_WORLD_DATA);
    default:
      // Thrown from the constructor's initializer list, so no World comes into being for such a
      // type.
      throw std::out_of_range("World: no world of type " + EnumText(type));
  }
}

}  // namespace

World::World(WorldType type, ::WorldManager& worldManager, IWorldDataContext* gameDataContext,
             IViewStack& navigationController, ::CameraSizeController& cameraSizeController,
             platform::Systems* coreGameSystem)
    : Type(type),
      NavigationController(&navigationController),
      WorldManager(worldManager),
      _cameraSizeController(cameraSizeController),
      _configPath(ConfigPathOf(type)),
      _gameDataContext(gameDataContext),
      _coreGameSystem(coreGameSystem) {
  const GameConfig* config = Data().TryGetSingleData<GameConfig>(_configPath);
  if (config != nullptr) {
    WorldConfig = *config;
  } else {
    platform::LogWarning("World: no configuration \"" + _configPath + "\"; world " + EnumText(type) +
                         " has no cells");
  }
  // The grid takes its own copy of WorldConfig, so later edits to the member do not reach it.
  GridController.Set(std::make_shared<WGridController>(type, WorldConfig, worldManager, gameDataContext,
                                                       navigationController, &cameraSizeController));
}

// The level handler captures `this`; left registered, it would run on a destroyed world. The world
// manager must still exist here, since Data() goes through it.
World::~World() { Data().PlayerLevelChangeHandler.RemoveOwner(this); }

DataProvider& World::Data() const { return WorldManager.GetDataProvider(); }

// ---- controllers -------------------------------------------------------------------------------

void World::AddSteps(platform::IInitializeSystem* initialize, platform::IExecuteSystem* execute) {
  if (initialize != nullptr) _initializeSystems.push_back(initialize);
  if (execute != nullptr) _executeSystems.push_back(execute);
}

// Steps are collected at the time of the call, so controllers must be set beforehand, and a second
// call would make their steps run twice. The grid comes first because its initialize step creates
// the cells.
void World::RegisterControllers() {
  RegisterController(GridController);
  RegisterController(MergeHighlightController);
  RegisterController(DraggingController);
  RegisterController(GameController);
  RegisterController(CrateSpawnController);
  RegisterController(CrateOpenerController);
  RegisterController(SoftCurrGenController);
  RegisterController(SpecialBuildingController);
  RegisterController(BackgroundSpawnController);
  RegisterController(GoldPerMinuteController);
  RegisterController(CapacityController);
  RegisterController(GiftBoxReplenishController);
  RegisterController(MergeComboController);
}

void World::Initialize() {
  // By index: an initialize step may register more controllers.
  for (std::size_t i = 0; i < _initializeSystems.size(); ++i) _initializeSystems[i]->Initialize();
  CheckForActivation();
}

void World::Execute() {
  // Initialize has no such gate, so a closed world is already set up when it opens.
  if (!_isActive) return;
  for (std::size_t i = 0; i < _executeSystems.size(); ++i) _executeSystems[i]->Execute();
}

// ---- activation --------------------------------------------------------------------------------

void World::Publish(void (IWorldDataContext::*update)(bool), bool value) const {
  if (_gameDataContext != nullptr) (_gameDataContext->*update)(value);
}

void World::CheckForActivation() {
  DataProvider& data = Data();
  const int firstLevel = data.GetRealPlayerLevel(WorldType::First);
  if (Type == WorldType::First) {
    _isActive = true;
    Publish(&IWorldDataContext::UpdateGreenlandWorldButtons, firstLevel >= SunsetWorldActivationLevel);
    // First at 20 with Second at 3 shows the button, as does First at 8 with Second at 20.
    const bool prestige =
        firstLevel >= PrestigeMaxLevel || data.GetRealPlayerLevel(WorldType::Second) >= PrestigeMaxLevel;
    Publish(&IWorldDataContext::SetPrestigeButtonVisible, prestige);
    return;
  }
  // Recomputed from the level on each call, which overrides an earlier SetIsActive. Level 6 keeps
  // the world closed, 7 opens it.
  _isActive = firstLevel >= SunsetWorldActivationLevel;
  Publish(&IWorldDataContext::UpdateSunsetWorldButtons, _isActive);
  Publish(&IWorldDataContext::UpdateGreenlandWorldButtons, _isActive);
  // CheckForActivation runs from Initialize and again from AfterInit; the check keeps the handler
  // registered once.
  if (!data.PlayerLevelChangeHandler.HasOwner(this)) {
    data.PlayerLevelChangeHandler.Add(
        [this](int oldLevel, int level, WorldType worldType) { OnActivateHandler(oldLevel, level, worldType); }, this);
  }
}

void World::OnActivateHandler(int /*oldLevel*/, int level, WorldType worldType) {
  if (worldType != WorldType::First || _isActive || Type != WorldType::Second) return;
  _isActive = level >= SunsetWorldActivationLevel;
  if (!_isActive) return;
  Publish(&IWorldDataContext::UpdateSunsetWorldButtons, true);
  Publish(&IWorldDataContext::UpdateGreenlandWorldButtons, true);

  const auto& database = Data().Database();
  // The world is open by now in either case; without a database, or with the flag already stored,
  // only the announcement is skipped.
  if (!database || database->GetBool(std::string(PersistedKeys::SUNSET_WORLD_UNLOCKED), false)) return;
  database->SetBool(std::string(PersistedKeys::SUNSET_WORLD_UNLOCKED), true, true);
  database->SetBool(std::string(PersistedKeys::SUNSET_BUTTON_ARROW_SHOWN), true, true);
  Publish(&IWorldDataContext::UpdateSunsetButtonAnimation, true);
  infoNotices->ShowInfo(NewAreaTitle, NewAreaText, NewAreaImage);
}

void World::SetInfoNotices(IInfoNotices& notices) {
  infoNotices = &notices;
  // Reaches only the grid present now; one set later keeps its own notices until this is called
  // again.
  if (WGridController* grid = GridController.Get()) grid->InfoNotices = &notices;
}

// ---- queries -----------------------------------------------------------------------------------

std::vector<GameEntity*> World::GetAllBuildingEntities() const { return WorldManager.GetAllBuildingEntities(Type); }

std::vector<GameEntity*> World::GetAllCrateEntities() const { return WorldManager.GetAllCrateEntities(Type); }

std::vector<GameEntity*> World::GetAllEntities() const { return WorldManager.GetAllEntities(); }

int World::GetCrateCount(WorldType worldType) const {
  return static_cast<int>(WorldManager.GetAllCrateEntities(worldType).size());
}
