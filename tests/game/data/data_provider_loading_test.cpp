// Loading, caching and saving: the start-up load and its failures, the cache operations, the
// player record's load, upgrade and damage handling, the save gate and the coalesced gold write.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "data_provider_fixture.h"
#include "framework/services/service_locator.h"
#include "game/data/game_config.h"
#include "game/data/player_data_json.h"

namespace {

using data_provider_testing::DataProviderTest;
using data_provider_testing::StartUtcTicks;

// Runs the provider against real files in a temporary folder and a real persistency service, then
// checks what it caches, stores and reports. Each test builds its own situation by changing a
// document or the stored record text, starts a provider, and reads the result back through the
// provider, the service or the recording context. The order matters: StartProvider does the
// start-up load and reads the player record, so a change has to be in place before it.
// playerWrites counts every store under the player key, including the test's own, so counts are
// taken relative to a baseline where needed.
class DataProviderStartUp : public DataProviderTest {
 protected:
  // The message start-up stops with, or "" when it does not stop.
  std::string StartUpFailure() {
    // Only DataLoadError becomes text; any other exception leaves the helper and fails the test.
    // After a failure the fixture still holds the half-started provider, until the next
    // StartProvider replaces it.
    try {
      StartProvider();
    } catch (const DataLoadError& e) {
      return e.what();
    }
    return {};
  }
};

// These empty classes only give each topic its own suite name, so one group can be run alone with
// a filter such as DataProviderCache.*.
class DataProviderCache : public DataProviderTest {};
class DataProviderPlayerRecord : public DataProviderTest {};
class DataProviderSaving : public DataProviderTest {};

// ---- start-up load ------------------------------------------------------------------------------

TEST_F(DataProviderStartUp, CachesEveryDocumentAndACrateCountOfZero) {
  DataProvider& data = StartProvider();
  for (std::string_view path : DataPaths::Catalogue) EXPECT_TRUE(data.HasData(path)) << path;
  // The default of -1 tells a cached zero from an entry that is not there.
  EXPECT_EQ(data.GetSingleData<int>("crate_count", -1), 0);
  ASSERT_NE(data.TryGetSingleData<GameConfig>(DataPaths::SECOND_WORLD_DATA), nullptr);
  EXPECT_EQ(data.TryGetSingleData<GameConfig>(DataPaths::SECOND_WORLD_DATA)->maxCrates, 5);
  ASSERT_NE(data.GetSoftCurrencyGenFactory(), nullptr);
  // Index 1 is the rate for level 1, the 5 in [2, 5].
  EXPECT_EQ(data.GetSoftCurrencyGenFactory()->softCurrencyGen.at(1), 5.0);
  ASSERT_NE(data.GetAudioEventMap(), nullptr);
  EXPECT_EQ(data.GetAudioEventMap()->audioEvents.at(0).filename, "merge_pop");
}

TEST_F(DataProviderStartUp, AMissingDocumentStopsStartUpWithItsPath) {
  std::vector<std::string_view> paths(DataPaths::Catalogue.begin(), DataPaths::Catalogue.end());
  // The production table is added by hand, so its absence is checked along with the catalogue's
  // documents.
  paths.push_back(DataProvider::SOFT_CURRENCY_GEN_FACTORY_RESOURCE);
  for (std::string_view path : paths) {
    // The fixture needs a document for each path in the list: docs.at throws for a path that
    // FixtureDocuments does not write, so a new catalogue entry needs one there too.
    const auto docs = data_provider_testing::FixtureDocuments();
    RemoveDocument(std::string(path));
    EXPECT_EQ(StartUpFailure(), "File not found: " + std::string(path));
    // The document is put back before the next pass; otherwise two would be absent and the message
    // could name the earlier one.
    WriteDocument(std::string(path), docs.at(std::string(path)));
  }
}

TEST_F(DataProviderStartUp, TextThatIsNotJsonStopsStartUpWithThePathLineAndColumn) {
  WriteDocument("Data/buildingSpawning", "{\n  \"buildings\": [\n    {\"weight\": 1,, \"type\": 1}\n  ]\n}");
  const std::string failure = StartUpFailure();
  // rfind with position 0 tests for a prefix. The words after the column are not compared, only
  // shown when the test fails.
  EXPECT_EQ(failure.rfind("Data/buildingSpawning: line 3, column 18: ", 0), 0u) << failure;
}

TEST_F(DataProviderStartUp, JsonThatDoesNotFitTheRecordNamesTheMember) {
  // This is valid JSON, so the failure comes from turning it into a record, and the message gives
  // a member path with a zero-based index instead of a line and column.
  WriteDocument("Data/crate_data", R"({"root": [{"id": "x", "crateType": "Barrel"}]})");
  const std::string failure = StartUpFailure();
  EXPECT_EQ(failure, "Data/crate_data: root[0].crateType: unknown CrateType name \"Barrel\"");
}

TEST_F(DataProviderStartUp, ContentThatFailsValidationNamesTheDocumentAndMember) {
  // Same as the fixture's document except that crateSpawnTime is 0 instead of 10, so nothing else
  // can be the reason for the failure.
  WriteDocument("Data/second_world_data", R"({"gridSize": {"x": 4, "y": 4}, "crateSpawnTime": 0, "maxCrates": 5, "cellSpacingFactor": 1, "maxOfflineTime": 7200})");
  EXPECT_EQ(StartUpFailure(), "Data/second_world_data: crateSpawnTime: must be above 0, is 0");
}

TEST_F(DataProviderStartUp, AProductionTableShorterThanTheCatalogueStopsStartUp) {
  // One rate covers level 0 only, while residential_1 sits at level 1 and needs a second. The
  // other world's single rate is enough, because its one building is at level 0.
  WriteDocument("Data/SoftCurrencyGenFactory", R"({"softCurrencyGen": [2], "softCurrencyGenSecondWorld": [3]})");
  EXPECT_EQ(StartUpFailure(),
            "SoftCurrencyGenFactory: softCurrencyGen: has 1 levels, but buildings of world First reach level 1");
}

TEST_F(DataProviderStartUp, ValidationWarningsAreLoggedAndStartUpGoesOn) {
  // A maxCrates of 0 is only a warning, unlike a crateSpawnTime of 0, which stops start-up.
  WriteDocument("Data/gameConfig", R"({"gridSize": {"x": 4, "y": 4}, "crateSpawnTime": 10, "maxCrates": 0, "cellSpacingFactor": 1, "maxOfflineTime": 7200})");
  EXPECT_EQ(StartUpFailure(), "");
  EXPECT_TRUE(log.Contains("Data/gameConfig: maxCrates: is 0: no crate will ever drop"));
}

TEST_F(DataProviderStartUp, AFailedStartUpLeavesTheProviderUnregistered) {
  RemoveDocument("Data/tutorial");
  ServiceLocator registry;
  // The provider is handed over without Awake or Start being called here, so the load error has to
  // come out of LoadServices itself.
  auto data = std::make_shared<DataProvider>(*engine);
  EXPECT_THROW(registry.LoadServices({{ServiceKeyOf<DataProvider>(), data}}), DataLoadError);
  // The error must leave no trace in the registry: the service cannot be looked up and the
  // registry does not count as booted.
  EXPECT_FALSE(registry.HasService<DataProvider>());
  EXPECT_FALSE(registry.isBooted());
}

// ---- the cache ----------------------------------------------------------------------------------

TEST_F(DataProviderCache, ADocumentIsLoadedOnlyOnce) {
  DataProvider& data = StartProvider();
  // Start-up has already cached this path, so this is the second load of the same key and is
  // refused instead of replacing the entry.
  EXPECT_THROW(data.LoadSingleData<GameConfig>("Data/gameConfig"), std::logic_error);
}

TEST_F(DataProviderCache, AValueOfAnotherTypeReadsAsTheDefault) {
  DataProvider& data = StartProvider();
  // Values are not converted between types. The cached count is the int 0, so a conversion would
  // give 0.0, while the expected 2.5 can only be the default.
  EXPECT_EQ(data.GetSingleData<float>("crate_count", 2.5f), 2.5f);
  EXPECT_EQ(data.GetSingleData<int>("Data/gameConfig", 9), 9);
  EXPECT_EQ(data.GetSingleData<int>("nothing", 4), 4);
  // The pointer form has no default to fall back on and answers null for a wrong type.
  EXPECT_EQ(data.TryGetSingleData<GameConfig>("crate_count"), nullptr);
}

TEST_F(DataProviderCache, OverrideReplacesAValueOfItsTypeAndNeverAddsOne) {
  DataProvider& data = StartProvider();
  data.OverrideData<int>("crate_count", 5);
  EXPECT_EQ(data.GetSingleData<int>("crate_count", 0), 5);
  // A float does not match the cached int, so the call is ignored without an error and the 5
  // stays.
  data.OverrideData<float>("crate_count", 1.0f);
  EXPECT_EQ(data.GetSingleData<int>("crate_count", 0), 5);
  data.OverrideData<int>("absent_count", 3);
  EXPECT_FALSE(data.HasData("absent_count"));
}

TEST_F(DataProviderCache, AFolderLoadsEveryDocumentInItAsOneList) {
  DataProvider& data = StartProvider();
  // These files can be written after start-up because the folder is read only when
  // LoadMultipleData asks for it. Writing b before a shows that the list does not simply follow
  // the order of creation.
  WriteDocument("Data/Extra/b", R"({"eventId": "b"})");
  WriteDocument("Data/Extra/a", R"({"eventId": "a"})");
  const auto& events = data.LoadMultipleData<AudioEvent>("Data/Extra");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].eventId, "a");
  EXPECT_EQ(data.GetDataArray<AudioEvent>("Data/Extra", {}).size(), 2u);
  // The list is cached with its element type, so asking for another type returns the given
  // default, here an empty list.
  EXPECT_TRUE(data.GetDataArray<GameConfig>("Data/Extra", {}).empty());
}

