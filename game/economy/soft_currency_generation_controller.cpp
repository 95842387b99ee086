/*
 * Once a frame, Execute walks the generator entities, hands each one that is due to Pay, and then
 * deals with the shop. Pay credits the currency, sets the next due time and raises needShopUpdate.
 * That flag and nextShopUpdateTime together gate the refresh, which ends in
 * UpdateShopNotification. There the purchasable residential buildings are compared with the
 * snapshot in _availableBuildings; OnShopClosed renews the snapshot, so closing the shop starts
 * the next comparison afresh.
 */
#include "game/economy/soft_currency_generation_controller.h"

#include <algorithm>

#include "game/data/data_provider.h"
#include "game/data/stackable_service.h"
#include "game/rules/production_rules.h"
#include "game/entities/game_entity.h"
#include "game/entities/pooled_objects.h"
#include "game/ui/amount_text.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"

namespace {
double Now() { return platform::Engine::Current().clock.GameTime(); }
}  // namespace

SoftCurrencyGenerationController::SoftCurrencyGenerationController(World& world_, GameDataContext* context,
                                                                   const StackableService* stackable)
    : world(world_),
      gameDataContext(context),
      stackableService(stackable),
      dataProvider(world_.WorldManager.GetDataProvider()) {}

// Counts the first period from the current game time, so a payout within the first second waits
// for its refresh.
void SoftCurrencyGenerationController::Initialize() { nextShopUpdateTime = Now() + updateTimePeriod; }

void SoftCurrencyGenerationController::Execute() {
  const double now = Now();
  if (world.Type == WorldType::Second) partyRefresher->RefreshParties();

  const SoftCurrencyGenFactory* table = dataProvider.GetSoftCurrencyGenFactory();
  if (table != nullptr && dataProvider.HasPlayerData()) {
    const double prestigeBonus = dataProvider.GetPlayerData().WorldData(world.Type).PrestigeBonus();
    const bool doubleProduction = stackableService != nullptr && stackableService->IsGoldProductionEnabled(world.Type);
    for (GameEntity* entity : world.WorldManager.GetAllSoftCurrGenEntities()) {
      // Keeps entities of the other world out, since the bonus, the booster flag and the currency
      // used below are all this world's.
      if (!entity->hasWorld() || entity->world().WorldType != world.Type) continue;
      if (entity->hasCrate() || entity->hasMysteryBox() || !entity->hasBuilding()) continue;
      // A generator due exactly now is paid: with a due time of 12.0, the frame at 12.0 pays.
      if (now < entity->softCurrencyGenerator().nextSoftCurrGenTime) continue;
      const bool fun = entity->hasPartyHouse() && entity->partyHouse().HavingFun;
      const double payout = production_rules::Payout(
          prestigeBonus, fun, production_rules::TableValue(*table, world.Type, entity->building().level));
      const double amount = production_rules::LivePayout(payout, world.Type, doubleProduction);
      // A negative amount leaves the due time untouched, so the entity is tried again next frame.
      // Zero passes: it restarts the period and asks for a shop refresh like any other payout.
      if (amount < 0.0) continue;
      Pay(*entity, amount, doubleProduction, now);
    }
  }

  // The request stays pending until the period is over. After a refresh at 10.0 the next may run
  // past 11.0, so a payout at 10.4 waits, while one at 15.0 is followed by the refresh in the same
  // frame.
  if (needShopUpdate && now > nextShopUpdateTime) {
    if (gameDataContext != nullptr) {
      gameDataContext->UpdateBuildingCostsForShop(shopTab->ShownTab());
      gameDataContext->SetItemsAvailableInShop(shopTab->ShownTab());
    }
    // Cleared without a context too, so the request does not stay pending when there is nothing to
    // publish to.
    needShopUpdate = false;
    nextShopUpdateTime = now + updateTimePeriod;
    UpdateShopNotification();
  }
}

// With the refresh due at 11.0, a call at 10.4 gives 0.6. The result is zero or negative when the
// moment has come but Execute has not run since.
std::optional<double> SoftCurrencyGenerationController::SecondsToShopUpdate() const {
  if (!needShopUpdate) return std::nullopt;
  return nextShopUpdateTime - Now();
}

