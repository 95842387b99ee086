#include "game/data/data_provider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "game/data/building_spawn_chance.h"
#include "game/data/building_spawn_result.h"
#include "game/data/building_spawning.h"
#include "game/data/config_validation.h"
#include "game/data/crate_ids.h"
#include "game/data/data_paths.h"
#include "game/data/device_moment.h"
#include "game/data/game_config.h"
#include "game/data/mystery_weight_data.h"
#include "game/data/persisted_keys.h"
#include "game/data/player_data_json.h"
#include "game/rules/purchase_cost.h"
#include "game/data/record_numbers.h"
#include "game/rules/soft_currency_gen_factory.h"
#include "game/data/tutorial_crates.h"
#include "game/data/tutorial_data.h"
#include "game/rules/weighted_pick.h"
#include "platform/app/engine.h"

namespace {

std::string Key(std::string_view key) { return std::string(key); }

}  // namespace

// ==== lifecycle ==================================================================================

DataProvider::DataProvider() = default;

DataProvider::DataProvider(platform::Engine& engine_) : engine(&engine_) {}

DataProvider::~DataProvider() = default;

platform::Engine& DataProvider::GetEngine() const { return engine != nullptr ? *engine : platform::Engine::Current(); }

void DataProvider::Awake() {
  // The order is part of the contract: later documents may be checked against earlier ones, and a
  // failing document is reported before any that follow it.
  LoadSingleData<GameConfig>(Key(DataPaths::GAME_CONFIG));
  LoadSingleData<GameConfig>(Key(DataPaths::SECOND_WORLD_DATA));
  LoadSingleData<BuildingData>(Key(DataPaths::SQUISHY_DATA));
  LoadSingleData<BuildingSpawnChanceRoot>(Key(DataPaths::SQUISHY_SPAWN_CHANCE_DATA));
  LoadSingleData<BuildingSpawnResultRoot>(Key(DataPaths::SQUISHY_SPAWN_RESULT_DATA));
  LoadSingleData<BuildingSpawning>(Key(DataPaths::BUILDING_SPAWNING));
  LoadSingleData<PlayerProgressionDataRoot>(Key(DataPaths::PLAYER_PROGRESSION_DATA));
  LoadSingleData<PlayerProgressionDataRoot>(Key(DataPaths::SECOND_PLAYER_PROGRESSION_DATA));
  LoadSingleData<TutorialDataRoot>(Key(DataPaths::TUTORIAL));
  LoadSingleData<AudioEventMapData>(Key(DataPaths::AUDIO_EVENT_MAP));
  LoadSingleData<TutorialCrates>(Key(DataPaths::TUTORIAL_CRATES));
  LoadSingleData<MysteryBoxDataRoot>(Key(DataPaths::MYSTERY_BOX_DATA));
  LoadSingleData<MysteryWeightDataRoot>(Key(DataPaths::MYSTERY_WEIGHT_DATA));
  LoadSingleData<MysteryWeightDataRoot>(Key(DataPaths::MYSTERY_WEIGHT_DATA2));
  LoadSingleData<CrateData>(Key(DataPaths::CRATE_DATA));
  const std::string ratesResource = Key(SOFT_CURRENCY_GEN_FACTORY_RESOURCE);
  AddToCache(Key(DataPaths::SOFT_CURRENCY_GEN_FACTORY),
             DecodeDocument<SoftCurrencyGenFactory>(LoadDocument(ratesResource), ratesResource));
  AddToCache(Key(PersistedKeys::CRATE_COUNT), std::make_shared<int>(0));
  ValidateLoadedConfiguration();
}

void DataProvider::Start() {
  if (database) canSpawnSpecialBuilding = database->GetBool(Key(PersistedKeys::SPECIAL_BUILDINGS_SPAWN), false);
}

void DataProvider::RegisterProvider(std::shared_ptr<IPersistencyService> provider) {
  database = std::move(provider);
  if (!database) return;
  canSpawnSpecialBuilding = database->GetBool(Key(PersistedKeys::SPECIAL_BUILDINGS_SPAWN), false);
  LoadPlayerData(Key(DataPaths::DEFAULT_PLAYER_DATA));
}

void DataProvider::Destroy() {
  playerData = nullptr;
  playerDataDirty = false;
  loadedData.clear();
  loadedData.shrink_to_fit();
}