TEST_F(DataProviderCache, AMissingFolderIsReportedWithItsPath) {
  DataProvider& data = StartProvider();
  // A try block is used instead of EXPECT_THROW so that the message can be compared; FAIL covers
  // the case where nothing is thrown.
  try {
    data.LoadMultipleData<AudioEvent>("Data/Nowhere");
    FAIL() << "no error";
  } catch (const DataLoadError& e) {
    EXPECT_STREQ(e.what(), "Directory not found: Data/Nowhere");
  }
}

TEST_F(DataProviderCache, DestroyEmptiesTheCache) {
  DataProvider& data = StartProvider();
  data.Destroy();
  // The provider can still be queried after Destroy: lookups answer as for keys that were never
  // loaded, and defaults are returned.
  EXPECT_FALSE(data.HasData("Data/gameConfig"));
  EXPECT_FALSE(data.HasPlayerData());
  EXPECT_EQ(data.GetSingleData<int>("crate_count", -1), -1);
}

// ---- the player record --------------------------------------------------------------------------

TEST_F(DataProviderPlayerRecord, FirstRunUpgradesTheInitialRecordAndWaitsForTheGate) {
  DataProvider& data = StartProvider();
  ASSERT_EQ(Record().NewWorldData().size(), 2u);
  // This compares the two list pointers, not their contents: a building added through either one
  // must show up in the other.
  EXPECT_EQ(Record().PlayerBuildings(), Record().WorldData(WorldType::First).Buildings());
  EXPECT_EQ(Record().WorldData(WorldType::Second).ProgressionPath(), "Data/second_player_progression_data");
  EXPECT_TRUE(data.IsBuildingUnlocked("residential_0"));
  // The upgraded record differs from the document it came from, but with the gate closed it stays
  // in memory and nothing is stored.
  EXPECT_FALSE(data.IsDataSaved(PlayerKey));
  EXPECT_EQ(playerWrites, 0);
  EXPECT_FALSE(data.GetPlayerDataLoadFailure().has_value());

  data.GainExperience(5, WorldType::First);
  EXPECT_EQ(playerWrites, 0) << "experience waits for the gate as the city does";
  OpenSaveGate();
  // One write carries everything that piled up before the gate opened, including the 5 experience
  // gained above.
  data.PersistPlayerData();
  EXPECT_EQ(playerWrites, 1);
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Exp"], 5);
}

