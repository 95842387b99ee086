/*
 * Formats game values as text, flags, colours or numbers and publishes them under string keys,
 * adding the world's name for worlds other than First. Input arrives as arguments or through the
 * callbacks in `sources`, which are fetched with Use so that a missing one usually ends the
 * operation early. The shop operations share ActiveShop, and an item's position in its list is the
 * index in that item's path. The rewarded offer is kept in the player record:
 * CheckAndGetPlayerRewardedState reads and expires it, NextPlayerRewardedState advances it.
 * SetGoldPerSec stores the rate that the rate queries later answer, so they give 0 until it has
 * run.
 */
#include "game/ui/game_data_context.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

#include "framework/common/util.h"
#include "game/data/crate_ids.h"
#include "game/data/shared_types_json.h"
#include "game/ui/amount_text.h"
#include "game/ui/game_data_fields.h"
#include "game/ui/game_data_keys.h"
#include "platform/core/log.h"
#include "platform/time/date_time.h"

using Keys = GameDataKeys;

namespace {

// These four are strings because they are written into the text itself as colour tags; the button
// colours in the header are published as Color32 values instead.
constexpr std::string_view GoldProductionOnColor = "#03ca2e";
constexpr std::string_view GoldProductionOffColor = "#ffffff";
constexpr std::string_view FasterCratesOnColor = "#38B269FF";
constexpr std::string_view FasterCratesOffColor = "#E58228FF";
// The gift box entry shows as unlocked from this level (1-based) of the displayed world.
constexpr int MysteryBoxUnlockRealLevel = 5;

// `value` truncated towards zero, with NaN as 0 and values beyond the range at its ends, so a
// damaged timer cannot reach an undefined conversion.
std::int64_t WholeTowardZero(double value) {
  if (std::isnan(value)) return 0;
  // The bound lies just under the largest 64-bit value, about 9.223e18, so casting it or anything
  // between the two bounds stays in range.
  constexpr double bound = 9.2e18;
  if (value >= bound) return static_cast<std::int64_t>(bound);
  if (value <= -bound) return -static_cast<std::int64_t>(bound);
  return static_cast<std::int64_t>(value);
}

// "mm:ss" of whole minutes and whole seconds.
std::string MinutesSecondsText(float value) {
  // There is no hours part, so long times run on in minutes: 3725 seconds gives 62 whole minutes
  // and 5 seconds, "62:05".
  const std::int64_t minutes = WholeTowardZero(value / 60.0f);
  const std::int64_t seconds = WholeTowardZero(std::fmod(value, 60.0f));
  return Util::FormatAtLeastTwoDigits(minutes) + ":" + Util::FormatAtLeastTwoDigits(seconds);
}

// The result serves as the first index to list, so TierFour starts the shop at item 2. A tier
// without a case of its own hides nothing.
std::size_t HiddenShopItems(BetterCrateType crates) {
  switch (crates) {
    case BetterCrateType::TierThree:
      return 1;
    case BetterCrateType::TierFour:
      return 2;
    case BetterCrateType::TierFive:
      return 3;
    case BetterCrateType::TierSix:
      return 4;
    case BetterCrateType::TierSeven:
      return 5;
    default:
      return 0;
  }
}

// `i` is the position in the full list from ActiveShop, hidden items included. The list, cost and
// state operations must all count this way, or they would write to different items.
std::string ShopItemPath(std::size_t i) { return fmt::format("{}.{}", Keys::SHOP_BUILDING_ITEM, i); }

std::string ShopItemField(std::size_t i, std::string_view field) {
  return fmt::format("{}.{}.{}", Keys::SHOP_BUILDING_ITEM, i, field);
}

}  // namespace

// ---- instance and publishing ------------------------------------------------------------------

GameDataContext::GameDataContext() : Context(std::string(ID)) {}

// The static local is built on the first call and then kept until the process ends, so what
// Instance refers to is never replaced.
std::shared_ptr<GameDataContext> GameDataContext::SharedInstance() {
  static const std::shared_ptr<GameDataContext> instance = std::make_shared<GameDataContext>();
  return instance;
}

GameDataContext& GameDataContext::Instance() { return *SharedInstance(); }

// Empties the object in place instead of making a new one, so references and shared pointers taken
// earlier stay valid. The sources have to be wired again before most operations publish anything.
void GameDataContext::ResetForRestart() {
  Clear();
  sources = GameDataSources{};
  currGoldPerSecond = {};
  // Has to go together with the values: if the old rate stayed here, SetGoldPerSec would take an
  // equal new rate as already shown and leave the cleared key without a text.
  publishedGoldPerSec = {};
  _totalEarned = 0.0;
  warnedSources.clear();
}

