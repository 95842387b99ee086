#pragma once
// DataProvider: the game's one data service. It loads the configuration documents at start and
// keeps them in a cache keyed by resource path, owns the one live player record, decides when that
// record is written to the persistency service, and answers every game rule that depends only on
// configuration and the player record (levels, cells, prices, discoveries, mystery boxes,
// currencies, advert pacing).
//
// Sections: lifecycle; the cache; saving; plain settings; levels and experience; cells and camera;
// gold and diamonds; shop, discovery and purchases; building and crate lookup; mystery boxes;
// boosters; per-world timers and flags; advert pacing; hooks.
//
// Start-up. Awake loads the fifteen documents of DataPaths::Catalogue in that order, then the
// production-rate table asset (so that a table too short for the catalogue is found at start rather
// than at the first payout), then validates them all; any failure raises
// DataLoadError (see data_load_error.h), which the start-up code turns into a message and a
// non-zero exit.
//
// The player record. RegisterProvider loads it, value by value: a damaged value keeps its default
// and an unreadable entry is skipped (each logged), the text as it was is copied to a backup key
// and the failure is kept for the game to show (GetPlayerDataLoadFailure). A stored text that is
// empty or not a record at all is never lost and never stops the game: it is moved to the backup
// key, the failure is kept likewise, and the game starts from the initial record.
//
// Saving. Writes through PersistData are gated: nothing is written before the tutorial has set
// "Stepfff", and a player record is written only when dirty. Gold income is coalesced: the first
// addition of a burst queues one write, which Update performs 0.5 s of game time later.
// Experience gains write the record at once (PersistSingleData) once the gate is open; before it
// they stay in the dirty record, as the city does, until the first write past the gate. Every
// write of the record also moves PersistedKeys::LAST_SEEN_TIME forward to now, in the same commit.
//
// Untrusted stored data. The player record's ProgressionPath only ever selects one of the two
// loaded progression tables (the record is repaired to them on load); it is never opened.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/persistence/i_persistency_service.h"
#include "framework/services/abstract_service.h"
#include "framework/services/i_has_op_dependency.h"
#include "framework/services/i_service.h"
#include "game/data/audio_event_map_data.h"
#include "game/data/building_data.h"
#include "game/data/crate_data.h"
#include "game/data/data_load_error.h"
#include "game/data/i_game_data_context.h"
#include "framework/common/json_fields.h"
#include "framework/common/multicast_event.h"
#include "game/data/game_config.h"
#include "game/data/mystery_box_data.h"
#include "game/data/player_data.h"
#include "game/data/player_progression_data.h"
#include "game/rules/soft_currency_gen_factory.h"
#include "platform/core/log.h"

namespace platform {
class Engine;
}

class QuenbyNavigationController;

class DataProvider : public AbstractService, public IService, public IHasOPDependency<IPersistencyService> {
 public:
  // ---- keys ----
  // The table assets live beside the documents; the production-rate table is cached under its
  // asset name (DataPaths::SOFT_CURRENCY_GEN_FACTORY).
  static constexpr std::string_view SOFT_CURRENCY_GEN_FACTORY_RESOURCE = "Data/SoftCurrencyGenFactory";
  // Fixed message of a stored player record that could not be read.
  static constexpr std::string_view PLAYER_DATA_LOAD_FAILURE_MESSAGE =
      "Something went wrong with the loading of the player data, sorry";

  // ---- rule constants ----
  static constexpr double PLAYER_DATA_WRITE_DELAY = 0.5;  // seconds of game time
  static constexpr std::int32_t NOTIFICATION_QUESTION_EXPERIENCE = 75;
  static constexpr int MYSTERY_ROLL_RANGE = 100;  // rolls are 0..99
  static constexpr float COOL_DOWN_EARLY = 90.0f;
  static constexpr float COOL_DOWN_LATE = 60.0f;
  static constexpr int COOL_DOWN_LEVEL_THRESHOLD = 7;

  // Uses Engine::Current() for resources, the game clock, the device clock and the random source.
  DataProvider();
  // Uses `engine`, which must outlive the provider (tools and tests).
  explicit DataProvider(platform::Engine& engine);
  ~DataProvider() override;
  DataProvider(const DataProvider&) = delete;
  DataProvider& operator=(const DataProvider&) = delete;