void DataProvider::ValidateLoadedConfiguration() const {
  ConfigurationSet set;
  set.firstWorldConfig = TryGetSingleData<GameConfig>(DataPaths::GAME_CONFIG);
  set.secondWorldConfig = TryGetSingleData<GameConfig>(DataPaths::SECOND_WORLD_DATA);
  set.buildings = TryGetSingleData<BuildingData>(DataPaths::SQUISHY_DATA);
  set.specialBuildingResults = TryGetSingleData<BuildingSpawnResultRoot>(DataPaths::SQUISHY_SPAWN_RESULT_DATA);
  set.buildingSpawning = TryGetSingleData<BuildingSpawning>(DataPaths::BUILDING_SPAWNING);
  set.firstWorldProgression = TryGetSingleData<PlayerProgressionDataRoot>(DataPaths::PLAYER_PROGRESSION_DATA);
  set.secondWorldProgression = TryGetSingleData<PlayerProgressionDataRoot>(DataPaths::SECOND_PLAYER_PROGRESSION_DATA);
  set.crates = TryGetSingleData<CrateData>(DataPaths::CRATE_DATA);
  set.mysteryBoxes = TryGetSingleData<MysteryBoxDataRoot>(DataPaths::MYSTERY_BOX_DATA);
  set.firstWorldMysteryWeights = TryGetSingleData<MysteryWeightDataRoot>(DataPaths::MYSTERY_WEIGHT_DATA);
  set.secondWorldMysteryWeights = TryGetSingleData<MysteryWeightDataRoot>(DataPaths::MYSTERY_WEIGHT_DATA2);
  set.productionRates = TryGetSingleData<SoftCurrencyGenFactory>(DataPaths::SOFT_CURRENCY_GEN_FACTORY);
  set.tutorialCrates = TryGetSingleData<TutorialCrates>(DataPaths::TUTORIAL_CRATES);

  const auto problems = ValidateConfiguration(set);
  for (const ConfigurationProblem& problem : problems) {
    if (problem.severity == ConfigurationProblem::Severity::Warning) platform::LogWarning(problem.Message());
  }
  if (HasConfigurationErrors(problems)) throw DataLoadError({}, DescribeConfigurationErrors(problems));
}

// ==== the cache ==================================================================================

const DataProvider::CacheEntry* DataProvider::FindEntry(std::string_view key) const {
  auto it = std::find_if(loadedData.begin(), loadedData.end(), [key](const CacheEntry& e) { return e.key == key; });
  return it == loadedData.end() ? nullptr : &*it;
}

void DataProvider::AddToCache(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
  if (FindEntry(key) != nullptr) throw std::logic_error("The data cache already holds \"" + key + "\"");
  loadedData.push_back({key, type, std::move(value)});
}

bool DataProvider::HasData(std::string_view key) const { return FindEntry(key) != nullptr; }

std::string DataProvider::LoadDocumentText(const std::string& path) const {
  auto text = GetEngine().resources.LoadText(path);
  if (!text) throw DataLoadError(path, "File not found: " + path);
  return std::move(*text);
}

nlohmann::json DataProvider::LoadDocument(const std::string& path) const {
  const std::string text = LoadDocumentText(path);
  try {
    return ParseJsonText(text, path);
  } catch (const JsonReadError& e) {
    throw DataLoadError(path, e.what());
  }
}

std::vector<std::pair<std::string, std::string>> DataProvider::LoadFolderTexts(const std::string& folderPath) const {
  auto texts = GetEngine().resources.LoadAllTexts(folderPath);
  if (!texts) throw DataLoadError(folderPath, "Directory not found: " + folderPath);
  return std::move(*texts);
}

template <>
std::shared_ptr<GameConfig> DataProvider::DecodeDocument<GameConfig>(const nlohmann::json& json,
                                                                     const std::string& path) {
  auto config = std::make_shared<GameConfig>();
  try {
    ReadJson(json, *config);
  } catch (const JsonReadError& e) {
    throw DataLoadError(path, path + ": " + e.what());
  }
  for (const char* name : GameConfig::RequiredMembers) {
    if (FindJsonMember(json, name) == nullptr) config->missingMembers.emplace_back(name);
  }
  return config;
}

template <>
std::shared_ptr<PlayerData> DataProvider::DecodeDocument<PlayerData>(const nlohmann::json& json,
                                                                     const std::string& path) {
  try {
    return std::shared_ptr<PlayerData>(DecodePlayerData(json));
  } catch (const JsonReadError& e) {
    throw DataLoadError(path, path + ": " + e.what());
  }
}

const AudioEventMapData* DataProvider::GetAudioEventMap() const {
  return TryGetSingleData<AudioEventMapData>(DataPaths::AUDIO_EVENT_MAP);
}

const SoftCurrencyGenFactory* DataProvider::GetSoftCurrencyGenFactory() const {
  return TryGetSingleData<SoftCurrencyGenFactory>(DataPaths::SOFT_CURRENCY_GEN_FACTORY);
}

bool DataProvider::HasPlayerData() const { return playerData != nullptr; }

PlayerData& DataProvider::GetPlayerData() {
  if (playerData == nullptr) throw std::logic_error("The player record has not been loaded");
  return *playerData;
}

const PlayerData& DataProvider::GetPlayerData() const { return const_cast<DataProvider*>(this)->GetPlayerData(); }

// ==== saving =====================================================================================

bool DataProvider::SaveGateOpen() const {
  return database && database->GetBool(Key(PersistedKeys::FIRST_TUTORIAL_PHASE_DONE), false);
}

std::string DataProvider::EncodeForStorage(const PlayerData& record) const {
  return EncodePlayerDataText(record, GetEngine().clock.LocalNowTicks());
}