std::string_view GameDataContext::WorldSuffix(WorldType world) {
  return world == WorldType::First ? std::string_view{} : EnumName(world);
}

void GameDataContext::SetValue(std::string_view path, DataValue value, WorldType world) {
  Context::SetValue(path, std::move(value), WorldSuffix(world));
}

// Returns the address of the source itself, so the pointer must not be kept past a SetSources or
// ResetForRestart. The insertion succeeds only for a name not yet in the set, which limits the log
// to one warning per name until a reset.
template <class F>
const F* GameDataContext::Use(const F& source, std::string_view name) {
  if (source) return &source;
  if (warnedSources.insert(std::string(name)).second) {
    platform::LogWarning(
        fmt::format("GameDataContext: the source '{}' is not wired; what needs it is not published", name));
  }
  return nullptr;
}

// Null has two causes: the source is not wired, which is logged, or it is wired and has no record
// at the moment, which is not. Callers have to test the result in both cases.
PlayerData* GameDataContext::Record() {
  const auto* playerData = Use(sources.playerData, "playerData");
  return playerData != nullptr ? (*playerData)() : nullptr;
}

void GameDataContext::ApplyColorPair(std::string_view mainKey, std::string_view dropKey, bool active, WorldType world) {
  SetValue(mainKey, active ? ActiveColor : InactiveColor, world);
  SetValue(dropKey, active ? ActiveDropColor : InactiveDropColor, world);
}

// ---- player values and the top bar ------------------------------------------------------------

void GameDataContext::SetCurrPlayerSoftCurrency(double currency, WorldType world) {
  SetValue(Keys::PLAYER_CURR_SOFT_CURRENCY, AmountText(currency), world);
}

void GameDataContext::SetCurrPlayerHardCurrency(double amount) {
  SetValue(Keys::PLAYER_CURR_HARD_CURRENCY, AmountText(amount));
}

void GameDataContext::SetCurrPlayerExperience(std::int64_t exp, WorldType world) {
  // All three sources are fetched before the test, so a single call warns about each missing one
  // and not just the first.
  const auto* level = Use(sources.getPlayerLevel, "getPlayerLevel");
  const auto* required = Use(sources.getExperienceRequired, "getExperienceRequired");
  const auto* maxLevel = Use(sources.hasReachedMaxLevel, "hasReachedMaxLevel");
  if (level == nullptr || required == nullptr || maxLevel == nullptr) return;

  // The level is counted from 0 here and shown from 1, hence the `l + 1` in both published levels.
  const int l = (*level)(world);
  // Tested before the thresholds are read, so no requirement is asked for beyond the maximum
  // level.
  if ((*maxLevel)(world)) {
    // A whole number, which readers of the bar convert to 1.0.
    SetValue(Keys::PLAYER_CURR_EXPERIENCE, std::int32_t{1}, world);
    SetValue(Keys::PLAYER_CURR_LEVEL, std::int32_t{l + 1}, world);
    SetValue(Keys::PLAYER_CURR_EXP_TEXT, "max", world);
    return;
  }
  // Experience is a running total, while the bar shows progress within the level. With thresholds
  // 100 and 300 and 150 experience, 50 of 200 are done: the bar gets 0.25 and the text is
  // "50/200".
  const std::int64_t next = (*required)(l + 1, world);
  const std::int64_t start = (*required)(l, world);
  const std::int64_t inLevel = exp - start;
  const std::int64_t span = next - start;
  // Equal thresholds would divide by zero: such a level is shown as complete.
  const float fraction = span == 0 ? 1.0f : static_cast<float>(inLevel) / static_cast<float>(span);
  SetValue(Keys::PLAYER_CURR_EXPERIENCE, fraction, world);
  SetValue(Keys::PLAYER_CURR_LEVEL, std::int32_t{l + 1}, world);
  SetValue(Keys::PLAYER_CURR_EXP_TEXT, fmt::format("{}/{}", inLevel, span), world);
}

