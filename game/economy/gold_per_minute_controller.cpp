/*
 * Recomputes both worlds' rates from scratch on each frame: it adds up gold per minute building by
 * building, converts the sums to seconds and hands them to the UI context. No rate is kept here;
 * the previous one is read back from the context to detect a change.
 */
#include "game/economy/gold_per_minute_controller.h"

#include <cmath>

#include "game/data/data_provider.h"
#include "game/data/stackable_service.h"
#include "game/rules/production_rules.h"
#include "game/entities/game_entity.h"
#include "game/ui/game_data_context.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"

GoldPerMinuteController::GoldPerMinuteController(WorldManager& manager, GameDataContext* context, World& world_,
                                                 const StackableService* stackable)
    : worldManager(manager), gameDataContext(context), world(world_), stackableService(stackable) {}

void GoldPerMinuteController::Execute() {
  DataProvider& data = worldManager.GetDataProvider();
  const SoftCurrencyGenFactory* table = data.GetSoftCurrencyGenFactory();
  // Without the table or a player record the frame ends here and the published rates stay as they
  // were.
  if (table == nullptr || !data.HasPlayerData()) return;
  const PlayerData& record = data.GetPlayerData();
  const double bonus[2] = {record.WorldData(WorldType::First).PrestigeBonus(),
                           record.WorldData(WorldType::Second).PrestigeBonus()};
  double sum[2] = {0.0, 0.0};
  for (GameEntity* entity : worldManager.GetAllSoftCurrGenEntities()) {
    if (entity->hasCrate() || !entity->hasBuilding() || !entity->hasWorld()) continue;
    const WorldType type = entity->world().WorldType;
    if (type != WorldType::First && type != WorldType::Second) continue;
    // The world type is the index into bonus and sum, so First and Second must be 0 and 1; the
    // test above keeps other types out of the arrays.
    const auto w = static_cast<std::size_t>(type);
    const bool fun = entity->hasPartyHouse() && entity->partyHouse().HavingFun;
    const double payout =
        production_rules::Payout(bonus[w], fun, production_rules::TableValue(*table, type, entity->building().level));
    sum[w] += production_rules::GoldPerMinute(payout, entity->softCurrencyGenerator().softCurrencyGenPeriod);
  }
  if (gameDataContext == nullptr) return;
  // Read before SetGoldPerSec overwrites it, or the comparison at the end would always find no
  // change.
  const double previous = gameDataContext->GetCurrentGoldPerSecond(WorldType::First);
  const bool boosted = stackableService != nullptr && stackableService->IsGoldProductionEnabled(WorldType::First);
  // A sum of 120 a minute is published as 2 a second, or 4 while doubled.
  const double first = production_rules::LivePayout(sum[0], WorldType::First, boosted) / 60.0;
  const double second = sum[1] / 60.0;
  gameDataContext->SetGoldPerSec(first, WorldType::First);
  gameDataContext->SetGoldPerSec(second, WorldType::Second);
  if (std::abs(previous - first) > ChangeThreshold) CurrencyPerMinuteChangeHandler.Invoke(first);
}