void DataProvider::WriteSerialised(const std::string& key, const std::string& text, bool flush) {
  database->SetString(key, text, false);
  if (key == Key(DataPaths::DEFAULT_PLAYER_DATA)) RecordDeviceMoment();
  if (flush) database->PersistData();
}

void DataProvider::RecordDeviceMoment() {
  if (!database) return;
  const platform::Clock& clock = GetEngine().clock;
  const std::string seenKey = Key(PersistedKeys::LAST_SEEN_TIME);
  const std::optional<std::int64_t> seen =
      device_moment::Decode(database->GetString(seenKey, ""), clock.UtcOffsetTicks());
  if (seen && *seen >= clock.LocalNowTicks()) return;
  database->SetString(seenKey, device_moment::Encode(clock.LocalNowTicks(), clock.UtcOffsetTicks()), false);
}

std::optional<std::int64_t> DataProvider::LastSeen() const {
  if (!database) return std::nullopt;
  const std::string text = database->GetString(Key(PersistedKeys::LAST_SEEN_TIME), "");
  return device_moment::Decode(text, GetEngine().clock.UtcOffsetTicks());
}

void DataProvider::PersistData(const std::string& key, PlayerData& value) {
  // A record that could not be written stays dirty for the next write.
  if (value.IsDirty() && WriteThroughGate<PlayerData>(key, value)) value.SetIsDirty(false);
}

void DataProvider::PersistPlayerData() {
  if (playerData == nullptr) return;
  PersistData(Key(DataPaths::DEFAULT_PLAYER_DATA), *playerData);
}

void DataProvider::QueuePlayerDataWrite() {
  if (playerDataDirty) return;
  playerDataDirty = true;
  nextPlayerDataWriteTime = GetEngine().clock.GameTime() + PLAYER_DATA_WRITE_DELAY;
}

void DataProvider::Update() {
  if (!playerDataDirty || GetEngine().clock.GameTime() < nextPlayerDataWriteTime) return;
  PersistPlayerData();
  playerDataDirty = false;
}

bool DataProvider::IsDataSaved(const std::string& key) const { return database && database->HasKey(key); }

void DataProvider::LoadPlayerData(const std::string& key) {
  if (!database) return;
  lastSeenBeforeThisRun =
      device_moment::Decode(database->GetString(Key(PersistedKeys::LAST_SEEN_TIME), ""),
                            GetEngine().clock.UtcOffsetTicks());
  if (database->HasKey(key)) {
    const std::string text = database->GetString(key, "");
    std::string reason;
    std::shared_ptr<PlayerData> record;
    std::vector<std::string> problems;
    if (text.empty()) {
      reason = "the stored text is empty";
    } else {
      try {
        // Read value by value: one damaged value or entry must not cost the rest of the city.
        record = std::shared_ptr<PlayerData>(DecodePlayerDataText(text, &problems));
      } catch (const std::exception& e) {
        // Text that is not a record at all counts as damage; it must not stop the game.
        reason = e.what();
      }
    }
    if (record && !problems.empty()) {
      // The rest is used; the text as it was is kept, and the player is to be told where.
      for (const std::string& problem : problems) platform::LogError(fmt::format("{}: {}", DataPaths::DEFAULT_PLAYER_DATA, problem));
      const std::string backupKey = KeepDamagedPlayerData(text, false);
      platform::LogError(fmt::format("{}: {} damaged value(s) skipped. The stored text is kept under \"{}\".",
                                     PLAYER_DATA_LOAD_FAILURE_MESSAGE, problems.size(), backupKey));
      playerDataLoadFailure = PlayerDataLoadFailure{Key(PLAYER_DATA_LOAD_FAILURE_MESSAGE), problems.front(), backupKey};
    }
    if (record) {
      playerData = record.get();
      AddToCache(key, std::move(record));
      TestForNewWorld();
      if (gameDataContext) {
        gameDataContext->SetCurrPlayerSoftCurrency(playerData->GetPlayerCurrency(WorldType::First), WorldType::First);
        gameDataContext->SetCurrPlayerExperience(playerData->GetExperience(WorldType::First), WorldType::First);
      }
      return;
    }
    // Starting over must not cost the player the only copy of their progress, and must not fail
    // again at every later start: the text moves to a backup key and the initial record is used.
    const std::string backupKey = KeepDamagedPlayerData(text, true);
    platform::LogError(
        fmt::format("{}: {}. The stored text is kept under \"{}\"; the game starts from the initial "
                    "record.",
                    PLAYER_DATA_LOAD_FAILURE_MESSAGE, reason, backupKey));
    playerDataLoadFailure = PlayerDataLoadFailure{Key(PLAYER_DATA_LOAD_FAILURE_MESSAGE), reason, backupKey};
  }
  PlayerData& record = LoadSingleData<PlayerData>(key);
  playerData = &record;
  TestForNewWorld();
  PersistData(key, record);
}