void GameDataContext::SetGoldPerSec(double goldpersec, WorldType world) {
  // A negative world value would turn into a huge unsigned index, so the one upper-bound check
  // covers both ends.
  const auto index = static_cast<std::size_t>(static_cast<int>(world));
  // Stored before the source is checked, so GetCurrentGoldPerSecond has the new rate even when
  // nothing can be published.
  if (index < currGoldPerSecond.size()) currGoldPerSecond[index] = goldpersec;
  const auto* doubled = Use(sources.isGoldProductionEnabled, "isGoldProductionEnabled");
  if (doubled == nullptr) return;
  const bool on = (*doubled)(world);
  // Called every frame: the texts are formatted only when the rate or the doubling changed.
  if (index < publishedGoldPerSec.size()) {
    const std::pair<double, bool> shown{goldpersec, on};
    // An empty entry equals no pair, so the first rate of each world is published even when it is
    // 0. The doubling is part of the comparison because it changes the colour while the rate may
    // stay the same.
    if (publishedGoldPerSec[index] == shown) return;
    publishedGoldPerSec[index] = shown;
  }
  const std::string_view color = on ? GoldProductionOnColor : GoldProductionOffColor;
  // The number and its unit are separate keys that carry the same colour, so both must be
  // published whenever the doubling changes.
  SetValue(Keys::UI_GOLD_PER_SECOND, fmt::format("<color={}>{}</color>", color, RateText(goldpersec)),
           world);
  SetValue(Keys::UI_GOLD_PER_SECOND_TAG, fmt::format("<color={}>/sec</color>", color), world);
}

void GameDataContext::SetLocalNotificationsEnabled(bool enabled) {
  SetValue(Keys::PLAYER_LOCAL_NOTIFICATIONS, enabled);
}

void GameDataContext::SetSFXEnabled(bool enabled) { SetValue(Keys::GAME_SFX, enabled); }

void GameDataContext::SetBGEnabled(bool enabled) { SetValue(Keys::GAME_BG, enabled); }

void GameDataContext::UpdateSettingsMusicSoundButtons(platform::SpriteRef onImage, platform::SpriteRef offImage) {
  const PlayerData* record = Record();
  if (record == nullptr) return;
  // Only the chosen picture is moved from. Sound is shown by swapping pictures, music by changing
  // a colour.
  SetValue(Keys::UI_SETTINGS_SOUND, record->AudioEnabled() ? std::move(onImage) : std::move(offImage));
  SetValue(Keys::UI_SETTINGS_MUSIC, record->MusicEnabled() ? MusicOnColor : MusicOffColor);
}

// ---- crate timer and faster crates ------------------------------------------------------------

void GameDataContext::SetSpawnCrateTimeNormalised(float currTime, float maxWaitTime) {
  // `maxWaitTime` must not be 0. The share is published as it comes out, without clamping: 3 of 12
  // seconds gives 0.25.
  SetValue(Keys::SPAWN_CRATE_TIME, currTime / maxWaitTime);
}

void GameDataContext::SetSpawnCrateTime(float currTime, bool fasterCratesActive) {
  const PlayerData* record = Record();
  const auto* active = Use(sources.activeWorld, "activeWorld");
  if (record == nullptr || active == nullptr) return;
  const WorldType world = (*active)();
  // Faster crates matter for the step size only in the second world; in the first the booster
  // alone is enough, and any other world counts in whole seconds.
  const bool halfSeconds = record->PurchasedDropIncrease4XBooster() &&
                           (world == WorldType::First || (world == WorldType::Second && fasterCratesActive));
  // 3.3 seconds is shown as 3.5 in half steps (6.6 rounds to 7, then is halved) and as 4 in whole
  // steps. Rounding up keeps the whole-second display from reading 0 while time is left.
  const float shown = halfSeconds ? std::round(2.0f * currTime) / 2.0f : std::ceil(currTime);
  const std::string_view color = fasterCratesActive ? FasterCratesOnColor : FasterCratesOffColor;
  SetValue(Keys::SPAWN_CRATE_TIMER,
           fmt::format("<color={}>{}</color>", color, Util::FormatOptionalDecimals(shown, 1, 7)));
}

void GameDataContext::SetHasHitMaxCrates(bool maxCrates) { SetValue(Keys::MAX_CRATES, maxCrates); }

void GameDataContext::UpdateCrateTimerActive(bool value) {
  SetValue(Keys::UI_SUNSET_CRATE_TIMER_ACTIVE, value);
  // The colour follows the timer here, so callers need no separate colour call.
  UpdateSunsetCrateTimerColor(value);
}

void GameDataContext::UpdateCrateTimerRemaining(float value) {
  SetValue(Keys::UI_SUNSET_CRATE_TIMER, MinutesSecondsText(value));
}

void GameDataContext::UpdateSunsetCrateTimerColor(bool value) {
  // First only selects the key without a world suffix; the colours do not depend on which world is
  // displayed.
  ApplyColorPair(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR, Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR_DROP, value,
                 WorldType::First);
}

void GameDataContext::UpdateCrateTimerRewardedActive(bool value) {
  SetValue(Keys::UI_SUNSET_CRATE_TIMER_REWARDED_ACTIVE, value);
  // The colours go to the stopped pair whatever `value` is. Calling this after
  // UpdateCrateTimerActive(true) therefore takes the running colours away until that is called
  // again.
  UpdateSunsetCrateTimerColor(false);
  SetValue(Keys::TOPBAR_SUNSET_POSITION, value);
}