TEST_F(DataProviderPlayerRecord, AStoredRecordIsReadInsteadOfTheInitialOneAndPublished) {
  StartProvider();
  Record().SetPlayerCurrency(42.0, WorldType::First);
  Record().SetExperience(90, WorldType::First);
  // The gate has to be open, or the record would not reach the store and the restart would read
  // the initial one again.
  OpenSaveGate();
  provider->PersistPlayerData();
  // The recording context lives as long as the fixture and survives Restart, so it is emptied to
  // leave only what the new provider publishes.
  context->softCurrency.clear();

  DataProvider& data = Restart();
  EXPECT_EQ(data.GetPlayerSoftCurrency(WorldType::First), 42.0);
  // 90 lies between 80 and 200, which is level 1.
  EXPECT_EQ(data.GetPlayerLevel(WorldType::First), 1);
  ASSERT_EQ(context->softCurrency.size(), 1u);
  EXPECT_EQ(context->softCurrency[0], std::make_pair(42.0, WorldType::First));
  ASSERT_FALSE(context->experience.empty());
  EXPECT_EQ(context->experience.back(), std::make_pair(90, WorldType::First));
}

TEST_F(DataProviderPlayerRecord, AnOldRecordGainsTwoWorldsAndTheFirstSharesItsBuildingList) {
  // With the gate open before start-up, the upgrade can be written straight away; on a first run
  // with a closed gate it would wait.
  OpenSaveGate();
  StorePlayerText(R"({"playerBuildings": [{"BuildingId": "residential_0", "EntityId": 3}],
    "PlayerSoftCurrency": 50.5, "Experience": 81, "MysteryBoxTime": 7, "RewardedState": 2,
    "RewardedVideoTime": 9})");
  // Taken after StorePlayerText, whose own write the listener has already counted.
  const int writesBefore = playerWrites;
  StartProvider();

  ASSERT_EQ(Record().NewWorldData().size(), 2u);
  const PlayerNewWorldData& first = Record().WorldData(WorldType::First);
  EXPECT_EQ(first.Currency(), 50.5);
  EXPECT_EQ(first.Exp(), 81);
  EXPECT_EQ(first.MysteryBoxTime(), 7);
  EXPECT_EQ(first.RewardedState(), 2);
  EXPECT_EQ(first.RewardedVideoTime(), 9);
  EXPECT_EQ(first.ProgressionPath(), "Data/player_progression_data");
  // The old list becomes the first world's list by sharing it, not by copying, so both names lead
  // to the same buildings.
  EXPECT_EQ(first.Buildings(), Record().PlayerBuildings());
  ASSERT_EQ(first.Buildings()->size(), 1u);

  const PlayerNewWorldData& second = Record().WorldData(WorldType::Second);
  EXPECT_EQ(second.Currency(), 0.0);
  EXPECT_EQ(second.Exp(), 0);
  EXPECT_TRUE(second.Buildings()->empty());
  EXPECT_EQ(second.ProgressionPath(), "Data/second_player_progression_data");

  // The upgrade is written back at once, with the buildings stored once per list.
  EXPECT_EQ(playerWrites, writesBefore + 1);
  const auto stored = StoredPlayerJson();
  EXPECT_EQ(stored["NewWorldData"].size(), 2u);
  EXPECT_EQ(stored["NewWorldData"][0]["Buildings"].size(), 1u);
  EXPECT_EQ(stored["playerBuildings"].size(), 1u);
}