  // ===== lifecycle =====

  // Loads every configuration document and the production-rate table and validates them; raises
  // DataLoadError.
  void Awake() override;
  // Reads "spawnSpecialBuildings" when the persistency service is already known.
  void Start() override;
  // Keeps the persistency service and loads the player record (LoadPlayerData).
  void RegisterProvider(std::shared_ptr<IPersistencyService> provider) override;
  // Empties the cache.
  void Destroy() override;

  // ===== the cache =====

  // Reads the text resource at `path`, decodes it as T and caches it under `path`. Raises
  // DataLoadError for a missing or unreadable document and std::logic_error when `path` is cached
  // already.
  template <class T>
  T& LoadSingleData(const std::string& path);
  // Every text resource directly in `folderPath`, decoded as T and cached as one list under
  // `folderPath` ("Directory not found: " and the folder when it does not exist).
  template <class T>
  const std::vector<T>& LoadMultipleData(const std::string& folderPath);

  // The cached value under `path` when it is a T, else `def`.
  template <class T>
  T GetSingleData(std::string_view path, T def) const;
  // The cached value itself, or null when `path` holds none or another type. For records that are
  // not copied (the player record) or are large (the building catalogue).
  template <class T>
  T* TryGetSingleData(std::string_view path);
  template <class T>
  const T* TryGetSingleData(std::string_view path) const;
  // The cached list under `path` when it is a list of T, else `def`.
  template <class T>
  std::vector<T> GetDataArray(std::string_view path, std::vector<T> def) const;
  // Replaces the value under `key` when the cache holds a T there; never adds a key.
  template <class T>
  void OverrideData(std::string_view key, T value);
  bool HasData(std::string_view key) const;

  // Null before Awake.
  const AudioEventMapData* GetAudioEventMap() const;
  // The production-rate table asset; null before Awake.
  const SoftCurrencyGenFactory* GetSoftCurrencyGenFactory() const;

  // The live player record; throws std::logic_error before it has been loaded.
  PlayerData& GetPlayerData();
  const PlayerData& GetPlayerData() const;
  bool HasPlayerData() const;

  // Why the stored player record could not be used at this start, when it could not.
  struct PlayerDataLoadFailure {
    std::string message;    // PLAYER_DATA_LOAD_FAILURE_MESSAGE, for the player
    std::string reason;     // what was wrong ("the stored text is empty", the reader's error)
    std::string backupKey;  // where the unreadable text is kept
  };
  const std::optional<PlayerDataLoadFailure>& GetPlayerDataLoadFailure() const { return playerDataLoadFailure; }
  // PersistedKeys::LAST_SEEN_TIME as it was stored when this run loaded the player record, in local ticks:
  // the last save of the previous run, which a start after a kill counts time away from (the
  // time before it was paid live). Later saves of this run do not change it.
  std::optional<std::int64_t> LastSeenBeforeThisRun() const { return lastSeenBeforeThisRun; }
  // PersistedKeys::LAST_SEEN_TIME as stored now, in local ticks.
  std::optional<std::int64_t> LastSeen() const;
  // Moves PersistedKeys::LAST_SEEN_TIME forward to now when now is later; committed with the next write.
  void RecordDeviceMoment();

  // ===== saving =====

  // The gated write: nothing before "Stepfff" is set; a player record only when it is dirty (its
  // IsDirty is cleared after it is serialised, so the stored text carries true). A record that
  // cannot be serialised is not written and is logged.
  void PersistData(const std::string& key, PlayerData& value);
  template <class T>
  void PersistData(const std::string& key, const T& value);
  // Serialises the cached value under `key`, stores it and flushes: no gate, no dirty check.
  template <class T>
  void PersistSingleData(const std::string& key);
  void PersistPlayerData();
  // Queues one write of the player record PLAYER_DATA_WRITE_DELAY from now, unless one is queued.
  void QueuePlayerDataWrite();
  // Once per frame: performs a queued write that is due.
  void Update();
  bool IsDataSaved(const std::string& key) const;
  // Loads the player record stored under `key`, or the initial record of the resource at `key`
  // when nothing is stored, then migrates it (TestForNewWorld). Called by RegisterProvider.
  void LoadPlayerData(const std::string& key);
  // Brings an old record up to date (two world records, the better-crates tier), then writes it.
  void TestForNewWorld();