std::string DataProvider::KeepDamagedPlayerData(const std::string& text, bool removeRecord) {
  const std::string mainKey = Key(DataPaths::DEFAULT_PLAYER_DATA);
  std::string backupKey = Key(PersistedKeys::DAMAGED_PLAYER_RECORD);
  // The same damaged text seen again (the game did not get to write a new record in between)
  // needs no second copy; a different one never replaces an earlier backup.
  const bool sameAsKept = database->HasKey(backupKey) && database->GetString(backupKey, "") == text;
  if (!sameAsKept && database->HasKey(backupKey)) {
    const std::string stamped = backupKey + "." + std::to_string(GetEngine().clock.UtcNowTicks());
    backupKey = stamped;
    for (int n = 2; database->HasKey(backupKey); ++n) backupKey = stamped + "-" + std::to_string(n);
  }
  if (!sameAsKept) database->SetString(backupKey, text, false);
  if (removeRecord) database->Remove(mainKey);
  database->PersistData();
  return backupKey;
}

void DataProvider::TestForNewWorld() {
  if (playerData == nullptr) return;
  PlayerData& record = *playerData;
  // An old record without world records gains both; the first takes over the legacy gold,
  // experience, timers and the legacy building list itself.
  record.MakeWhole();
  if (record.BetterCrateType() == BetterCrateType::Normal && record.PurchasedBetterCratesBooster()) {
    record.SetBetterCrateType(BetterCrateType::TierTwo);
  }
  record.SetPurchasedBetterCratesBooster(false);
  PersistPlayerData();
}

// ==== plain settings =============================================================================

float DataProvider::GetFasterCrateRemainigTime() const {
  return database ? database->GetFloat(Key(PersistedKeys::FASTER_CRATES_REMAINING_SECONDS), 0.0f) : 0.0f;
}

void DataProvider::SaveFasterCrateRemainingTime(float value) {
  if (database) database->SetFloat(Key(PersistedKeys::FASTER_CRATES_REMAINING_SECONDS), value, false);
}

// ==== levels and experience ======================================================================

const PlayerProgressionDataRoot* DataProvider::ProgressionTableOf(WorldType world) const {
  if (playerData == nullptr) return CameraTableOf(world);
  // The stored path is only a key among the loaded tables (MakeWhole limits it to the two).
  const std::string& path = playerData->WorldData(world).ProgressionPath();
  if (!DataPaths::IsProgressionPath(path)) return CameraTableOf(world);
  return TryGetSingleData<PlayerProgressionDataRoot>(path);
}

const PlayerProgressionDataRoot* DataProvider::CameraTableOf(WorldType world) const {
  return TryGetSingleData<PlayerProgressionDataRoot>(DataPaths::ProgressionPathOf(world));
}

int DataProvider::GetPlayerLevel(WorldType world) const {
  const PlayerProgressionDataRoot* table = ProgressionTableOf(world);
  if (table == nullptr || playerData == nullptr) return 0;
  const std::int32_t exp = playerData->GetExperience(world);
  int level = 0;
  for (const PlayerProgressionData& entry : table->playerProgressionData) {
    if (exp >= entry.exp) level = entry.level;
  }
  return level;
}

std::int32_t DataProvider::GetExperienceRequired(int level, WorldType world) const {
  const PlayerProgressionDataRoot* table = ProgressionTableOf(world);
  if (table == nullptr) return -1;
  std::int32_t required = -1;
  for (const PlayerProgressionData& entry : table->playerProgressionData) {
    if (entry.level == level) required = entry.exp;
  }
  return required;
}

bool DataProvider::HasReachedMaxLevel(WorldType world) const {
  const PlayerProgressionDataRoot* table = ProgressionTableOf(world);
  if (table == nullptr || table->playerProgressionData.empty()) return false;
  return GetPlayerLevel(world) == table->playerProgressionData.back().level;
}

void DataProvider::GainExperience(std::int64_t expGain, WorldType world) {
  PlayerData& record = GetPlayerData();
  const int oldLevel = GetPlayerLevel(world);
  record.IncreaseExperience(expGain, world);
  if (gameDataContext) gameDataContext->SetCurrPlayerExperience(record.GetExperience(world), world);
  // Written at once, without waiting for a gold write, but only once the save gate is open: before
  // it the city is not kept, and a restart plays the first tutorial phase again from its start,
  // with its scripted crates and merges; their experience written now would be granted twice. The
  // record stays dirty and goes with the first write after the gate opens.
  if (SaveGateOpen()) PersistSingleData<PlayerData>(Key(DataPaths::DEFAULT_PLAYER_DATA));
  if (record.GetExperience(world) > NOTIFICATION_QUESTION_EXPERIENCE && GetPlayerLevel(world) > 0 &&
      !record.IsAskForLocalNotification()) {
    SetIsAskForLocalNotification(true);
  }
  const int newLevel = GetPlayerLevel(world);
  if (newLevel != oldLevel) OnPlayerLevelChangeHandler(oldLevel + 1, newLevel + 1, world);
}

void DataProvider::OnPlayerLevelChangeHandler(int oldLevel, int level, WorldType world) {
  PlayerLevelChangeHandler.Invoke(oldLevel, level, world);
  if (oldLevel == 1 && world == WorldType::Second && gameDataContext) {
    gameDataContext->UpdateCrateTimerRewardedActive(true);
  }
}