TEST_F(DataProviderPlayerRecord, TheOldBetterCratesFlagBecomesTierTwoOnlyFromNormal) {
  struct Case {
    bool flag;
    int storedTier;
    BetterCrateType expected;
  };
  // Stored tier 3 is TierFour and must not be lowered to TierTwo by the old flag. Only tier 0
  // gives way to it.
  const Case cases[] = {
      {true, 0, BetterCrateType::TierTwo},
      {true, 3, BetterCrateType::TierFour},
      {false, 0, BetterCrateType::Normal},
  };
  for (const Case& c : cases) {
    StorePlayerText(R"({"playerBuildings": [], "PurchasedBetterCratesBooster": )" +
                    std::string(c.flag ? "true" : "false") + R"(, "BetterCrateType": )" + std::to_string(c.storedTier) +
                    "}");
    StartProvider();
    EXPECT_EQ(Record().BetterCrateType(), c.expected) << c.flag << " " << c.storedTier;
    // The flag is cleared in each case, also where it changed nothing, so it cannot raise the tier
    // again on a later load.
    EXPECT_FALSE(Record().PurchasedBetterCratesBooster());
  }
}

TEST_F(DataProviderPlayerRecord, AnUnreadableStoredRecordIsKeptAsideAndTheGameStartsFresh) {
  // An empty text counts as damaged, not as a record that was never stored. The last two are valid
  // JSON but not objects.
  const std::string damaged[] = {"", "{\"playerBuildings\": [", "[1, 2]", "\"text\""};
  for (const std::string& text : damaged) {
    // The whole store is emptied because the previous pass left a backup under the plain key, and
    // a second one would go under a time-stamped key. This also removes the gate flag, so it is
    // opened again below.
    engine->Preferences().DeleteAll();
    engine->Preferences().Save();
    StartPersistency();
    OpenSaveGate();
    StorePlayerText(text);

    DataProvider& data = StartProvider();
    // The game runs on the initial record...
    EXPECT_TRUE(data.IsBuildingUnlocked("residential_0")) << text;
    EXPECT_EQ(Record().NewWorldData().size(), 2u);
    // ...the player is told...
    ASSERT_TRUE(data.GetPlayerDataLoadFailure().has_value()) << text;
    EXPECT_EQ(data.GetPlayerDataLoadFailure()->message,
              "Something went wrong with the loading of the player data, sorry");
    EXPECT_EQ(data.GetPlayerDataLoadFailure()->backupKey, "Data/defaultPlayerData.damaged");
    EXPECT_TRUE(log.Contains("Something went wrong with the loading of the player data, sorry")) << text;
    // ...and the damaged text survives a restart under the backup key.
    Restart();
    EXPECT_EQ(service->GetString("Data/defaultPlayerData.damaged", "<none>"), text);
    // The second launch reports no failure, so the fresh record has replaced the damaged text
    // under the player key.
    EXPECT_FALSE(provider->GetPlayerDataLoadFailure().has_value()) << text;
  }
}