  // ===== plain settings =====

  float GetFasterCrateRemainigTime() const;
  // Stores without flushing; the caller flushes.
  void SaveFasterCrateRemainingTime(float value);
  // The stored "spawnSpecialBuildings" switch (read at Start); no flow consults it.
  bool GetCanSpawnSpecialBuilding() const { return canSpawnSpecialBuilding; }

  // ===== levels and experience =====

  // Raised on level changes: (old real level, new real level, world).
  MulticastEvent<int, int, WorldType> PlayerLevelChangeHandler;

  // The 0-based level: the level of the last table entry whose exp the world's experience reaches
  // (0 when none does or the table is missing).
  int GetPlayerLevel(WorldType world) const;
  int GetRealPlayerLevel(WorldType world) const { return GetPlayerLevel(world) + 1; }
  // Exp of the last entry of the world's table with that level; -1 when none.
  std::int32_t GetExperienceRequired(int level, WorldType world) const;
  // Whether the world is at the level of its table's last entry (false for an empty table).
  bool HasReachedMaxLevel(WorldType world) const;
  // Adds experience, publishes it, writes the record at once when the save gate is open (keeps it
  // dirty before), asks for notifications once the player is far enough, and raises the level
  // event when the level changed.
  void GainExperience(std::int64_t expGain, WorldType world);
  void OnPlayerLevelChangeHandler(int oldLevel, int level, WorldType world);

  // ===== cells and camera =====

  // True when an entry of the progression table cached under `path` with exp <= playerExp lists
  // the cell. False when no table is cached under `path`.
  bool IsCellUnlocked(std::int64_t playerExp, DovraIntVector2 coordinates, std::string_view path) const;
  bool IsCellUnlocked(std::int64_t playerExp, std::int32_t x, std::int32_t y, std::string_view path) const;
  // True when the cell is still locked at playerExp and the next level-up that opens any cell opens
  // it: the first entry of the table above playerExp that lists a cell still locked lists this one
  // (the area worth marking with a lock). False when no table is cached under `path`.
  bool IsCellInNextArea(std::int64_t playerExp, DovraIntVector2 coordinates, std::string_view path) const;
  // From the world's own table: the first entry's value, then that of the last entry whose exp the
  // world's experience reaches; 0 for an empty table.
  float GetCameraSize(WorldType world) const;
  float GetCameraXPosition(WorldType world) const;
  float GetCameraYPosition(WorldType world) const;

  // ===== gold and diamonds =====

  double GetPlayerSoftCurrency(WorldType world) const;
  // Adds (gold income), queues a coalesced write and publishes the balance.
  void AddSoftCurrency(double amount, WorldType world);
  // Sets the balance, queues a coalesced write and publishes it.
  void SetPlayerSoftCurrency(double amount, WorldType world);
  // False, and nothing changes, when the balance is short or the amount is not a finite number;
  // else spends, publishes and writes.
  bool SpendGold(double amount, WorldType world);
  double GetPlayerHardCurrency() const;
  bool HasHardCurrency(double amount) const;
  bool SpendHardCurrency(double amount);
  void SetPlayerHardCurrency(double amount);
  void AddHardCurrency(double amount);

  // ===== shop, discovery and purchases =====

