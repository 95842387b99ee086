#pragma once
// SoftCurrencyGenerationController: pays each building of one world its production when its period
// has elapsed, shows the floating coin, and keeps the shop's new-item notice up to date. A system
// of its world, executed every frame while the world is playable (also while the other world is
// shown).
//
// A payout that falls due late (a long frame) pays once and the next one is due a whole period
// from now: missed periods are not carried over. Crates and mystery boxes never pay. Shop label
// refreshes happen at most once per second, and only after some payout; they refresh the prices and
// states of the tab the shop lists (the shop's rows of every tab share their keys, so refreshing
// another family would show its prices on the rows shown).
//
// Services for pieces built elsewhere (each always present, doing nothing until given): the party
// refresher (the second world's party houses, refreshed before the payouts), the coin effect
// player (text and animation of a requested coin effect) and the shop's tab (the houses until then).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/building_data.h"
#include "framework/common/multicast_event.h"
#include "game/economy/coin_effect.h"
#include "game/economy/i_coin_effect_player.h"
#include "game/economy/i_party_refresher.h"
#include "game/economy/i_shop_tab.h"
#include "game/economy/no_coin_effects.h"
#include "game/economy/no_party_refresher.h"
#include "game/grid/world_type.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/object_ref.h"

class DataProvider;
class GameDataContext;
class GameEntity;
class StackableService;
class World;

class SoftCurrencyGenerationController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  static constexpr double updateTimePeriod = 1.0;  // seconds between two shop refreshes
  static constexpr std::string_view FirstWorldCoinFX = "floatingCoinFX";
  static constexpr std::string_view PartyBucksFX = "floatingPartyBucksFX";
  static constexpr std::string_view BucksFX = "floatingBucksFX";
  static constexpr std::string_view CoinPopTrigger = "CoinPop";
  static constexpr std::string_view ExcludedNewItemId = "residential_1";

  using CoinEffect = ::CoinEffect;

  // The world (its world manager and data provider) must outlive the controller; the context and
  // the stackable service may be null (nothing is published; no booster).
  SoftCurrencyGenerationController(World& world, GameDataContext* gameDataContext,
                                   const StackableService* stackableService);

  // Each must outlive the controller.
  void SetPartyRefresher(IPartyRefresher& refresher) { partyRefresher = &refresher; }
  void SetCoinEffectPlayer(ICoinEffectPlayer& player) { coinEffects = &player; }
  void SetShopTab(const IShopTab& tab) { shopTab = &tab; }

  // Raised with the newly purchasable residential buildings (never "residential_1") and the world.
  MulticastEvent<std::vector<BuildingVO>, WorldType> UpdateNewShopBuildingsBanners;

  void Initialize() override;
  void Execute() override;
  // Game seconds until a payout's pending refresh of the shop's prices and items runs (the first
  // frame past that moment runs it); nothing while none is pending. Lets a caller that joins
  // frames end one there.
  std::optional<double> SecondsToShopUpdate() const;

  void UpdateShopNotification();
  // Publishes the notice as off without changing HasNewItemInShop (the shop view appeared).
  void HideShopNotification();
  // A new snapshot of the purchasable buildings, and no new item.
  void OnShopClosed();

  bool HasNewItemInShop() const { return hasNewItemInShop; }
  void SetHasNewItemInShop(bool value);

 private:
  void Pay(GameEntity& entity, double amount, bool doubleProduction, double now);
  void ShowCoin(GameEntity& entity, double amount, bool doubleProduction);
  std::vector<BuildingVO> CurrentPurchasable();

  World& world;
  GameDataContext* gameDataContext;
  const StackableService* stackableService;
  DataProvider& dataProvider;
  double nextShopUpdateTime = 0.0;
  bool needShopUpdate = false;
  std::optional<std::vector<BuildingVO>> _availableBuildings;
  bool hasNewItemInShop = false;
  platform::ObjectRef lastCoinEffect;
  NoPartyRefresher noPartyRefresher;
  IPartyRefresher* partyRefresher = &noPartyRefresher;  // never null
  ResidentialShopTab residentialTab;
  const IShopTab* shopTab = &residentialTab;  // never null
  NoCoinEffects noCoinEffects;
  ICoinEffectPlayer* coinEffects = &noCoinEffects;  // never null
};