TEST_F(DataProviderPlayerRecord, DamagedValuesCostOnlyThemselves) {
  // A city of 12,345 gold with one house; each case damages one value or entry of it.
  const std::string house = R"({"BuildingId": "residential_0", "EntityId": 4, "GridPosition": {"x": 1, "y": 1},
                                "Level": 0, "Type": 1, "WorldType": 0})";
  // extra follows the closing bracket of Buildings inside the world record, so it must begin with
  // a comma; buildings goes inside the list. For example, extra `, "Exp": "lots"` makes Exp a
  // neighbour of Currency.
  auto city = [&](const std::string& extra, const std::string& buildings) {
    return R"({"NewWorldData": [{"Currency": 12345, "Buildings": [)" + buildings + "]" + extra + "}]}";
  };
  struct Case {
    const char* what;
    std::string text;
    std::size_t houses;
    bool reported;  // logged, a copy kept and the player to be told
  };
  // A number 0 or 1 is accepted as a bool without a report, while 2 is reported. The out-of-range
  // Type costs only that value, so its house still counts, and the stray 5 is dropped while the
  // house after it stays.
  const Case cases[] = {
      {"nothing damaged", city("", house), 1, false},
      {"a bool written as 0", city(R"(, "HasRated": 1)", house), 1, false},
      {"an enumeration out of range", city("", R"({"BuildingId": "residential_0", "EntityId": 4, "Type": 9})"), 1,
       true},
      {"a value of the wrong kind", city(R"(, "Exp": "lots")", house), 1, true},
      {"an entry that is not a building", city("", "5, " + house), 1, true},
      {"a bool that is not 0 or 1", city(R"(, "HasRated": 2)", house), 1, true},
  };
  for (const Case& c : cases) {
    engine->Preferences().DeleteAll();
    engine->Preferences().Save();
    StartPersistency();
    OpenSaveGate();
    StorePlayerText(c.text);
    // A capture for each case, so that a line logged for an earlier one cannot satisfy the check
    // below.
    platform::LogCapture caught;

    DataProvider& data = StartProvider();
    EXPECT_EQ(Record().WorldData(WorldType::First).Currency(), 12345.0) << c.what;
    ASSERT_TRUE(Record().WorldData(WorldType::First).Buildings()) << c.what;
    EXPECT_EQ(Record().WorldData(WorldType::First).Buildings()->size(), c.houses) << c.what;
    EXPECT_EQ(data.GetPlayerDataLoadFailure().has_value(), c.reported) << c.what;
    EXPECT_EQ(service->HasKey("Data/defaultPlayerData.damaged"), c.reported) << c.what;
    if (c.reported) {
      // The backup is the stored text itself, not the repaired record written out again.
      EXPECT_EQ(service->GetString("Data/defaultPlayerData.damaged", ""), c.text) << c.what;
      EXPECT_TRUE(caught.Contains("Data/defaultPlayerData: NewWorldData[0]")) << c.what;
    }
  }
}

