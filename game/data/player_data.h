#pragma once
// PlayerData: the player's whole progress, the one live record owned by the data provider.
//
// Change tracking. Every setter marks the record dirty when the value actually changes (doubles
// beyond Tolerance), except SetPartyEndTime and SetIsDirty. The record also listens to every
// world record and building record it holds, through AddWorldData, AddPlayerBuilding and
// MakeWhole (which covers a freshly decoded record); any change notification of theirs marks it
// dirty. Listening is idempotent, and a record that outlives this one no longer reaches it.
//
// Guards. Gold and diamonds never become NaN or infinite: a non-finite argument is refused with
// a log line, and a sum that overflows stops at the largest finite double. Experience and
// purchase counts saturate at the 32-bit limits, with a log line, instead of overflowing.
//
// World arguments index NewWorldData; an index without a world record throws std::out_of_range
// (MakeWhole guarantees both worlds).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/better_crate_type.h"
#include "framework/common/multicast_event.h"
#include "game/data/player_building.h"
#include "game/data/player_new_world_data.h"
#include "game/data/shared_types_json.h"

class PlayerData {
 public:
  using WorldList = std::vector<std::shared_ptr<PlayerNewWorldData>>;

  // Highest value PrestigeTutorial stores.
  static constexpr std::int32_t PrestigeTutorialMax = 3;
  // RewardedState indexes a table of this many offer states.
  static constexpr std::int32_t RewardedStateCount = 5;
  // Entity ids are indexes of a table of this many ids; -1 means "none yet".
  static constexpr std::int32_t EntityIdCount = 1000;
  // The longest building, crate or catalogue id a record may hold, in bytes.
  static constexpr std::size_t MaxIdLength = 64;

  PlayerData();
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // Raised after every change of a world's gold through IncreasePlayerCurrency: (world, balance).
  MulticastEvent<::WorldType, double> CurrencyChangedEvent;

  // ---- Gold, experience and the city (world operations) ----
  double GetPlayerCurrency(::WorldType type) const;
  // Sets the world's gold (for First also the legacy PlayerSoftCurrency). Raises no event.
  void SetPlayerCurrency(double value, ::WorldType type);
  // Adds `value` (negative to spend) to the world's gold (for First also to PlayerSoftCurrency),
  // then raises CurrencyChangedEvent with the new balance.
  void IncreasePlayerCurrency(double value, ::WorldType type);
  std::int32_t GetExperience(::WorldType type) const;
  void SetExperience(std::int32_t value, ::WorldType type);
  // `isForced` has no effect; it is kept for the callers that pass it.
  void IncreaseExperience(std::int64_t value, ::WorldType type, bool isForced = false);

  // Files a snapshot of an entity (made by the entity side, party and frozen state included)
  // under its world: for First also in the legacy playerBuildings list, but only once when that
  // list and the world's list are the same object. Listens to it and marks the record dirty.
  void AddPlayerBuilding(std::shared_ptr<PlayerBuilding> building);
  // Empties playerBuildings and every world's Buildings and stops listening to their entries;
  // the first step of saving the city again.
  void ClearBuildings();
  // For Second: some second-world entry is a building (has a BuildingId) at the last level of its
  // family. Always false for any other world.
  bool HasMaxLevelBuilding(::WorldType worldType) const;

  // In memory only, per world index 0..2 (device-local ticks): when the extra doubling of offline
  // gold was last taken. All 0 at the start of every run.
  std::int64_t GetExtraDoubleGoldTime(::WorldType worldType) const;
  void SetExtraDoubleGoldTime(::WorldType worldType, std::int64_t ticks);

  // ---- Discovery and purchase history ----
  const std::vector<std::string>& UnlockedBuildingIds() const { return unlockedBuildingIds; }
  bool IsBuildingIdUnlocked(std::string_view buildingId) const;
  // Appends a newly discovered id; false, and nothing changes, when it is already listed.
  bool AddUnlockedBuildingId(std::string_view buildingId);
  void ClearUnlockedBuildingIds();
  const std::map<std::string, std::int32_t>& BuildingPurchaseCount() const { return buildingPurchaseCount; }
  std::int32_t GetBuildingPurchaseCount(std::string_view buildingId) const;  // 0 when never bought
  // Adds to the id's count (creating it) and marks the record dirty.
  void AddBuildingPurchaseCount(std::string_view buildingId, std::int64_t amount);
  void ClearBuildingPurchaseCounts();

  // ---- Worlds ----
  const WorldList& NewWorldData() const { return newWorldData; }
  PlayerNewWorldData& WorldData(::WorldType type);
  const PlayerNewWorldData& WorldData(::WorldType type) const;
  // Appends a world record (the next WorldType index), listens to it and its buildings and marks
  // the record dirty.
  void AddWorldData(std::shared_ptr<PlayerNewWorldData> world);
  // Null only in a record that has not been made whole.
  const std::shared_ptr<PlayerBuildingList>& PlayerBuildings() const { return playerBuildings; }