// ==== cells and camera ===========================================================================

bool DataProvider::IsCellUnlocked(std::int64_t playerExp, DovraIntVector2 coordinates, std::string_view path) const {
  if (!DataPaths::IsProgressionPath(path)) return false;
  const PlayerProgressionDataRoot* table = TryGetSingleData<PlayerProgressionDataRoot>(path);
  if (table == nullptr) return false;
  for (const PlayerProgressionData& entry : table->playerProgressionData) {
    if (entry.exp > playerExp) continue;
    if (std::find(entry.availableCells.begin(), entry.availableCells.end(), coordinates) != entry.availableCells.end())
      return true;
  }
  return false;
}

bool DataProvider::IsCellUnlocked(std::int64_t playerExp, std::int32_t x, std::int32_t y, std::string_view path) const {
  return IsCellUnlocked(playerExp, DovraIntVector2(x, y), path);
}

bool DataProvider::IsCellInNextArea(std::int64_t playerExp, DovraIntVector2 coordinates, std::string_view path) const {
  if (!DataPaths::IsProgressionPath(path)) return false;
  const PlayerProgressionDataRoot* table = TryGetSingleData<PlayerProgressionDataRoot>(path);
  if (table == nullptr || IsCellUnlocked(playerExp, coordinates, path)) return false;
  for (const PlayerProgressionData& entry : table->playerProgressionData) {
    if (entry.exp <= playerExp) continue;
    // A level that opens nothing new (no cells, or cells already open) is not the next area.
    const bool opensAny = std::any_of(entry.availableCells.begin(), entry.availableCells.end(),
                                      [&](const DovraIntVector2& cell) { return !IsCellUnlocked(playerExp, cell, path); });
    if (!opensAny) continue;
    return std::find(entry.availableCells.begin(), entry.availableCells.end(), coordinates) !=
           entry.availableCells.end();
  }
  return false;
}

template <class Member>
float DataProvider::CameraValue(WorldType world, Member member) const {
  const PlayerProgressionDataRoot* table = CameraTableOf(world);
  if (table == nullptr || table->playerProgressionData.empty()) return 0.0f;
  const std::int32_t exp = playerData != nullptr ? playerData->GetExperience(world) : 0;
  float value = table->playerProgressionData.front().*member;
  for (const PlayerProgressionData& entry : table->playerProgressionData) {
    if (entry.exp <= exp) value = entry.*member;
  }
  return value;
}

float DataProvider::GetCameraSize(WorldType world) const {
  return CameraValue(world, &PlayerProgressionData::cameraSize);
}

float DataProvider::GetCameraXPosition(WorldType world) const {
  return CameraValue(world, &PlayerProgressionData::cameraXPosition);
}

float DataProvider::GetCameraYPosition(WorldType world) const {
  return CameraValue(world, &PlayerProgressionData::cameraYPosition);
}

// ==== gold and diamonds ==========================================================================

void DataProvider::PublishSoftCurrency(WorldType world) {
  if (gameDataContext) gameDataContext->SetCurrPlayerSoftCurrency(GetPlayerData().GetPlayerCurrency(world), world);
}

double DataProvider::GetPlayerSoftCurrency(WorldType world) const { return GetPlayerData().GetPlayerCurrency(world); }

void DataProvider::AddSoftCurrency(double amount, WorldType world) {
  GetPlayerData().IncreasePlayerCurrency(amount, world);
  QueuePlayerDataWrite();
  PublishSoftCurrency(world);
}

void DataProvider::SetPlayerSoftCurrency(double amount, WorldType world) {
  GetPlayerData().SetPlayerCurrency(amount, world);
  QueuePlayerDataWrite();
  PublishSoftCurrency(world);
}

bool DataProvider::SpendGold(double amount, WorldType world) {
  PlayerData& record = GetPlayerData();
  if (!std::isfinite(amount) || record.GetPlayerCurrency(world) < amount) return false;
  record.IncreasePlayerCurrency(-amount, world);
  PublishSoftCurrency(world);
  PersistPlayerData();
  return true;
}

double DataProvider::GetPlayerHardCurrency() const { return GetPlayerData().PlayerHardCurrency(); }

bool DataProvider::HasHardCurrency(double amount) const { return amount <= GetPlayerHardCurrency(); }

bool DataProvider::SpendHardCurrency(double amount) {
  PlayerData& record = GetPlayerData();
  if (!std::isfinite(amount) || record.PlayerHardCurrency() < amount) return false;
  record.SetPlayerHardCurrency(record.PlayerHardCurrency() - amount);
  if (gameDataContext) gameDataContext->SetCurrPlayerHardCurrency(record.PlayerHardCurrency());
  PersistPlayerData();
  return true;
}

void DataProvider::SetPlayerHardCurrency(double amount) {
  PlayerData& record = GetPlayerData();
  record.SetPlayerHardCurrency(amount);
  PersistPlayerData();
  if (gameDataContext) gameDataContext->SetCurrPlayerHardCurrency(record.PlayerHardCurrency());
}