TEST_F(DataProviderPlayerRecord, ALaterDamagedRecordNeverReplacesAnEarlierBackup) {
  // The gate is never opened in this test, and the damaged text is still backed up.
  StorePlayerText("first damage");
  StartProvider();
  StorePlayerText("second damage");
  DataProvider& data = StartProvider();

  // The device clock is set by hand and does not move here, so the stamp is known in advance.
  const std::string stamped = "Data/defaultPlayerData.damaged." + std::to_string(StartUtcTicks);
  EXPECT_EQ(data.GetPlayerDataLoadFailure()->backupKey, stamped);
  EXPECT_EQ(service->GetString("Data/defaultPlayerData.damaged", ""), "first damage");
  EXPECT_EQ(service->GetString(stamped, ""), "second damage");

  StorePlayerText("third damage");
  // The plain key and the stamped key are both taken and the time has not changed, so a counter
  // starting at 2 makes the name unique.
  EXPECT_EQ(StartProvider().GetPlayerDataLoadFailure()->backupKey, stamped + "-2");
  EXPECT_EQ(service->GetString(stamped, ""), "second damage");
}

TEST_F(DataProviderPlayerRecord, AMissingInitialRecordStopsStartUp) {
  // Nothing is stored yet, so the provider has to fall back on this document. The same string is
  // both its path and the record's storage key.
  RemoveDocument("Data/defaultPlayerData");
  try {
    StartProvider();
    FAIL() << "no error";
  } catch (const DataLoadError& e) {
    EXPECT_STREQ(e.what(), "File not found: Data/defaultPlayerData");
  }
}

// ---- saving -------------------------------------------------------------------------------------

TEST_F(DataProviderSaving, NothingIsWrittenBeforeTheGateOpens) {
  DataProvider& data = StartProvider();
  data.AddUnlockedBuilding("park_0", WorldType::First);
  data.PersistPlayerData();
  data.PersistData<int>("some_count", 3);
  EXPECT_EQ(playerWrites, 0);
  EXPECT_FALSE(data.IsDataSaved("some_count"));
}

TEST_F(DataProviderSaving, APlayerRecordIsWrittenOnlyWhenDirtyAndCarriesIsDirtyTrue) {
  DataProvider& data = StartProvider();
  OpenSaveGate();
  // The first-run upgrade left the record dirty, which is why this first call writes without any
  // other change.
  data.PersistPlayerData();
  EXPECT_EQ(playerWrites, 1);
  EXPECT_FALSE(Record().IsDirty());
  // The flag is cleared only in memory; the stored text keeps true, so a record read back starts
  // out dirty.
  EXPECT_EQ(StoredPlayerJson()["IsDirty"], true);

  data.PersistPlayerData();
  EXPECT_EQ(playerWrites, 1);

  // A change made directly in a world record must make the whole record dirty, or the next save
  // would skip it.
  Record().WorldData(WorldType::Second).SetCurrency(3.0);
  data.PersistPlayerData();
  EXPECT_EQ(playerWrites, 2);
  EXPECT_TRUE(DecodePlayerDataText(StoredPlayerText())->IsDirty());
}