  // ---- Plain members ----
  bool AudioEnabled() const { return audioEnabled; }  // stored as "audioEnabled" and "AudioEnabled"
  bool IsLastWinterData() const { return isLastWinterData; }
  double PlayerSoftCurrency() const { return playerSoftCurrency; }  // legacy mirror of world First
  bool IsDirty() const { return isDirty; }
  double PlayerHardCurrency() const { return playerHardCurrency; }
  std::int32_t Experience() const { return experience; }  // legacy mirror of world First
  std::int64_t MysteryBoxTime() const { return mysteryBoxTime; }
  std::int32_t PrestigeTutorial() const { return prestigeTutorial; }
  bool PurchasedDropIncreaseBooster() const { return purchasedDropIncreaseBooster; }
  bool PurchasedDropIncrease4XBooster() const { return purchasedDropIncrease4XBooster; }
  bool PurchasedMoreMysteryBooster() const { return purchasedMoreMysteryBooster; }
  bool PurchasedMoreMysteryBooster75() const { return purchasedMoreMysteryBooster75; }
  ::BetterCrateType BetterCrateType() const { return betterCrateType; }
  bool PurchasedBetterCratesBooster() const { return purchasedBetterCratesBooster; }
  std::int64_t RewardedVideoTime() const { return rewardedVideoTime; }
  bool HasGiftBefore() const { return hasGiftBefore; }
  std::int64_t PartyEndTime() const { return partyEndTime; }  // device-local ticks
  bool MusicEnabled() const { return musicEnabled; }
  bool LocalNotifications() const { return localNotifications; }
  bool IsAskForLocalNotification() const { return isAskForLocalNotification; }
  std::int32_t RewardedState() const { return rewardedState; }
  double TotalThirdWorldCurrency() const { return totalThirdWorldCurrency; }

  void SetAudioEnabled(bool value) { Assign(audioEnabled, value); }
  void SetIsLastWinterData(bool value) { Assign(isLastWinterData, value); }
  void SetIsDirty(bool value) { isDirty = value; }
  void SetPlayerHardCurrency(double value);
  void SetMysteryBoxTime(std::int64_t ticks) { Assign(mysteryBoxTime, ticks); }
  // Values above PrestigeTutorialMax store PrestigeTutorialMax.
  void SetPrestigeTutorial(std::int32_t value);
  void SetPurchasedDropIncreaseBooster(bool value) { Assign(purchasedDropIncreaseBooster, value); }
  // Switching the stronger booster on switches the plain one on as well.
  void SetPurchasedDropIncrease4XBooster(bool value);
  void SetPurchasedMoreMysteryBooster(bool value) { Assign(purchasedMoreMysteryBooster, value); }
  // Switching the stronger booster on switches the plain one on as well.
  void SetPurchasedMoreMysteryBooster75(bool value);
  void SetBetterCrateType(::BetterCrateType value) { Assign(betterCrateType, value); }
  void SetPurchasedBetterCratesBooster(bool value) { Assign(purchasedBetterCratesBooster, value); }
  void SetRewardedVideoTime(std::int64_t ticks) { Assign(rewardedVideoTime, ticks); }
  void SetHasGiftBefore(bool value) { Assign(hasGiftBefore, value); }
  // Does not mark the record dirty: the time is saved with the next dirty write.
  void SetPartyEndTime(std::int64_t ticks) { partyEndTime = ticks; }
  void SetMusicEnabled(bool value) { Assign(musicEnabled, value); }
  void SetLocalNotifications(bool value) { Assign(localNotifications, value); }
  void SetIsAskForLocalNotification(bool value) { Assign(isAskForLocalNotification, value); }
  void SetRewardedState(std::int32_t value) { Assign(rewardedState, value); }
  // Only a change larger than 1e-7 is stored and marks the record dirty.
  void SetTotalThirdWorldCurrency(double value);

  void MarkDirty() { isDirty = true; }

  // Makes a decoded record safe to use, logging each repair; true when anything was repaired:
  // - a missing playerBuildings list becomes an empty one;
  // - NewWorldData is padded to two worlds as an old record's upgrade fills it: world 0 takes the
  //   legacy gold, experience, gift-box and rewarded-video values and shares the playerBuildings
  //   list itself; world 1 starts empty; a null world entry is rebuilt the same way;
  // - a missing Buildings list becomes an empty one; null entries of any list are dropped;
  // - a ProgressionPath that is empty or not one of the two tables becomes the world's own table;
  // - a RewardedState outside 0..RewardedStateCount-1 becomes 0, and an EntityId outside
  //   -1..EntityIdCount-1 becomes -1 (a fresh id is assigned on restore);
  // - repeated ids in unlockedBuildingIds are dropped, keeping the first;
  // - gold, diamonds, experience and purchase counts below 0 become 0; building entries, unlocked
  //   ids and purchase counts with an id longer than MaxIdLength are dropped.
  // Then listens to every world and building record. Repairs mark the record dirty.
  bool MakeWhole();
  // Listens to every world record and every building record held (idempotent).
  void ListenToRecords();