void SoftCurrencyGenerationController::Pay(GameEntity& entity, double amount, bool doubleProduction, double now) {
  dataProvider.AddSoftCurrency(amount, world.Type);
  SoftCurrencyGenerator& generator = entity.softCurrencyGenerator();
  // Counted from this frame, not from the old due time: due at 20.0 with a period of 5 and paid at
  // 23.0, the next payout is at 28.0, not 25.0.
  generator.nextSoftCurrGenTime = now + static_cast<double>(generator.softCurrencyGenPeriod);
  ShowCoin(entity, amount, doubleProduction);
  needShopUpdate = true;
}

void SoftCurrencyGenerationController::ShowCoin(GameEntity& entity, double amount, bool doubleProduction) {
  std::string_view fx = FirstWorldCoinFX;
  if (world.Type != WorldType::First) {
    fx = entity.hasPartyHouse() && entity.partyHouse().HavingFun ? PartyBucksFX : BucksFX;
  }
  // The effect and the animator are optional in a scene (a missing pool id is logged by the pool).
  platform::ObjectRef effect = PooledObjects::Request(fx);
  // The currency is already credited here, so a missing effect costs only the visual.
  if (platform::SceneObject* object = effect.Get()) {
    if (entity.hasView()) {
      if (platform::SceneObject* view = entity.view().view.Get()) {
        // One unit in front of the building, towards the camera.
        platform::Vector3 position = view->Position();
        position.z -= 1.0f;
        object->SetPosition(position);
      }
    }
    lastCoinEffect = effect;
    coinEffects->Start(effect, CoinEffect{AmountText(amount), doubleProduction});
  }
  // Outside the effect check, so the building still pops when no coin effect was available.
  if (entity.hasAnimator()) {
    if (platform::Animator* animator = entity.animator().animator.Get()) animator->SetTrigger(CoinPopTrigger);
  }
}

std::vector<BuildingVO> SoftCurrencyGenerationController::CurrentPurchasable() {
  if (gameDataContext == nullptr) return {};
  return gameDataContext->GetPurchasableBuildingsCount(BuildingType::Residential, world.Type);
}

void SoftCurrencyGenerationController::UpdateShopNotification() {
  // A world that is not displayed takes no snapshot and publishes no notice; its first snapshot
  // waits for a refresh while it is shown.
  if (World::ActiveWorld() != world.Type || gameDataContext == nullptr) return;
  std::vector<BuildingVO> current = CurrentPurchasable();
  // The first call compares the list with itself, so what is purchasable at that point never
  // counts as new.
  if (!_availableBuildings) _availableBuildings = current;
  const std::vector<BuildingVO>& snapshot = *_availableBuildings;
  // Only the counts are compared: 4 in the snapshot against 5 now sets the flag. One branch runs
  // per call, so the button image is switched on by a later call, which finds the flag already
  // set.
  if (!snapshot.empty() && !hasNewItemInShop && snapshot.size() != current.size()) {
    SetHasNewItemInShop(true);
  } else if (hasNewItemInShop) {
    gameDataContext->SetShopButtonNoticationImage(true);
  } else if (!snapshot.empty()) {
    gameDataContext->SetShopButtonNoticationImage(false);
  }
  // From here on the flag is set, and the event is raised on every call until the flag is cleared,
  // even if the list of fresh buildings is empty.
  if (!hasNewItemInShop) return;
  std::vector<BuildingVO> fresh;
  for (const BuildingVO& b : current) {
    if (b.id == ExcludedNewItemId) continue;
    // Matching is by id: a snapshot of A and B against A, B and C now leaves only C.
    const bool known = std::any_of(snapshot.begin(), snapshot.end(), [&](const BuildingVO& s) { return s.id == b.id; });
    if (!known) fresh.push_back(b);
  }
  UpdateNewShopBuildingsBanners.Invoke(fresh, world.Type);
}

void SoftCurrencyGenerationController::HideShopNotification() {
  if (gameDataContext != nullptr) {
    gameDataContext->SetValue(GameDataKeys::UI_SHOP_NOTIFICATION_NEW_ITEM, DataValue(false));
  }
}

void SoftCurrencyGenerationController::OnShopClosed() {
  // An empty list is stored as a snapshot as well; UpdateShopNotification raises no new flag
  // against an empty one.
  _availableBuildings = CurrentPurchasable();
  SetHasNewItemInShop(false);
}

void SoftCurrencyGenerationController::SetHasNewItemInShop(bool value) {
  hasNewItemInShop = value;
  if (gameDataContext != nullptr) {
    gameDataContext->SetValue(GameDataKeys::UI_SHOP_NOTIFICATION_NEW_ITEM, DataValue(value));
  }
}