void DataProvider::AddHardCurrency(double amount) {
  PlayerData& record = GetPlayerData();
  if (std::isfinite(amount)) record.SetPlayerHardCurrency(SaturatingSum(record.PlayerHardCurrency(), amount).value);
  PersistPlayerData();
  if (gameDataContext) gameDataContext->SetCurrPlayerHardCurrency(record.PlayerHardCurrency());
}

// ==== shop, discovery and purchases ==============================================================

const BuildingData* DataProvider::Buildings() const { return TryGetSingleData<BuildingData>(DataPaths::SQUISHY_DATA); }

const CrateData* DataProvider::Crates() const { return TryGetSingleData<CrateData>(DataPaths::CRATE_DATA); }

const MysteryBoxDataRoot* DataProvider::MysteryBoxes() const {
  return TryGetSingleData<MysteryBoxDataRoot>(DataPaths::MYSTERY_BOX_DATA);
}

float DataProvider::GetPurchaseCostOfBuildingId(std::string_view buildingId) const {
  const BuildingVO* building = GetBuildingById(buildingId);
  const float base = building != nullptr ? building->baseUpgradeCost : 0.0f;
  const float percent = building != nullptr ? building->upgradeCostIncreasePerPurchase : 0.0f;
  return PurchaseCost(buildingId, base, percent, GetPlayerData().GetBuildingPurchaseCount(buildingId));
}

float DataProvider::GetBuildingBasePurchaseCostFromType(std::string_view id) const {
  const BuildingVO* building = GetBuildingById(id);
  return building != nullptr ? building->baseUpgradeCost : 0.0f;
}

float DataProvider::GetPercentageIncreasePerPurchase(std::string_view buildingId) const {
  const BuildingVO* building = GetBuildingById(buildingId);
  return building != nullptr ? building->upgradeCostIncreasePerPurchase : 0.0f;
}

void DataProvider::AddBuildingIdPurchaseCount(std::string_view buildingId, std::int64_t amount) {
  GetPlayerData().AddBuildingPurchaseCount(buildingId, amount);
  PersistPlayerData();
}

bool DataProvider::TakePurchase(double amount, WorldType world, std::string_view buildingId) {
  PlayerData& record = GetPlayerData();
  if (!std::isfinite(amount) || record.GetPlayerCurrency(world) < amount) return false;
  record.IncreasePlayerCurrency(-amount, world);
  record.AddBuildingPurchaseCount(buildingId, 1);
  PublishSoftCurrency(world);
  return true;
}

void DataProvider::ReturnPurchase(double amount, WorldType world, std::string_view buildingId) {
  PlayerData& record = GetPlayerData();
  record.IncreasePlayerCurrency(amount, world);
  record.AddBuildingPurchaseCount(buildingId, -1);
  PublishSoftCurrency(world);
  PersistPlayerData();
}

void DataProvider::RemoveAllPurchasedBuildings() { GetPlayerData().ClearBuildingPurchaseCounts(); }

void DataProvider::RemoveAllUnlockedBuildings() { GetPlayerData().ClearUnlockedBuildingIds(); }

bool DataProvider::IsBuildingUnlocked(std::string_view id) const {
  const PlayerData& record = GetPlayerData();
  return !record.UnlockedBuildingIds().empty() && record.IsBuildingIdUnlocked(id);
}

bool DataProvider::HasDiscoveredBuilding(std::string_view buildingId) const {
  return !GetPlayerData().IsBuildingIdUnlocked(buildingId);
}

bool DataProvider::AddUnlockedBuilding(std::string_view buildingId, WorldType /*world*/) {
  if (!GetPlayerData().AddUnlockedBuildingId(buildingId)) return false;
  PersistPlayerData();
  return true;
}

std::optional<std::string> DataProvider::GetPurchaseUnlockConditionForBuildingId(std::string_view buildingId) const {
  const BuildingVO* building = GetBuildingById(buildingId);
  if (building == nullptr) return std::nullopt;
  return building->purchaseUnlockCondition;
}

bool DataProvider::HasMetPurchaseConditionForBuildingId(std::string_view buildingId) const {
  const BuildingVO* building = GetBuildingById(buildingId);
  return building != nullptr && GetPlayerData().IsBuildingIdUnlocked(building->purchaseUnlockCondition);
}

std::vector<const BuildingVO*> DataProvider::GetAllPurchasableBuildingsOfType(BuildingType type) const {
  return GetAllPurchasableBuildingsOfType(type, ActiveWorld());
}

std::vector<const BuildingVO*> DataProvider::GetAllPurchasableBuildingsOfType(BuildingType type,
                                                                              WorldType world) const {
  std::vector<const BuildingVO*> found;
  const BuildingData* catalogue = Buildings();
  if (catalogue == nullptr) return found;
  for (const BuildingVO& building : catalogue->buildingData) {
    if (building.buildingType == type && building.baseUpgradeCost > 0.0f && building.worldType == world)
      found.push_back(&building);
  }
  return found;
}