void GameDataContext::UpdateWinterCrateTimerActive(bool value) {
  SetValue(Keys::UI_WINTER_CRATE_TIMER_ACTIVE, value);
  // The winter timer writes the same colour keys as the sunset timer, so the later of the two
  // calls decides the colours.
  UpdateSunsetCrateTimerColor(value);
}

void GameDataContext::UpdateWinterCrateTimerRemaining(float value) {
  SetValue(Keys::UI_WINTER_CRATE_TIMER, MinutesSecondsText(value));
}

void GameDataContext::UpdateFasterCratesPopupSlowFastTexts() {
  const PlayerData* record = Record();
  const auto* spawnTime = Use(sources.secondWorldCrateSpawnTime, "secondWorldCrateSpawnTime");
  if (record == nullptr || spawnTime == nullptr) return;
  const bool dropIncrease = record->PurchasedDropIncreaseBooster();
  float slow = (*spawnTime)();
  // The 4x booster counts only on top of the first one. From a spawn time of 20 seconds, slow is
  // 10 with the first booster and 5 with both, and fast is half of that, 5 or 2.5.
  if (dropIncrease) {
    slow /= 2.0f;
    if (record->PurchasedDropIncrease4XBooster()) slow /= 2.0f;
  }
  SetValue(Keys::UI_FASTER_CRATES_2X_ICON_ACTIVE, dropIncrease);
  SetValue(Keys::UI_FASTER_CRATES_SLOW, slow);
  SetValue(Keys::UI_FASTER_CRATES_FAST, slow / 2.0f);
}

// ---- double gold production -------------------------------------------------------------------

void GameDataContext::UpdateDoubleGoldProductionActive(bool value, WorldType world) {
  SetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_ACTIVE, value, world);
  // Starts from the stopped colours even when `value` is true; the next time report with seconds
  // left turns them to the running pair through UpdateRemainingTimeContext.
  UpdateDoubleGoldProductionColor(false, world);
  // The top bar position has one key for all worlds, so only the first world may move it.
  if (world == WorldType::First) SetValue(Keys::TOPBAR_POSITION, value);
}

void GameDataContext::UpdateDoubleGoldProductionColor(bool value, WorldType world) {
  ApplyColorPair(Keys::UI_DOUBLE_GOLD_PRODUCTION_COLOR, Keys::UI_DOUBLE_GOLD_PRODUCTION_COLOR_DROP, value, world);
}

void GameDataContext::UpdateRemainingTimeContext(int value, WorldType world) {
  UpdateDoubleGoldProductionColor(value > 0, world);
  const int hours = value / 3600;
  // `value / 60` counts all minutes, so those already in the hours are taken off. 3725 seconds
  // gives 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05".
  const int minutes = value / 60 - hours * 60;
  const int seconds = value % 60;
  SetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_TIME_TEXT,
           Util::FormatAtLeastTwoDigits(hours) + ":" + Util::FormatAtLeastTwoDigits(minutes) + ":" +
               Util::FormatAtLeastTwoDigits(seconds),
           world);
  // Both sides are converted first, since whole-number division would give 0 for anything under
  // eight hours. 7200 seconds gives 0.25, and a longer time than the full span gives more than 1.
  SetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_TIME_FILL,
           static_cast<float>(value) / static_cast<float>(DoubleProductionFillSeconds), world);
}

// ---- world, navigation and prestige -----------------------------------------------------------

void GameDataContext::SetWorld(WorldType world) {
  // The four flags are written together so that at most one world is marked. A world other than
  // First or Second turns them all off.
  const bool first = world == WorldType::First;
  const bool second = world == WorldType::Second;
  SetValue(Keys::UI_WORLD_MAIN, first);
  SetValue(Keys::UI_SHOP_BUTTON_GREENLAND, first);
  SetValue(Keys::UI_WORLD_SUNSET, second);
  SetValue(Keys::UI_SHOP_BUTTON_SUNSET, second);
}

void GameDataContext::UpdateGreenlandWorldButtons(bool value) {
  SetValue(Keys::UI_BUTTON_WORLD_CHANGE_GREENLAND, value);
}

void GameDataContext::UpdateSunsetWorldButtons(bool value) { SetValue(Keys::UI_BUTTON_WORLD_CHANGE_SUNSETLAND, value); }

void GameDataContext::UpdateWinterWorldButtons(bool value) { SetValue(Keys::UI_BUTTON_WORLD_CHANGE_WINTER, value); }

void GameDataContext::SetAreaTransitionsPopup(std::string imageState) {
  SetValue(Keys::UI_AREA_TRANSITIONS, std::move(imageState));
}