  // The base price compounded by the earlier purchases (purchase_cost.h); 0 for an unknown id.
  float GetPurchaseCostOfBuildingId(std::string_view buildingId) const;
  float GetBuildingBasePurchaseCostFromType(std::string_view id) const;
  float GetPercentageIncreasePerPurchase(std::string_view buildingId) const;
  void AddBuildingIdPurchaseCount(std::string_view buildingId, std::int64_t amount);
  // A purchase in memory: false, and nothing changes, as SpendGold refuses; else spends, counts the
  // purchase and publishes, with no write, so that the write that stores the bought crate stores
  // the gold and the raised price with it (a kill between two writes could keep one without the
  // other). ReturnPurchase undoes it and writes.
  bool TakePurchase(double amount, WorldType world, std::string_view buildingId);
  void ReturnPurchase(double amount, WorldType world, std::string_view buildingId);
  // Prestige: clear the purchase counts / the discovery list and mark the record dirty, no write.
  void RemoveAllPurchasedBuildings();
  void RemoveAllUnlockedBuildings();
  bool IsBuildingUnlocked(std::string_view id) const;
  // True when the id is not discovered yet: true means "new".
  bool HasDiscoveredBuilding(std::string_view buildingId) const;
  // False when already discovered; else records it, writes and returns true.
  bool AddUnlockedBuilding(std::string_view buildingId, WorldType world);
  // Nothing for an unknown id.
  std::optional<std::string> GetPurchaseUnlockConditionForBuildingId(std::string_view buildingId) const;
  bool HasMetPurchaseConditionForBuildingId(std::string_view buildingId) const;
  // Buildings of the family sold in the shop (base price above 0) of the displayed world / of
  // `world`, in catalogue order.
  std::vector<const BuildingVO*> GetAllPurchasableBuildingsOfType(BuildingType type) const;
  std::vector<const BuildingVO*> GetAllPurchasableBuildingsOfType(BuildingType type, WorldType world) const;
  // Some discovered building has a price above 0 that the displayed world's gold covers.
  bool CanPurchaseAnyBuilding() const;

  // ===== building and crate lookup =====
  // Pointers stay valid for the run: the cached documents never change after start-up.

  const BuildingVO* GetBuildingById(std::string_view id) const;
  const BuildingVO* GetBuildingDataById(std::string_view id) const { return GetBuildingById(id); }
  // `isCrate` has no effect.
  const BuildingVO* GetBuildingDataByTypeAndLevel(BuildingType type, WorldType world, int level,
                                                  bool isCrate = false) const;
  // Null for an empty or unknown id.
  const CrateVO* GetCrateDataById(std::string_view id) const;
  const CrateVO* GetCrateDataForBuildingType(const BuildingVO& buildingData) const;
  // The crate a saved crate entry is restored as: its own crate when known, else (records of
  // older versions) "mystery_box_spawn" for a spawned mystery box, "mystery_box_shop" for any other
  // mystery box and "crate_normal_residential" for any other crate. Null for an entry that is not a
  // crate, or when even the fallback is missing.
  const CrateVO* GetCrateDataForRestore(const PlayerBuilding& saved) const;
  // The first saved entry of the world with that building id.
  std::shared_ptr<PlayerBuilding> GetPlayerBuilding(std::string_view buildingId, WorldType world) const;
  // Moves the first saved entry (worlds in order) with that entity id.
  void UpdateDataGridPositions(std::int32_t entityId, std::int32_t x, std::int32_t y);

  // ===== mystery boxes =====

  bool HasUnlockedMysteryBox(std::string_view crateId, WorldType world) const;
  // One draw of 0..99 against the box's chance for the active boosters.
  bool RollForMysteryBox(std::string_view crateId, WorldType world);
  // A weighted draw among the box's contents whose purchase condition is met, from the displayed
  // world's table (`world` is not used); a re-roll draws only among the contents listed after the
  // previous result. Empty when there is nothing to draw. Raises WeightCalculationError when the
  // remaining contents all weigh 0.
  std::string ChooseRandomBuildingFromMysteryBox(std::string_view crateId, std::string_view previousBuildingId,
                                                 WorldType world);
  // Whether `buildingId` is the last eligible content of the box in the displayed world's table.
  bool IsChosenMaxBuildingFromMysteryBox(std::string_view crateId, std::string_view buildingId) const;
  int GetMysteryBoxRespinCost(std::string_view crateId) const;  // -1 when unknown
  const MysteryBoxData* GetMysteryBoxDataOfType(std::string_view crateId) const;

  // ===== boosters =====

  bool HasPurchasedDropIncrease() const;
  bool HasPurchasedDropIncrease4X() const;
  bool HasPurchasedMoreMystery() const;
  bool HasPurchasedMoreMystery75() const;
  // Exactly that tier, not that tier or higher.
  bool HasPurchasedTierTwoBetterCratesIncrease() const;
  bool HasPurchasedTierThreeBetterCratesIncrease() const;
  bool HasPurchasedTierFourBetterCratesIncrease() const;
  bool HasPurchasedTierFiveBetterCratesIncrease() const;
  bool HasPurchasedTierSixBetterCratesIncrease() const;
  bool HasPurchasedTierSevenBetterCratesIncrease() const;