bool DataProvider::CanPurchaseAnyBuilding() const {
  const double gold = GetPlayerSoftCurrency(ActiveWorld());
  for (const std::string& id : GetPlayerData().UnlockedBuildingIds()) {
    const float price = GetPurchaseCostOfBuildingId(id);
    if (price > 0.0f && static_cast<double>(price) <= gold) return true;
  }
  return false;
}

// ==== building and crate lookup ==================================================================

const BuildingVO* DataProvider::GetBuildingById(std::string_view id) const {
  const BuildingData* catalogue = Buildings();
  if (catalogue == nullptr) return nullptr;
  for (const BuildingVO& building : catalogue->buildingData) {
    if (building.id == id) return &building;
  }
  return nullptr;
}

const BuildingVO* DataProvider::GetBuildingDataByTypeAndLevel(BuildingType type, WorldType world, int level,
                                                              bool /*isCrate*/) const {
  const BuildingData* catalogue = Buildings();
  if (catalogue == nullptr) return nullptr;
  for (const BuildingVO& building : catalogue->buildingData) {
    if (building.buildingType == type && building.level == level && building.worldType == world) return &building;
  }
  return nullptr;
}

const CrateVO* DataProvider::GetCrateDataById(std::string_view id) const {
  const CrateData* crates = Crates();
  if (id.empty() || crates == nullptr) return nullptr;
  for (const CrateVO& crate : crates->root) {
    if (crate.id == id) return &crate;
  }
  return nullptr;
}

const CrateVO* DataProvider::GetCrateDataForBuildingType(const BuildingVO& buildingData) const {
  const CrateData* crates = Crates();
  if (crates == nullptr) return nullptr;
  for (const CrateVO& crate : crates->root) {
    if (crate.buildingType == buildingData.buildingType) return &crate;
  }
  return nullptr;
}

const CrateVO* DataProvider::GetCrateDataForRestore(const PlayerBuilding& saved) const {
  if (!saved.IsCrate()) return nullptr;
  if (const CrateVO* own = GetCrateDataById(saved.CrateId())) return own;
  if (saved.IsMysteryBox()) {
    return GetCrateDataById(saved.MysteryBoxType() == MysteryType::Spawn ? CrateIds::MYSTERY_BOX_SPAWN_ID
                                                                         : CrateIds::GIFT_BOX_SHOP_ID);
  }
  return GetCrateDataById(CrateIds::CRATE_NORMAL_RESIDENTIAL_ID);
}

std::shared_ptr<PlayerBuilding> DataProvider::GetPlayerBuilding(std::string_view buildingId, WorldType world) const {
  const auto& list = GetPlayerData().WorldData(world).Buildings();
  if (!list) return nullptr;
  for (const auto& building : *list) {
    if (building && building->BuildingId() == buildingId) return building;
  }
  return nullptr;
}

void DataProvider::UpdateDataGridPositions(std::int32_t entityId, std::int32_t x, std::int32_t y) {
  for (const auto& world : GetPlayerData().NewWorldData()) {
    if (!world || !world->Buildings()) continue;
    for (const auto& building : *world->Buildings()) {
      if (building && building->EntityId() == entityId) {
        building->SetGridPosition(DovraIntVector2(x, y));
        return;
      }
    }
  }
}

// ==== mystery boxes ==============================================================================

const MysteryBoxData* DataProvider::GetMysteryBoxDataOfType(std::string_view crateId) const {
  const MysteryBoxDataRoot* boxes = MysteryBoxes();
  if (boxes == nullptr) return nullptr;
  for (const MysteryBoxData& box : boxes->mysteryBoxData) {
    if (box.crateId == crateId) return &box;
  }
  return nullptr;
}

bool DataProvider::HasUnlockedMysteryBox(std::string_view crateId, WorldType world) const {
  const MysteryBoxData* box = GetMysteryBoxDataOfType(crateId);
  return box != nullptr && GetPlayerLevel(world) >= box->unlockLevel;
}

bool DataProvider::RollForMysteryBox(std::string_view crateId, WorldType world) {
  if (!HasUnlockedMysteryBox(crateId, world)) return false;
  const MysteryBoxData* box = GetMysteryBoxDataOfType(crateId);
  if (box == nullptr) return false;
  const int roll = GetEngine().random.Range(0, MYSTERY_ROLL_RANGE);
  const PlayerData& record = GetPlayerData();
  const int chance = record.PurchasedMoreMysteryBooster75() ? box->chance3
                     : record.PurchasedMoreMysteryBooster() ? box->chance2
                                                            : box->chance;
  return roll < chance;
}

namespace {

const MysteryWeightDataRoot* WeightTableOf(const DataProvider& provider, WorldType world) {
  return provider.TryGetSingleData<MysteryWeightDataRoot>(world == WorldType::Second ? DataPaths::MYSTERY_WEIGHT_DATA2
                                                                                     : DataPaths::MYSTERY_WEIGHT_DATA);
}

}  // namespace