void GameDataContext::SetTownSwitchState(std::string state) { SetValue(Keys::UI_TOWNSWITCH_STATES, std::move(state)); }

void GameDataContext::SetWinterChestBonusButton(bool value) { SetValue(Keys::UI_WINTER_CHEST_BONUS_ACTIVE, value); }

void GameDataContext::UpdateSunsetButtonAnimation(bool value) { SetValue(Keys::UI_SUNSET_BUTTON_ANIMATION, value); }

void GameDataContext::UpdateWinterButtonAnimation(bool value) { SetValue(Keys::UI_WINTER_BUTTON_ANIMATION, value); }

void GameDataContext::UpdateGreenlandIsFull(bool isFull) {
  SetValue(Keys::UI_INGAME_NOTIFICATION_GREENLAND_FULL, isFull);
}

void GameDataContext::UpdateSunsetIsFull(bool isFull) { SetValue(Keys::UI_INGAME_NOTIFICATION_SUNSET_FULL, isFull); }

void GameDataContext::UpdatePrestigeBadges(int prestigeState) {
  PlayerData* record = Record();
  // A stored value of 0 means the hint has not started yet. Setting it to 1 before saving puts the
  // mark in the saved record and stops later calls from starting the hint again.
  if (record != nullptr && prestigeState > 0 && record->PrestigeTutorial() == 0) {
    record->SetPrestigeTutorial(1);
    UpdatePrestigeBadgeButtonAnimation(true);
    if (const auto* persist = Use(sources.persistPlayerData, "persistPlayerData")) (*persist)();
  }
  // Outside the record check on purpose of the display: the badge depends on the argument alone
  // and is published even when there is no record.
  SetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_STATE, prestigeState > 0);
  SetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_ID, std::int32_t{prestigeState});
}

void GameDataContext::UpdatePrestigeBadgeButtonAnimation(bool value) {
  SetValue(Keys::UI_PRESTIGE_BADGE_BUTTON_ANIMATION, value);
}

void GameDataContext::UpdatePrestigeButtonAnimation(bool value) { SetValue(Keys::UI_PRESTIGE_BUTTON_ANIMATION, value); }

// ---- shop -------------------------------------------------------------------------------------

std::optional<GameDataContext::ShopList> GameDataContext::ActiveShop(BuildingType type) {
  const auto* active = Use(sources.activeWorld, "activeWorld");
  const auto* purchasable = Use(sources.getAllPurchasableBuildingsOfType, "getAllPurchasableBuildingsOfType");
  // No value means a source is missing, which is different from an empty list: callers stop on the
  // first and go on to publish an empty shop on the second.
  if (active == nullptr || purchasable == nullptr) return std::nullopt;
  // The world is read once and returned with its buildings, so SetItemsAvailableInShop compares
  // prices with the gold of the world the list came from.
  const WorldType world = (*active)();
  return ShopList{world, (*purchasable)(type, world)};
}

void GameDataContext::UpdateShopBuildingList(BuildingType type) {
  const PlayerData* record = Record();
  const std::optional<ShopList> shop = ActiveShop(type);
  if (record == nullptr || !shop) return;
  const std::vector<BuildingVO>& buildings = shop->buildings;

  // Hidden items are loaded as well, so indexes match the full list. Loading comes before the list
  // is published, so whoever reacts to the list finds the items filled in.
  for (std::size_t i = 0; i < buildings.size(); ++i) LoadObjectIntoContext(ShopItemPath(i), buildings[i]);

  std::string list;
  // With five buildings and TierFour the list names items 2, 3 and 4, separated by commas. When
  // the hidden count reaches the number of buildings, the loop does not run and an empty list is
  // published.
  for (std::size_t i = HiddenShopItems(record->BetterCrateType()); i < buildings.size(); ++i) {
    if (!list.empty()) list += ",";
    list += ShopItemPath(i);
  }
  SetShopItemList(std::move(list));
}

void GameDataContext::SetShopItemList(std::string list) { SetValue(Keys::SHOP_ITEMS, std::move(list)); }

void GameDataContext::UpdateBuildingCostsForShop(BuildingType type) {
  const std::optional<ShopList> shop = ActiveShop(type);
  const auto* cost = Use(sources.getPurchaseCostOfBuildingId, "getPurchaseCostOfBuildingId");
  if (!shop || cost == nullptr) return;
  const std::vector<BuildingVO>& buildings = shop->buildings;
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    const float price = (*cost)(buildings[i].id);
    // A price of 0 or less writes nothing, so the cost field keeps what it held before.
    if (price > 0) SetValue(ShopItemField(i, Keys::SHOP_COST), AmountText(price));
  }
}

