#pragma once
// GameDataContext: the game's binding context (id "gamedata"). Game code never touches a widget
// to show a value: it calls one of the operations below, which formats the value and publishes
// it under its key (GameDataKeys); the bindings deliver it to whatever shows that key.
//
// Sections: player values and the top bar; crate timer and faster crates; double gold
// production; world, navigation and prestige; shop; popups; queries and the rewarded-offer
// rotation.
//
// Publishing follows the binding rules: missing nodes are created, a null picture is not
// published (the old one stays), and an equal value notifies nobody, so the crate timer, which is
// published every frame, only reaches its widget when the shown text changes. Keys marked per
// world in GameDataKeys take the world; the second world's copy lives at the key + ".Second".
//
// Values from other parts of the game come through GameDataSources. An operation whose sources
// are missing publishes nothing and logs a warning the first time each missing source is needed;
// a query answers its neutral value (0, nothing, or no rewarded offer).
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/binding/context.h"
#include "game/data/building_data.h"
#include "game/ui/game_data_sources.h"
#include "game/ui/player_rewarded_video_state.h"
#include "game/grid/building_type.h"
#include "game/grid/world_type.h"
#include "platform/core/color.h"
#include "platform/scene/sprite.h"

class GameDataContext : public Context {
 public:
  static constexpr std::string_view ID = "gamedata";
  // Hours after a watched shop offer until the rotation starts again.
  static constexpr int RewardedVideoCoolDown = 8;
  // The offer state for each value of the active world's RewardedState counter.
  static constexpr std::array<PlayerRewardedVideoState, 5> RewardedVideoStates{
      PlayerRewardedVideoState::Lowest, PlayerRewardedVideoState::Mid, PlayerRewardedVideoState::Highest,
      PlayerRewardedVideoState::Highest, PlayerRewardedVideoState::CoolDown};
  // Timer-button colours: main and shadow ("drop") of the running and the stopped state.
  static constexpr platform::Color32 ActiveColor{3, 202, 46, 255};
  static constexpr platform::Color32 ActiveDropColor{0, 83, 17, 255};
  static constexpr platform::Color32 InactiveColor{144, 29, 68, 255};
  static constexpr platform::Color32 InactiveDropColor{65, 8, 29, 255};
  static constexpr platform::Color32 MusicOnColor{55, 177, 102, 255};
  static constexpr platform::Color32 MusicOffColor{109, 120, 113, 255};
  // Seconds of double production the time fill is a share of.
  static constexpr int DoubleProductionFillSeconds = 28800;

  // The one context of the game, created on first use; start-up registers SharedInstance() with
  // the ContextManager under "gamedata" and wires its sources.
  // Every value dropped and every source disconnected: as at the start of the process (a restart
  // of the game, once its scene is gone).
  void ResetForRestart();
  static GameDataContext& Instance();
  static std::shared_ptr<GameDataContext> SharedInstance();

  // A separate context (tests, tools); the game only uses Instance().
  GameDataContext();

  void SetSources(GameDataSources newSources) { sources = std::move(newSources); }
  const GameDataSources& Sources() const { return sources; }

  using Context::SetValue;
  // Publishes at `path` for `world`: as written for First, at path + "." + the world's name otherwise.
  void SetValue(std::string_view path, DataValue value, WorldType world);
  // "" for First, else the enumerator's name ("Second").
  static std::string_view WorldSuffix(WorldType world);

  // ---- player values and the top bar
  void SetCurrPlayerSoftCurrency(double currency, WorldType world);
  void SetCurrPlayerHardCurrency(double amount);
  // The bar (0..1, or the whole number 1 at the maximum level), the level shown 1-based and the
  // text "<exp in level>/<level span>" ("max" at the maximum level).
  void SetCurrPlayerExperience(std::int64_t exp, WorldType world);
  // Keeps the rate for the queries and publishes it in green while the world's double production
  // runs, white otherwise; a rate of 0 reads "0" (RateText), never a bare "/sec".
  void SetGoldPerSec(double goldpersec, WorldType world);
  void SetLocalNotificationsEnabled(bool enabled);
  void SetSFXEnabled(bool enabled);
  void SetBGEnabled(bool enabled);
  // From the player record: `onImage` while sound is on, else `offImage`; the music colour.
  void UpdateSettingsMusicSoundButtons(platform::SpriteRef onImage, platform::SpriteRef offImage);

  // ---- crate timer and faster crates
  void SetSpawnCrateTimeNormalised(float currTime, float maxWaitTime);
  // Seconds until the next crate, in half seconds while the 4x drop booster is owned and either the
  // first world is shown or faster crates run in the second; else rounded up to whole seconds.
  void SetSpawnCrateTime(float currTime, bool fasterCratesActive);
  void SetHasHitMaxCrates(bool maxCrates);
  void UpdateCrateTimerActive(bool value);
  // "mm:ss" of `value` seconds.
  void UpdateCrateTimerRemaining(float value);
  void UpdateSunsetCrateTimerColor(bool value);
  void UpdateCrateTimerRewardedActive(bool value);
  void UpdateWinterCrateTimerActive(bool value);
  void UpdateWinterCrateTimerRemaining(float value);
  void UpdateFasterCratesPopupSlowFastTexts();