  // ===== per-world timers and flags =====

  // When the world's free gift box can next be claimed, in universal ticks.
  std::int64_t GetPlayerMysteryBoxTime(WorldType world) const;
  // Stores universal ticks; the caller writes.
  void SetPlayerMysteryBoxTime(std::int64_t utcTicks, WorldType world);
  void SetTownSwitchBonus(WorldType world, bool value);
  void SetPlayerRewardedVideoFlag();
  bool GetLocalNotificationsEnabled() const;
  void SetLocalNotificationsEnabled(bool enabled);
  bool GetIsAskForLocalNotification() const;
  void SetIsAskForLocalNotification(bool enabled);

  // ===== advert pacing =====

  // Seconds between two interstitial adverts.
  float GetCoolDownTime() const;

  // ===== hooks =====

  // The binding context balances are published to; nothing is published while it is null.
  IGameDataContext* DataContext() const { return gameDataContext.get(); }
  void SetDataContext(std::shared_ptr<IGameDataContext> context) { gameDataContext = std::move(context); }
  // Stored for the game's navigation controller, which sets it; not used here.
  QuenbyNavigationController* NavigationController() const { return navigationController; }
  void SetNavigationController(QuenbyNavigationController* controller) { navigationController = controller; }
  // Where the displayed world comes from (the world manager's ActiveWorld); First until set.
  void SetActiveWorldSource(std::function<WorldType()> source) { activeWorldSource = std::move(source); }
  WorldType ActiveWorld() const { return activeWorldSource ? activeWorldSource() : WorldType::First; }

  const std::shared_ptr<IPersistencyService>& Database() const { return database; }

 private:
  struct CacheEntry {
    std::string key;
    std::type_index type;
    std::shared_ptr<void> value;
  };

  platform::Engine& GetEngine() const;
  const CacheEntry* FindEntry(std::string_view key) const;
  void AddToCache(const std::string& key, std::type_index type, std::shared_ptr<void> value);
  template <class T>
  void AddToCache(const std::string& key, std::shared_ptr<T> value) {
    AddToCache(key, std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(value)));
  }

  std::string LoadDocumentText(const std::string& path) const;
  // (resource path, text) of every document in the folder; raises DataLoadError when it is missing.
  std::vector<std::pair<std::string, std::string>> LoadFolderTexts(const std::string& folderPath) const;
  nlohmann::json LoadDocument(const std::string& path) const;
  template <class T>
  static std::shared_ptr<T> DecodeDocument(const nlohmann::json& json, const std::string& path);
  void ValidateLoadedConfiguration() const;
  void WriteSerialised(const std::string& key, const std::string& text, bool flush);
  // Encodes and writes `value` (when the save gate is open); false when nothing was written.
  template <class T>
  bool EncodeAndWrite(const std::string& key, const T& value);
  template <class T>
  bool WriteThroughGate(const std::string& key, const T& value);
  bool SaveGateOpen() const;
  std::string EncodeForStorage(const PlayerData& record) const;
  template <class T>
  std::string EncodeForStorage(const T& value) const {
    return ToJson(value).dump();
  }
  std::string KeepDamagedPlayerData(const std::string& text, bool removeRecord);
  void PublishSoftCurrency(WorldType world);

  const PlayerProgressionDataRoot* ProgressionTableOf(WorldType world) const;
  const PlayerProgressionDataRoot* CameraTableOf(WorldType world) const;
  template <class Member>
  float CameraValue(WorldType world, Member member) const;
  const BuildingData* Buildings() const;
  const CrateData* Crates() const;
  const MysteryBoxDataRoot* MysteryBoxes() const;

  platform::Engine* engine = nullptr;  // null: Engine::Current()

  std::vector<CacheEntry> loadedData;
  std::shared_ptr<IPersistencyService> database;
  std::shared_ptr<IGameDataContext> gameDataContext;
  QuenbyNavigationController* navigationController = nullptr;
  std::function<WorldType()> activeWorldSource;
  PlayerData* playerData = nullptr;  // the cached record under "Data/defaultPlayerData"
  std::optional<PlayerDataLoadFailure> playerDataLoadFailure;
  double nextPlayerDataWriteTime = 0.0;
  std::optional<std::int64_t> lastSeenBeforeThisRun;
  bool playerDataDirty = false;
  bool canSpawnSpecialBuilding = false;
};

