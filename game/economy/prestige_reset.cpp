#include "game/economy/prestige_reset.h"

#include <string>

#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/economy/party_house_controller.h"
#include "game/rules/prestige_rules.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"

PrestigeReset::PrestigeReset(std::array<World*, 2> worlds_, WorldManager& worldManager_, DataProvider& dataProvider_,
                             GameDataContext& context_, CameraSizeController* cameras_)
    : worlds(worlds_), worldManager(worldManager_), dataProvider(dataProvider_), context(context_), cameras(cameras_) {
  goFirstWorld = [] { World::SetActiveWorld(WorldType::First); };
}

void PrestigeReset::ClearCity(World& world) {
  std::vector<GameEntity*> entities;
  for (GameEntity* e : worldManager.GetAllEntities()) {
    if (e->hasWorld() && e->world().WorldType == world.Type) entities.push_back(e);
  }
  // Removed without a save each: the one save below writes the emptied city with the reset record.
  for (GameEntity* e : entities) worldManager.RemoveEntity(*e, false);
  for (auto it = entities.rbegin(); it != entities.rend(); ++it) worldManager.DestroyEntity(**it);
}

void PrestigeReset::Run() {
  // 1. the cities
  for (World* world : worlds) {
    if (world == nullptr) continue;
    if (world->Type == WorldType::Second && world->PartyHouseController) world->PartyHouseController->Abort = true;
    ClearCity(*world);
  }
  // The crates counted on the grids are gone with them.
  dataProvider.OverrideData<int>(PersistedKeys::CRATE_COUNT, 0);

  // 2. the record, in memory
  PlayerData& record = dataProvider.GetPlayerData();
  const double factor = prestige_rules::BonusFactor(dataProvider.GetRealPlayerLevel(WorldType::First));
  for (WorldType type : {WorldType::First, WorldType::Second}) {
    PlayerNewWorldData& data = record.WorldData(type);
    data.SetCurrency(0.0);
    data.SetExp(0);
    data.SetPrestigeState(data.PrestigeState() + 1);
    data.SetPrestigeBonus(data.PrestigeBonus() * factor);
    context.SetCurrPlayerExperience(0, type);
    context.SetCurrPlayerSoftCurrency(0.0, type);
  }
  dataProvider.RemoveAllPurchasedBuildings();
  dataProvider.RemoveAllUnlockedBuildings();
  // 3. the one write: the emptied city and the reset record together
  worldManager.PersistMapChanges();
  if (worlds[1] != nullptr) worlds[1]->SetIsActive(false);

  // 4. the grids
  for (World* world : worlds) {
    if (world != nullptr && world->GridController) world->GridController->ClearCells();
  }
  if (cameras != nullptr) cameras->UpdateSizeAndPositionInstant();
  if (worlds[1] != nullptr) worlds[1]->SetIsActive(false);

  // 5-6. back to the first world with the buttons and notices reset
  if (goFirstWorld) goFirstWorld();
  context.UpdateGreenlandWorldButtons(false);
  context.UpdateSunsetWorldButtons(false);
  context.UpdateWinterWorldButtons(false);
  context.UpdateGreenlandIsFull(false);
  context.UpdateSunsetIsFull(false);
  context.SetValue(GameDataKeys::UI_INGAME_NOTIFICATION_WINTER_FULL, false);

  // The badge last: its hint may write the record again, and the reset is stored by then.
  for (WorldType type : {WorldType::First, WorldType::Second}) {
    context.UpdatePrestigeBadges(record.WorldData(type).PrestigeState());
  }
}