std::string DataProvider::ChooseRandomBuildingFromMysteryBox(std::string_view crateId,
                                                             std::string_view previousBuildingId, WorldType /*world*/) {
  const MysteryWeightDataRoot* table = WeightTableOf(*this, ActiveWorld());
  if (table == nullptr) return {};
  bool passed = previousBuildingId.empty();
  std::vector<const MysteryWeightData*> candidates;
  for (const MysteryWeightData& entry : table->mysteryWeightData) {
    if (entry.crateId != crateId) continue;
    if (passed && HasMetPurchaseConditionForBuildingId(entry.resultId)) {
      candidates.push_back(&entry);
    } else if (entry.resultId == previousBuildingId) {
      passed = true;
    }
  }
  std::vector<float> weights;
  weights.reserve(candidates.size());
  for (const MysteryWeightData* candidate : candidates) weights.push_back(candidate->weight);
  const auto picked = WeightedPick(weights, GetEngine().random);
  return picked ? candidates[*picked]->resultId : std::string();
}

bool DataProvider::IsChosenMaxBuildingFromMysteryBox(std::string_view crateId, std::string_view buildingId) const {
  const MysteryWeightDataRoot* table = WeightTableOf(*this, ActiveWorld());
  if (table == nullptr) return false;
  const std::string* last = nullptr;
  for (const MysteryWeightData& entry : table->mysteryWeightData) {
    if (entry.crateId == crateId && HasMetPurchaseConditionForBuildingId(entry.resultId)) last = &entry.resultId;
  }
  return last != nullptr && *last == buildingId;
}

int DataProvider::GetMysteryBoxRespinCost(std::string_view crateId) const {
  const MysteryBoxData* box = GetMysteryBoxDataOfType(crateId);
  return box != nullptr ? box->respinCost : -1;
}

// ==== boosters ===================================================================================

bool DataProvider::HasPurchasedDropIncrease() const { return GetPlayerData().PurchasedDropIncreaseBooster(); }

bool DataProvider::HasPurchasedDropIncrease4X() const { return GetPlayerData().PurchasedDropIncrease4XBooster(); }

bool DataProvider::HasPurchasedMoreMystery() const { return GetPlayerData().PurchasedMoreMysteryBooster(); }

bool DataProvider::HasPurchasedMoreMystery75() const { return GetPlayerData().PurchasedMoreMysteryBooster75(); }

bool DataProvider::HasPurchasedTierTwoBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierTwo;
}

bool DataProvider::HasPurchasedTierThreeBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierThree;
}

bool DataProvider::HasPurchasedTierFourBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierFour;
}

bool DataProvider::HasPurchasedTierFiveBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierFive;
}

bool DataProvider::HasPurchasedTierSixBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierSix;
}

bool DataProvider::HasPurchasedTierSevenBetterCratesIncrease() const {
  return GetPlayerData().BetterCrateType() == BetterCrateType::TierSeven;
}

// ==== per-world timers and flags =================================================================

std::int64_t DataProvider::GetPlayerMysteryBoxTime(WorldType world) const {
  return GetPlayerData().WorldData(world).MysteryBoxTime();
}

void DataProvider::SetPlayerMysteryBoxTime(std::int64_t utcTicks, WorldType world) {
  GetPlayerData().WorldData(world).SetMysteryBoxTime(utcTicks);
}

void DataProvider::SetTownSwitchBonus(WorldType world, bool value) {
  GetPlayerData().WorldData(world).SetHasTownSwitchBonus(value);
  PersistPlayerData();
}

void DataProvider::SetPlayerRewardedVideoFlag() { GetPlayerData().SetHasGiftBefore(true); }

bool DataProvider::GetLocalNotificationsEnabled() const { return GetPlayerData().LocalNotifications(); }

void DataProvider::SetLocalNotificationsEnabled(bool enabled) {
  GetPlayerData().SetLocalNotifications(enabled);
  PersistPlayerData();
}

bool DataProvider::GetIsAskForLocalNotification() const { return GetPlayerData().IsAskForLocalNotification(); }

void DataProvider::SetIsAskForLocalNotification(bool enabled) {
  GetPlayerData().SetIsAskForLocalNotification(enabled);
  PersistPlayerData();
}

// ==== advert pacing ==============================================================================

float DataProvider::GetCoolDownTime() const {
  float early = COOL_DOWN_EARLY;
  float late = COOL_DOWN_LATE;
  if (database && database->GetBool(Key(PersistedKeys::IS_NEW_USER), false)) {
    const std::string group = database->GetString(Key(PersistedKeys::AD_COOLDOWN_GROUP), "");
    platform::LogInfo("??????? coolddown ab test : " + group);
    if (group == "control") {
      // the defaults
    } else if (group == "slow") {
      late = 120.0f;
    } else if (group == "fast") {
      early = 60.0f;
    } else if (group == "faster") {
      late = 30.0f;
    } else {
      late = 60.0f;
    }
  }
  return GetPlayerLevel(WorldType::First) < COOL_DOWN_LEVEL_THRESHOLD ? early : late;
}