int GameDataContext::SetItemsAvailableInShop(BuildingType type) {
  const PlayerData* record = Record();
  const std::optional<ShopList> shop = ActiveShop(type);
  const auto* cost = Use(sources.getPurchaseCostOfBuildingId, "getPurchaseCostOfBuildingId");
  const auto* condition = Use(sources.hasMetPurchaseConditionForBuildingId, "hasMetPurchaseConditionForBuildingId");
  const auto* unlocked = Use(sources.isBuildingUnlocked, "isBuildingUnlocked");
  // A return of 0 can mean that a source or the record is missing as well as that no item is open;
  // in the first case no state is published.
  if (record == nullptr || !shop || cost == nullptr || condition == nullptr || unlocked == nullptr) return 0;
  const std::vector<BuildingVO>& buildings = shop->buildings;

  const double gold = record->GetPlayerCurrency(shop->world);
  std::vector<std::size_t> open;  // indexes of the items that are not locked, in order
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    const BuildingVO& building = buildings[i];
    const float price = (*cost)(building.id);
    std::string_view state = "locked";
    // Being short of gold does not lock an item. It only chooses between the two open states, and
    // gold equal to the price is enough to buy.
    if (price > 0 && (*condition)(building.id) && (*unlocked)(building.id)) {
      state = gold < price ? "unlockedNotPurchasable" : "purchasable";
      open.push_back(i);
    }
    SetValue(ShopItemField(i, Keys::SHOP_STATE), state);
  }

  // One open item is offered for a rewarded video, counted from the most advanced one.
  if (open.size() >= 3) {
    // Asked for only with three or more open items. The call can also restart the rotation in the
    // player record, so it is more than a read.
    const PlayerRewardedVideoState offer = CheckAndGetPlayerRewardedState();
    if (offer != PlayerRewardedVideoState::CoolDown) {
      // The offer's numeric value counts back from the last open item: with five open, value 0
      // picks position 4 and value 2 picks position 2. Three open items keep the unsigned
      // subtraction from wrapping for values up to 2.
      const std::size_t position = open.size() - static_cast<std::size_t>(offer) - 1;
      // Replaces the state the loop wrote for this item, so it has to come after the loop. `open`
      // translates the position among open items into the index in the full list.
      SetValue(ShopItemField(open[position], Keys::SHOP_STATE), "unlockedRewardedVideo");
    }
  }
  return static_cast<int>(open.size());
}

void GameDataContext::SetShopButtonNoticationImage(bool hasNewItemInShop) {
  SetValue(Keys::UI_SHOP_NOTIFICATION_NEW_ITEM, hasNewItemInShop);
}

void GameDataContext::UpdateMysteryBoxData() {
  const auto* entryOf = Use(sources.getMysteryBoxDataOfType, "getMysteryBoxDataOfType");
  const auto* active = Use(sources.activeWorld, "activeWorld");
  const auto* level = Use(sources.getPlayerLevel, "getPlayerLevel");
  if (entryOf == nullptr || active == nullptr || level == nullptr) return;
  const std::optional<MysteryBoxData> giftBox = (*entryOf)(CrateIds::GIFT_BOX_SHOP_ID);
  if (!giftBox) {
    platform::LogWarning(
        fmt::format("GameDataContext: the mystery box table has no entry '{}'", CrateIds::GIFT_BOX_SHOP_ID));
    return;
  }
  LoadObjectIntoContext(Keys::MYSTERY_BOX, *giftBox);
  // The source counts levels from 0, the unlock level from 1. A source level of 3 is real level 4
  // and still locked; 4 is real level 5 and unlocked.
  const bool locked = (*level)((*active)()) + 1 < MysteryBoxUnlockRealLevel;
  SetValue(Keys::MYSTERY_BOX_LOCKED, locked ? "mysteryBoxLocked" : "mysteryBoxUnlocked");
}

void GameDataContext::UpdateMisteryBoxReplenishTime(std::string text) {
  SetValue(Keys::UI_POPUP_MYSTERY_BOX_PURCHASE_TIME, std::move(text));
}

void GameDataContext::UpdateAllShopDataForBuildingType(BuildingType type) {
  // The list goes first because it writes whole items; cost and state then have the last word on
  // the fields they write. All three use the displayed world, and the count of open items is not
  // needed here.
  UpdateShopBuildingList(type);
  UpdateBuildingCostsForShop(type);
  SetItemsAvailableInShop(type);
}

// ---- popups -----------------------------------------------------------------------------------

void GameDataContext::SetInfoPopup(std::string title, std::string description, std::string imageState) {
  SetValue(Keys::UI_POPUP_INFO_TITLE, std::move(title));
  SetValue(Keys::UI_POPUP_INFO_DESCRIPTION, std::move(description));
  SetValue(Keys::UI_POPUP_INFO_TITLE_IMG, std::move(imageState));
}