TEST_F(DataProviderSaving, AnyOtherValueIsWrittenEveryTimeOnceTheGateIsOpen) {
  DataProvider& data = StartProvider();
  OpenSaveGate();
  data.PersistData<int>("some_count", 3);
  EXPECT_EQ(service->GetString("some_count", ""), "3");
  data.PersistData<int>("some_count", 4);
  EXPECT_EQ(service->GetString("some_count", ""), "4");
}

TEST_F(DataProviderSaving, PersistSingleDataWritesTheCachedValueWithoutTheGate) {
  DataProvider& data = StartProvider();
  data.OverrideData<int>("crate_count", 6);
  data.PersistSingleData<int>("crate_count");
  EXPECT_EQ(service->GetString("crate_count", ""), "6");
  // The gate is still closed, yet the player record is written, unlike with PersistPlayerData.
  data.PersistSingleData<PlayerData>(PlayerKey);
  EXPECT_EQ(playerWrites, 1);
}

TEST_F(DataProviderSaving, TwoGoldAdditionsAFifthOfASecondApartWriteOnceHalfASecondAfterTheFirst) {
  DataProvider& data = StartProvider();
  OpenSaveGate();
  // Writes the pending first-run upgrade, so that the counts below concern only the gold.
  data.PersistPlayerData();
  const int writesBefore = playerWrites;

  data.AddSoftCurrency(10.0, WorldType::First);
  AdvanceGameTime(0.2);
  data.Update();
  // The second addition at 0.2 s must not restart the delay: the write stays due at 0.5 s, not at
  // 0.7 s. The check at 0.45 s therefore still finds none.
  data.AddSoftCurrency(5.0, WorldType::First);
  AdvanceGameTime(0.25);
  data.Update();
  EXPECT_EQ(playerWrites, writesBefore);

  AdvanceGameTime(0.05);  // 0.5 s after the first addition
  data.Update();
  EXPECT_EQ(playerWrites, writesBefore + 1);
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Currency"], 15.0);

  // Nothing is pending any more, so more time alone causes no further write.
  AdvanceGameTime(2.0);
  data.Update();
  EXPECT_EQ(playerWrites, writesBefore + 1);
}

TEST_F(DataProviderSaving, SettingTheGoldBalanceIsCoalescedToo) {
  DataProvider& data = StartProvider();
  OpenSaveGate();
  data.PersistPlayerData();
  const int writesBefore = playerWrites;
  data.SetPlayerSoftCurrency(70.0, WorldType::Second);
  // 70 and 1 share one pending write, which stores 71. Index 1 is the second world.
  data.AddSoftCurrency(1.0, WorldType::Second);
  EXPECT_EQ(playerWrites, writesBefore);
  AdvanceGameTime(0.5);
  data.Update();
  EXPECT_EQ(playerWrites, writesBefore + 1);
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][1]["Currency"], 71.0);
}

TEST_F(DataProviderSaving, FasterCratesTimeIsStoredWithoutAFlush) {
  DataProvider& data = StartProvider();
  EXPECT_EQ(data.GetFasterCrateRemainigTime(), 0.0f);
  // The value can be read back at once through the same store, but the simulated restart drops it
  // because it was not committed.
  data.SaveFasterCrateRemainingTime(300.0f);
  EXPECT_EQ(data.GetFasterCrateRemainigTime(), 300.0f);
  // Not committed: the caller flushes.
  EXPECT_EQ(Restart().GetFasterCrateRemainigTime(), 0.0f);
}

TEST_F(DataProviderSaving, TheSpecialBuildingSwitchIsReadFromStorage) {
  EXPECT_FALSE(StartProvider().GetCanSpawnSpecialBuilding());
  service->SetBool("spawnSpecialBuildings", true, true);
  // A new provider is started after the switch is set, so the test does not depend on when the
  // value is read.
  EXPECT_TRUE(StartProvider().GetCanSpawnSpecialBuilding());
}

}  // namespace