// ---- templates ----------------------------------------------------------------------------------

template <class T>
std::shared_ptr<T> DataProvider::DecodeDocument(const nlohmann::json& json, const std::string& path) {
  auto value = std::make_shared<T>();
  try {
    ReadJson(json, *value);
  } catch (const JsonReadError& e) {
    throw DataLoadError(path, path + ": " + e.what());
  }
  return value;
}

template <>
std::shared_ptr<PlayerData> DataProvider::DecodeDocument<PlayerData>(const nlohmann::json& json,
                                                                     const std::string& path);
template <>
std::shared_ptr<GameConfig> DataProvider::DecodeDocument<GameConfig>(const nlohmann::json& json,
                                                                     const std::string& path);

template <class T>
T& DataProvider::LoadSingleData(const std::string& path) {
  if (FindEntry(path) != nullptr) throw std::logic_error("The data cache already holds \"" + path + "\"");
  std::shared_ptr<T> value = DecodeDocument<T>(LoadDocument(path), path);
  T& result = *value;
  AddToCache(path, std::move(value));
  return result;
}

template <class T>
const std::vector<T>& DataProvider::LoadMultipleData(const std::string& folderPath) {
  if (FindEntry(folderPath) != nullptr) throw std::logic_error("The data cache already holds \"" + folderPath + "\"");
  const auto texts = LoadFolderTexts(folderPath);
  auto list = std::make_shared<std::vector<T>>();
  list->reserve(texts.size());
  for (const auto& [path, text] : texts) {
    nlohmann::json json;
    try {
      json = ParseJsonText(text, path);
    } catch (const JsonReadError& e) {
      throw DataLoadError(path, e.what());
    }
    list->push_back(std::move(*DecodeDocument<T>(json, path)));
  }
  const std::vector<T>& result = *list;
  AddToCache(folderPath, std::move(list));
  return result;
}

template <class T>
T* DataProvider::TryGetSingleData(std::string_view path) {
  const CacheEntry* entry = FindEntry(path);
  if (entry == nullptr || entry->type != std::type_index(typeid(T))) return nullptr;
  return static_cast<T*>(entry->value.get());
}

template <class T>
const T* DataProvider::TryGetSingleData(std::string_view path) const {
  return const_cast<DataProvider*>(this)->TryGetSingleData<T>(path);
}

template <class T>
T DataProvider::GetSingleData(std::string_view path, T def) const {
  static_assert(std::is_copy_constructible_v<T>, "the player record is reached through GetPlayerData");
  const T* value = TryGetSingleData<T>(path);
  return value != nullptr ? *value : def;
}

template <class T>
std::vector<T> DataProvider::GetDataArray(std::string_view path, std::vector<T> def) const {
  const std::vector<T>* value = TryGetSingleData<std::vector<T>>(path);
  return value != nullptr ? *value : def;
}

template <class T>
void DataProvider::OverrideData(std::string_view key, T value) {
  T* held = TryGetSingleData<T>(key);
  if (held != nullptr) *held = std::move(value);
}

template <class T>
bool DataProvider::EncodeAndWrite(const std::string& key, const T& value) {
  std::string text;
  try {
    text = EncodeForStorage(value);
  } catch (const JsonWriteError& e) {
    // The records guard their numbers, so this is a fault elsewhere; the stored text stays as it
    // was.
    platform::LogError("DataProvider: \"" + key + "\" was not saved: " + e.what());
    return false;
  }
  WriteSerialised(key, text, true);
  return true;
}

template <class T>
bool DataProvider::WriteThroughGate(const std::string& key, const T& value) {
  return SaveGateOpen() && EncodeAndWrite(key, value);
}

template <class T>
void DataProvider::PersistData(const std::string& key, const T& value) {
  WriteThroughGate(key, value);
}

template <class T>
void DataProvider::PersistSingleData(const std::string& key) {
  const T* value = TryGetSingleData<T>(key);
  if (value != nullptr && database) EncodeAndWrite(key, *value);
}