void GameDataContext::SetDiscroveredBuilding(platform::SpriteRef sprite, std::string name) {
  SetValue(Keys::UI_POPUP_UNLOCK_IMAGE, std::move(sprite));
  SetValue(Keys::UI_POPUP_UNLOCK_TITLE, std::move(name));
}

void GameDataContext::SetAccumulatedCurrencyPopup(std::string title, std::string description,
                                                  std::string descriptonDouble, std::string amount,
                                                  std::string buttonState) {
  SetValue(Keys::UI_POPUP_ACCUMULATED_TITLE, std::move(title));
  SetValue(Keys::UI_POPUP_ACCUMULATED_DESCRIPTION, std::move(description));
  SetValue(Keys::UI_POPUP_ACCUMULATED_DESCRIPTION_DOUBLE, std::move(descriptonDouble));
  SetValue(Keys::UI_POPUP_ACCUMULATED_DESCRIPTION_DOUBLE_AMOUNT, std::move(amount));
  SetValue(Keys::UI_DOUBLE_OFFLINE_REWARDED_BUTTON_REWARDED_STATE, std::move(buttonState));
}

void GameDataContext::SetRewardedButtonState(std::string state) {
  SetValue(Keys::UI_DOUBLE_OFFLINE_REWARDED_BUTTON_STATE, state);
  SetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_REWARDED_BUTTON_STATE, state);
  SetValue(Keys::UI_MYSTERY_BOX_REWARDED_BUTTON_STATE, state);
  // Only the last call may move the text; moving it earlier would leave the remaining buttons with
  // an unspecified string.
  SetValue(Keys::UI_FASTER_CRATES_REWARDED_BUTTON_STATE, std::move(state));
}

void GameDataContext::SetMysteryBoxPanel(platform::SpriteRef sprite, std::string buildingName, std::string price,
                                         std::string title) {
  SetValue(Keys::UI_POPUP_MYSTERY_BOX_IMAGE_NEW, std::move(sprite));
  SetValue(Keys::UI_POPUP_MYSTERY_BOX_NAME, std::move(buildingName));
  SetValue(Keys::UI_POPUP_MYSTERY_BOX_COST, std::move(price));
  SetValue(Keys::UI_POPUP_MYSTERY_BOX_OPEN_TITLE, std::move(title));
}

void GameDataContext::SetDiamondPopupDescription(std::string description) {
  SetValue(Keys::UI_POPUP_DIAMOND_DESCRIPTION, std::move(description));
}

// ---- queries and the rewarded-offer rotation --------------------------------------------------

double GameDataContext::GetCurrentGoldPerSecond(WorldType world) const {
  const auto index = static_cast<std::size_t>(static_cast<int>(world));
  // Answers 0 for a world whose rate has not been set since the start or the last reset, and for
  // one outside the array.
  return index < currGoldPerSecond.size() ? currGoldPerSecond[index] : 0.0;
}

double GameDataContext::GetNoGoldPerSecond(WorldType world) {
  const double rate = GetCurrentGoldPerSecond(world);
  const auto* remaining = Use(sources.getDoubleProductionRemainingTime, "getDoubleProductionRemainingTime");
  // A missing source is treated like no time left, so a stored rate of 100 gives 50 in both cases.
  if (remaining == nullptr) return rate / 2;
  return (*remaining)(world) > 0 ? rate : rate / 2;
}

std::vector<BuildingVO> GameDataContext::GetPurchasableBuildingsCount(BuildingType type, WorldType world) {
  const auto* purchasable = Use(sources.getAllPurchasableBuildingsOfType, "getAllPurchasableBuildingsOfType");
  const auto* cost = Use(sources.getPurchaseCostOfBuildingId, "getPurchaseCostOfBuildingId");
  const auto* condition = Use(sources.hasMetPurchaseConditionForBuildingId, "hasMetPurchaseConditionForBuildingId");
  const auto* unlocked = Use(sources.isBuildingUnlocked, "isBuildingUnlocked");
  if (purchasable == nullptr || cost == nullptr || condition == nullptr || unlocked == nullptr) return {};
  std::vector<BuildingVO> result;
  // Matches are moved out of the list the source returns, so that must be a list of its own for
  // each call and not a shared one.
  for (BuildingVO& building : (*purchasable)(type, world)) {
    // The same three tests that make an item open in SetItemsAvailableInShop, but for the world
    // passed in. The player's gold plays no part.
    if ((*condition)(building.id) && (*cost)(building.id) > 0 && (*unlocked)(building.id)) {
      result.push_back(std::move(building));
    }
  }
  return result;
}