  // ---- double gold production
  void UpdateDoubleGoldProductionActive(bool value, WorldType world);
  void UpdateDoubleGoldProductionColor(bool value, WorldType world);
  // `value` whole seconds left: colours, "hh:mm:ss" and the share of eight hours.
  void UpdateRemainingTimeContext(int value, WorldType world);

  // ---- world, navigation and prestige
  void SetWorld(WorldType world);
  void UpdateGreenlandWorldButtons(bool value);
  void UpdateSunsetWorldButtons(bool value);
  void UpdateWinterWorldButtons(bool value);
  void SetAreaTransitionsPopup(std::string imageState);
  void SetTownSwitchState(std::string state);
  void SetWinterChestBonusButton(bool value);
  void UpdateSunsetButtonAnimation(bool value);
  void UpdateWinterButtonAnimation(bool value);
  void UpdateGreenlandIsFull(bool isFull);
  void UpdateSunsetIsFull(bool isFull);
  // The first badge also starts the badge button's hint once and saves that in the player record.
  void UpdatePrestigeBadges(int prestigeState);
  void UpdatePrestigeBadgeButtonAnimation(bool value);
  void UpdatePrestigeButtonAnimation(bool value);

  // ---- shop (all for the displayed world)
  // Publishes every purchasable building of the type field by field and the list of the items
  // shown; the better the player's crates, the more of the cheapest items are left out.
  void UpdateShopBuildingList(BuildingType type);
  void SetShopItemList(std::string list);
  void UpdateBuildingCostsForShop(BuildingType type);
  // Publishes each item's state, offers one open item for a rewarded video, and returns how many
  // items are open (can be bought or are short of gold only).
  int SetItemsAvailableInShop(BuildingType type);
  void SetShopButtonNoticationImage(bool hasNewItemInShop);
  void UpdateMysteryBoxData();
  void UpdateMisteryBoxReplenishTime(std::string text);
  void UpdateAllShopDataForBuildingType(BuildingType type);

  // ---- popups
  void SetInfoPopup(std::string title, std::string description, std::string imageState);
  void SetDiscroveredBuilding(platform::SpriteRef sprite, std::string name);
  void SetAccumulatedCurrencyPopup(std::string title, std::string description, std::string descriptonDouble,
                                   std::string amount, std::string buttonState);
  // All four rewarded-video buttons get the same state.
  void SetRewardedButtonState(std::string state);
  void SetMysteryBoxPanel(platform::SpriteRef sprite, std::string buildingName, std::string price, std::string title);
  void SetDiamondPopupDescription(std::string description);

  // ---- queries and the rewarded-offer rotation
  double GetCurrentGoldPerSecond(WorldType world) const;
  // The full rate while the world's double production has time left, half of it otherwise.
  double GetNoGoldPerSecond(WorldType world);
  int GetAvailableBuildingsCount(BuildingType type, WorldType world);
  // The purchasable buildings (not a count) whose condition is met, cost is above 0 and which
  // are unlocked, in configuration order.
  std::vector<BuildingVO> GetPurchasableBuildingsCount(BuildingType type, WorldType world);
  // The offer state of the displayed world; once the cool-down time has passed the rotation
  // starts again at Lowest.
  PlayerRewardedVideoState CheckAndGetPlayerRewardedState();
  // After a watched shop offer: the next state, and the cool-down restarted from now.
  void NextPlayerRewardedState();
  double GetTotalEarnedCoin() const { return _totalEarned; }
  void SetTotalEarnedCoin(double v) { _totalEarned = v; }

  // Follows the stackable service's time report with OnTimeUpdate.
  void ListenUpdateEvent();
  void OnTimeUpdate(int remainingTime, WorldType world);

 private:
  void ApplyColorPair(std::string_view mainKey, std::string_view dropKey, bool active, WorldType world);
  // The source when it is wired; otherwise null, after a warning the first time.
  template <class F>
  const F* Use(const F& source, std::string_view name);
  PlayerData* Record();
  struct ShopList {
    WorldType world;                    // the displayed world
    std::vector<BuildingVO> buildings;  // its purchasable buildings of one type, in configuration order
  };
  std::optional<ShopList> ActiveShop(BuildingType type);

  // ResetForRestart puts every field from here down back as it starts.
  GameDataSources sources;
  std::array<double, 3> currGoldPerSecond{};
  // The rate and doubling last published per world, so an unchanged rate is not formatted again.
  std::array<std::optional<std::pair<double, bool>>, 3> publishedGoldPerSec{};
  double _totalEarned = 0.0;
  std::set<std::string, std::less<>> warnedSources;
};