 private:
  friend struct JsonFields<PlayerData>;

  template <class V>
  void Assign(V& field, V value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  void Listen(PlayerNewWorldData& world);
  void Listen(PlayerBuilding& building);
  void StopListening(PlayerBuildingList& list);
  std::shared_ptr<PlayerNewWorldData> CreateMissingWorld(std::size_t index);
  static std::size_t WorldIndex(::WorldType type);

  std::shared_ptr<PlayerBuildingList> playerBuildings;
  std::vector<std::string> unlockedBuildingIds;
  std::map<std::string, std::int32_t> buildingPurchaseCount;
  WorldList newWorldData;
  bool audioEnabled = true;
  bool isLastWinterData = false;
  double playerSoftCurrency = 0.0;
  bool isDirty = true;
  double playerHardCurrency = 0.0;
  std::int32_t experience = 0;
  std::int64_t mysteryBoxTime = 0;
  std::int32_t prestigeTutorial = 0;
  bool purchasedDropIncreaseBooster = false;
  bool purchasedDropIncrease4XBooster = false;
  bool purchasedMoreMysteryBooster = false;
  bool purchasedMoreMysteryBooster75 = false;
  ::BetterCrateType betterCrateType = ::BetterCrateType::Normal;
  bool purchasedBetterCratesBooster = false;
  std::int64_t rewardedVideoTime = 0;
  bool hasGiftBefore = false;
  std::int64_t partyEndTime = 0;
  bool musicEnabled = true;
  bool localNotifications = true;
  bool isAskForLocalNotification = false;
  std::int32_t rewardedState = 0;
  double totalThirdWorldCurrency = 0.0;

  std::array<std::int64_t, 3> extraDoubleGoldTimes{};
  // Listeners hold a weak reference to this token, never to the record, so a world or building
  // record that outlives its player record cannot reach freed memory. Its address is also the
  // owner tag of every listener this record adds.
  std::shared_ptr<PlayerData*> self;
};

// Both "audioEnabled" and "AudioEnabled" name the one sound setting; the later wins on read.
template <>
struct JsonFields<PlayerData> {
  static constexpr auto fields = std::make_tuple(
      JsonField("playerBuildings", &PlayerData::playerBuildings),
      JsonField("unlockedBuildingIds", &PlayerData::unlockedBuildingIds),
      JsonField("buildingPurchaseCount", &PlayerData::buildingPurchaseCount),
      JsonField("NewWorldData", &PlayerData::newWorldData), JsonField("audioEnabled", &PlayerData::audioEnabled),
      JsonField("IsLastWinterData", &PlayerData::isLastWinterData),
      JsonField("PlayerSoftCurrency", &PlayerData::playerSoftCurrency), JsonField("IsDirty", &PlayerData::isDirty),
      JsonField("PlayerHardCurrency", &PlayerData::playerHardCurrency),
      JsonField("Experience", &PlayerData::experience), JsonField("MysteryBoxTime", &PlayerData::mysteryBoxTime),
      JsonField("PrestigeTutorial", &PlayerData::prestigeTutorial),
      JsonField("PurchasedDropIncreaseBooster", &PlayerData::purchasedDropIncreaseBooster),
      JsonField("PurchasedDropIncrease4XBooster", &PlayerData::purchasedDropIncrease4XBooster),
      JsonField("PurchasedMoreMysteryBooster", &PlayerData::purchasedMoreMysteryBooster),
      JsonField("PurchasedMoreMysteryBooster75", &PlayerData::purchasedMoreMysteryBooster75),
      JsonField("BetterCrateType", &PlayerData::betterCrateType),
      JsonField("PurchasedBetterCratesBooster", &PlayerData::purchasedBetterCratesBooster),
      JsonField("RewardedVideoTime", &PlayerData::rewardedVideoTime),
      JsonField("HasGiftBefore", &PlayerData::hasGiftBefore), JsonField("PartyEndTime", &PlayerData::partyEndTime),
      JsonField("MusicEnabled", &PlayerData::musicEnabled), JsonField("AudioEnabled", &PlayerData::audioEnabled),
      JsonField("LocalNotifications", &PlayerData::localNotifications),
      JsonField("IsAskForLocalNotification", &PlayerData::isAskForLocalNotification),
      JsonField("RewardedState", &PlayerData::rewardedState),
      JsonField("TotalThirdWorldCurrency", &PlayerData::totalThirdWorldCurrency));
};