int GameDataContext::GetAvailableBuildingsCount(BuildingType type, WorldType world) {
  const auto* purchasable = Use(sources.getAllPurchasableBuildingsOfType, "getAllPurchasableBuildingsOfType");
  const auto* condition = Use(sources.hasMetPurchaseConditionForBuildingId, "hasMetPurchaseConditionForBuildingId");
  const auto* unlocked = Use(sources.isBuildingUnlocked, "isBuildingUnlocked");
  if (purchasable == nullptr || condition == nullptr || unlocked == nullptr) return 0;
  int count = 0;
  for (const BuildingVO& building : (*purchasable)(type, world)) {
    // The price is not tested here, so this count can be higher than the number of buildings
    // GetPurchasableBuildingsCount returns.
    if ((*condition)(building.id) && (*unlocked)(building.id)) ++count;
  }
  return count;
}

PlayerRewardedVideoState GameDataContext::CheckAndGetPlayerRewardedState() {
  PlayerData* record = Record();
  const auto* active = Use(sources.activeWorld, "activeWorld");
  const auto* now = Use(sources.utcNowTicks, "utcNowTicks");
  // Without its sources the answer is CoolDown, which the shop reads as no offer.
  if (record == nullptr || active == nullptr || now == nullptr) return PlayerRewardedVideoState::CoolDown;
  // A reference into the player record, so the setters below change the record itself. Each world
  // has its own counter and end time.
  PlayerNewWorldData& rotation = record->WorldData((*active)());
  const std::int32_t k = rotation.RewardedState();
  const bool known = k >= 0 && k < static_cast<std::int32_t>(RewardedVideoStates.size());
  // A clock moved back never makes the cool-down longer than it is: the end is pulled in to at
  // most one cool-down from now.
  const std::int64_t latestEnd = (*now)() + RewardedVideoCoolDown * platform::kTicksPerHour;
  // If the clock goes back five hours right after an offer was watched, the stored end is 13 hours
  // away and is cut to 8.
  if (rotation.RewardedVideoTime() > latestEnd) rotation.SetRewardedVideoTime(latestEnd);
  // The end time governs the whole rotation, not just the last state: while it lies ahead,
  // counters 0 to 4 give Lowest, Mid, Highest, Highest and CoolDown.
  if (known && rotation.RewardedVideoTime() > (*now)()) return RewardedVideoStates[static_cast<std::size_t>(k)];
  // The cool-down is over (or the counter is damaged): the rotation starts again. The setter only
  // announces a change when the counter was not 0 already.
  rotation.SetRewardedState(0);
  // The expired end time is left as it is, so further calls keep answering Lowest until
  // NextPlayerRewardedState sets a new one.
  return RewardedVideoStates[0];
}

void GameDataContext::NextPlayerRewardedState() {
  PlayerData* record = Record();
  const auto* active = Use(sources.activeWorld, "activeWorld");
  const auto* now = Use(sources.utcNowTicks, "utcNowTicks");
  if (record == nullptr || active == nullptr || now == nullptr) return;
  PlayerNewWorldData& rotation = record->WorldData((*active)());
  const std::int32_t k = rotation.RewardedState();
  const bool known = k >= 0 && k < static_cast<std::int32_t>(RewardedVideoStates.size());
  if (!known) {
    rotation.SetRewardedState(0);
  } else if (RewardedVideoStates[static_cast<std::size_t>(k)] != PlayerRewardedVideoState::CoolDown) {
    // The counter cannot pass the end of the array: its last state, at 4, is CoolDown, which this
    // branch excludes. Four watched offers thus lead from 0 to 4, where the offers stop.
    rotation.SetRewardedState(k + 1);
  }
  // Set on each call, including the one that repairs a damaged counter, so the eight hours run
  // from the latest watched offer and not from the first.
  rotation.SetRewardedVideoTime((*now)() + RewardedVideoCoolDown * platform::kTicksPerHour);
}

// The callback holds a bare `this`, so the context must live as long as the subscription. Nothing
// is kept here to end it or to notice an earlier one, so call this once for each wiring of the
// sources.
void GameDataContext::ListenUpdateEvent() {
  const auto* subscribe = Use(sources.subscribeTimeUpdate, "subscribeTimeUpdate");
  if (subscribe == nullptr) return;
  (*subscribe)([this](int remainingTime, WorldType world) { OnTimeUpdate(remainingTime, world); });
}

void GameDataContext::OnTimeUpdate(int remainingTime, WorldType world) {
  // A report of 0 seconds also switches the button to the stopped colours, so the end of the
  // doubling needs no call of its own for that.
  UpdateRemainingTimeContext(remainingTime, world);
}
