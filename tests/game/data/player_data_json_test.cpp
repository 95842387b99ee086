/*
 * Checks how a player record is turned into JSON, read back and repaired. A filled record goes
 * through the text encoder or the tree encoder and is decoded again, with the current tick passed
 * to the encoders because the freeze progress they write depends on it. Decoding also fills in
 * whatever an incomplete document lacks, so a large part of the tests feeds damaged documents to
 * that repair step and looks at the result. The remaining tests cover the dirty flag across
 * storage, values accepted in more than one form, and the messages of failed reads.
 */
#include "game/data/player_data_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/data_paths.h"
#include "platform/core/log.h"

namespace {

using nlohmann::json;

// The two ends of the 64-bit range go into tick members below, so a path through a double or a
// narrower integer would change them.
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
// 2023-ish in ticks, and odd so that a trip through a double would visibly round it.
constexpr std::int64_t SomeTicks = 638400000000000001;

// Decoding a document such as {} repairs it and logs what was repaired. The capture lives until
// the function returns, which keeps those expected lines out of the test output. A JsonReadError
// still reaches the caller, so tests can expect it through this helper. Tests that inspect the log
// have to call DecodePlayerDataText themselves.
std::unique_ptr<PlayerData> Decode(const std::string& text) {
  platform::LogCapture quiet;
  return DecodePlayerDataText(text);
}

// Collects the keys into a set, so comparisons ignore member order but still fail on a missing or
// an additional name.
std::set<std::string> MemberNames(const json& object) {
  std::set<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.insert(it.key());
  return names;
}

// A record in which every stored member differs from its default.
std::unique_ptr<PlayerData> FullRecord() {
  // Decoding an empty document yields a record that already has both worlds. The per-world setters
  // and WorldData(WorldType::Second) below rely on that.
  auto record = Decode("{}");
  // Balances are set per world. The first world's values are also readable as PlayerSoftCurrency
  // and Experience, and the round trip checks them in both places.
  record->SetPlayerCurrency(1234.5, WorldType::First);
  record->SetExperience(321, WorldType::First);
  record->SetPlayerCurrency(77.25, WorldType::Second);
  record->SetExperience(45, WorldType::Second);
  record->AddUnlockedBuildingId("residential_0");
  record->AddUnlockedBuildingId("park_2");
  record->AddBuildingPurchaseCount("residential_0", 3);
  record->AddBuildingPurchaseCount("park_2", 1);
  record->SetAudioEnabled(false);
  record->SetIsLastWinterData(true);
  record->SetPlayerHardCurrency(19.75);
  record->SetMysteryBoxTime(Int64Max);
  record->SetPrestigeTutorial(2);
  record->SetPurchasedDropIncreaseBooster(true);
  record->SetPurchasedDropIncrease4XBooster(true);
  record->SetPurchasedMoreMysteryBooster(true);
  record->SetPurchasedMoreMysteryBooster75(true);
  record->SetBetterCrateType(BetterCrateType::TierSix);
  record->SetPurchasedBetterCratesBooster(true);
  record->SetRewardedVideoTime(Int64Min);
  record->SetHasGiftBefore(true);
  record->SetPartyEndTime(SomeTicks);
  record->SetMusicEnabled(false);
  record->SetLocalNotifications(false);
  record->SetIsAskForLocalNotification(true);
  record->SetRewardedState(4);
  record->SetTotalThirdWorldCurrency(0.5);

  // This is a reference into the record, so the setters below change the record itself. The
  // offsets of 2 and 4 ticks keep its times distinct from the record's own, and a mix-up between
  // the two levels would show.
  PlayerNewWorldData& second = record->WorldData(WorldType::Second);
  second.SetHasRated(true);
  second.SetHasTownSwitchBonus(true);
  second.SetMysteryBoxTime(SomeTicks + 2);
  second.SetPrestigeBonus(1.12);
  second.SetPrestigeState(2);
  second.SetRewardedState(3);
  second.SetRewardedVideoTime(SomeTicks + 4);

  auto building = std::make_shared<PlayerBuilding>();
  building->SetBuildingId("egg_3");
  building->SetCurrGenSpawnTimeRemaining(2.75f);
  building->SetEntityId(17);
  // The freeze runs from SomeTicks to SomeTicks + 20. Tests pick their current tick relative to
  // this span: + 10 is halfway, + 20 is the end and + 25 is past it.
  building->SetFreezeBegin(SomeTicks);
  building->SetFreezeCooldown(SomeTicks - 10);
  building->SetFreezeEnd(SomeTicks + 20);
  building->SetGridPosition({4, 5});
  building->SetHavingFun(true);
  building->SetIsMaxLevel(true);
  building->SetLevel(3);
  building->SetType(BuildingType::Monument);
  // The world type decides which list AddPlayerBuilding puts the building in, so it has to be set
  // before the call. This one is later found as entry 0 of the second world.
  building->SetWorldType(WorldType::Second);
  record->AddPlayerBuilding(building);

  // No world type, building id or entity id is set here. The crate therefore lands in the first
  // world, is written with a null BuildingId, and reads back with entity id -1.
  auto crate = std::make_shared<PlayerBuilding>();
  crate->SetCrateId("mystery_box_shop");
  crate->SetIsCrate(true);
  crate->SetIsMysteryBox(true);
  crate->SetMysteryBoxType(MysteryType::Shop);
  crate->SetType(BuildingType::Residential);
  record->AddPlayerBuilding(crate);
  return record;
}

// ---- Round trip ---------------------------------------------------------------------------------

TEST(PlayerDataJson, EveryMemberSurvivesARoundTrip) {
  const auto original = FullRecord();
  const std::string text = EncodePlayerDataText(*original, SomeTicks + 10);
  const auto back = Decode(text);

  EXPECT_EQ(back->UnlockedBuildingIds(), (std::vector<std::string>{"residential_0", "park_2"}));
  EXPECT_EQ(back->GetBuildingPurchaseCount("residential_0"), 3);
  EXPECT_EQ(back->GetBuildingPurchaseCount("park_2"), 1);
  EXPECT_FALSE(back->AudioEnabled());
  EXPECT_TRUE(back->IsLastWinterData());
  EXPECT_DOUBLE_EQ(back->PlayerSoftCurrency(), 1234.5);
  // FullRecord changes the record through its setters and does not clear the flag afterwards, so
  // it is stored as true.
  EXPECT_TRUE(back->IsDirty());
  EXPECT_DOUBLE_EQ(back->PlayerHardCurrency(), 19.75);
  EXPECT_EQ(back->Experience(), 321);
  EXPECT_EQ(back->MysteryBoxTime(), Int64Max);
  EXPECT_EQ(back->PrestigeTutorial(), 2);
  EXPECT_TRUE(back->PurchasedDropIncreaseBooster());
  EXPECT_TRUE(back->PurchasedDropIncrease4XBooster());
  EXPECT_TRUE(back->PurchasedMoreMysteryBooster());
  EXPECT_TRUE(back->PurchasedMoreMysteryBooster75());
  EXPECT_EQ(back->BetterCrateType(), BetterCrateType::TierSix);
  EXPECT_TRUE(back->PurchasedBetterCratesBooster());
  EXPECT_EQ(back->RewardedVideoTime(), Int64Min);
  EXPECT_TRUE(back->HasGiftBefore());
  EXPECT_EQ(back->PartyEndTime(), SomeTicks);
  EXPECT_FALSE(back->MusicEnabled());
  EXPECT_FALSE(back->LocalNotifications());
  EXPECT_TRUE(back->IsAskForLocalNotification());
  EXPECT_EQ(back->RewardedState(), 4);
  EXPECT_DOUBLE_EQ(back->TotalThirdWorldCurrency(), 0.5);

  // An ASSERT and not an EXPECT, because the code below takes references to both worlds and would
  // have nothing valid to refer to if one were absent.
  ASSERT_EQ(back->NewWorldData().size(), 2u);
  const PlayerNewWorldData& first = back->WorldData(WorldType::First);
  EXPECT_DOUBLE_EQ(first.Currency(), 1234.5);
  EXPECT_EQ(first.Exp(), 321);
  EXPECT_EQ(first.ProgressionPath(), DataPaths::PLAYER_PROGRESSION_DATA);
  const PlayerNewWorldData& second = back->WorldData(WorldType::Second);
  EXPECT_DOUBLE_EQ(second.Currency(), 77.25);
  EXPECT_EQ(second.Exp(), 45);
  EXPECT_TRUE(second.HasRated());
  EXPECT_TRUE(second.HasTownSwitchBonus());
  EXPECT_EQ(second.MysteryBoxTime(), SomeTicks + 2);
  // FullRecord sets PrestigeBonus but not this member, so 1.0 shows that the new bonus of 1.12 did
  // not spill into the old one.
  EXPECT_DOUBLE_EQ(second.OldPrestigeBonus(), 1.0);
  EXPECT_DOUBLE_EQ(second.PrestigeBonus(), 1.12);
  EXPECT_EQ(second.PrestigeState(), 2);
  EXPECT_EQ(second.ProgressionPath(), DataPaths::SECOND_PLAYER_PROGRESSION_DATA);
  EXPECT_EQ(second.RewardedState(), 3);
  EXPECT_EQ(second.RewardedVideoTime(), SomeTicks + 4);

  // Size is asserted before at(0) is used. A count of 1 also shows that the crate, which belongs
  // to the first world, did not end up here.
  ASSERT_EQ(second.Buildings()->size(), 1u);
  const PlayerBuilding& building = *second.Buildings()->at(0);
  EXPECT_EQ(building.BuildingId(), "egg_3");
  EXPECT_TRUE(building.CrateId().empty());
  EXPECT_FLOAT_EQ(building.CurrGenSpawnTimeRemaining(), 2.75f);
  EXPECT_EQ(building.EntityId(), 17);
  EXPECT_EQ(building.FreezeBegin(), SomeTicks);
  EXPECT_EQ(building.FreezeCooldown(), SomeTicks - 10);
  EXPECT_EQ(building.FreezeEnd(), SomeTicks + 20);
  EXPECT_EQ(building.GridPosition(), (DovraIntVector2{4, 5}));
  EXPECT_TRUE(building.HavingFun());
  EXPECT_FALSE(building.IsCrate());
  EXPECT_TRUE(building.IsMaxLevel());
  EXPECT_FALSE(building.IsMysteryBox());
  EXPECT_EQ(building.Level(), 3);
  // The building is no mystery box and its type was not set, so this is the value an untouched
  // member carries through storage.
  EXPECT_EQ(building.MysteryBoxType(), MysteryType::Spawn);
  EXPECT_EQ(building.Type(), BuildingType::Monument);
  EXPECT_EQ(building.WorldType(), WorldType::Second);

  // The crate is expected in the first world's list and in the record's own PlayerBuildings list,
  // while the second world's building must not appear in either.
  ASSERT_EQ(first.Buildings()->size(), 1u);
  ASSERT_EQ(back->PlayerBuildings()->size(), 1u);
  const PlayerBuilding& crate = *first.Buildings()->at(0);
  EXPECT_TRUE(crate.BuildingId().empty());
  EXPECT_EQ(crate.CrateId(), "mystery_box_shop");
  EXPECT_TRUE(crate.IsCrate());
  EXPECT_TRUE(crate.IsMysteryBox());
  EXPECT_EQ(crate.MysteryBoxType(), MysteryType::Shop);
  EXPECT_EQ(crate.EntityId(), -1);

  // Nothing is lost or added on a second pass either.
  EXPECT_EQ(EncodePlayerData(*back, SomeTicks + 10), json::parse(text));
}

// The stored text is written without building the tree; it must be the tree's dump exactly, for a
// record with every member set, at moments before, during and after a building's freeze.
TEST(PlayerDataJson, StoredTextIsTheTreesDumpByteForByte) {
  auto record = FullRecord();
  // Forty more buildings, alternating between the worlds, make both lists long enough to exercise
  // separators between entries. For example, i = 39 gives entity id 139, grid position {3, 6} and
  // the second world.
  for (int i = 0; i < 40; ++i) {
    auto building = std::make_shared<PlayerBuilding>();
    building->SetBuildingId("residential_" + std::to_string(i));
    building->SetEntityId(100 + i);
    building->SetGridPosition({i % 6, i / 6});
    // Many of these products have no short decimal form, so the direct writer must format floats
    // exactly as the tree's dump does.
    building->SetCurrGenSpawnTimeRemaining(0.1f * static_cast<float>(i));
    building->SetWorldType(i % 2 == 0 ? WorldType::First : WorldType::Second);
    record->AddPlayerBuilding(building);
  }
  // The freeze runs from SomeTicks to SomeTicks + 20, so 0 lies before it, + 5 and + 10 inside it,
  // and + 25 after it.
  for (const std::int64_t now : {std::int64_t{0}, SomeTicks + 5, SomeTicks + 10, SomeTicks + 25}) {
    // Adds the tick to a failure message, since the comparison below is the same for all four.
    SCOPED_TRACE(now);
    EXPECT_EQ(EncodePlayerDataText(*record, now), EncodePlayerData(*record, now).dump());
  }
}

// The names are the storage format: renaming one would make existing saves lose that member on
// load. Since whole sets are compared, adding a member to the encoder also requires adding it
// here. The sound setting appears twice, as audioEnabled and AudioEnabled.
TEST(PlayerDataJson, MembersAreWrittenUnderTheirStoredNames) {
  const json saved = EncodePlayerData(*FullRecord(), SomeTicks);
  EXPECT_EQ(MemberNames(saved), (std::set<std::string>{"playerBuildings",
                                                       "unlockedBuildingIds",
                                                       "buildingPurchaseCount",
                                                       "NewWorldData",
                                                       "audioEnabled",
                                                       "IsLastWinterData",
                                                       "PlayerSoftCurrency",
                                                       "IsDirty",
                                                       "PlayerHardCurrency",
                                                       "Experience",
                                                       "MysteryBoxTime",
                                                       "PrestigeTutorial",
                                                       "PurchasedDropIncreaseBooster",
                                                       "PurchasedDropIncrease4XBooster",
                                                       "PurchasedMoreMysteryBooster",
                                                       "PurchasedMoreMysteryBooster75",
                                                       "BetterCrateType",
                                                       "PurchasedBetterCratesBooster",
                                                       "RewardedVideoTime",
                                                       "HasGiftBefore",
                                                       "PartyEndTime",
                                                       "MusicEnabled",
                                                       "AudioEnabled",
                                                       "LocalNotifications",
                                                       "IsAskForLocalNotification",
                                                       "RewardedState",
                                                       "TotalThirdWorldCurrency"}));
  // Worlds are stored by position, with the first world at index 0 and the second at index 1.
  EXPECT_EQ(MemberNames(saved["NewWorldData"][1]),
            (std::set<std::string>{"Buildings", "Currency", "Exp", "HasRated", "HasTownSwitchBonus", "MysteryBoxTime",
                                   "OldPrestigeBonus", "PrestigeBonus", "PrestigeState", "ProgressionPath",
                                   "RewardedState", "RewardedVideoTime"}));
  // FreezeProcess and IsFrozen are listed along with the stored members although they are derived
  // values that reading ignores.
  EXPECT_EQ(MemberNames(saved["NewWorldData"][1]["Buildings"][0]),
            (std::set<std::string>{"BuildingId", "CrateId", "CurrGenSpawnTimeRemaining", "EntityId", "FreezeBegin",
                                   "FreezeCooldown", "FreezeEnd", "GridPosition", "HavingFun", "IsCrate", "IsMaxLevel",
                                   "IsMysteryBox", "Level", "MysteryBoxType", "Type", "WorldType", "FreezeProcess",
                                   "IsFrozen"}));
  // Enumerations are integers; a crate has no building id.
  EXPECT_EQ(saved["BetterCrateType"], 5);
  EXPECT_EQ(saved["NewWorldData"][1]["Buildings"][0]["Type"], 5);
  EXPECT_TRUE(saved["NewWorldData"][0]["Buildings"][0]["BuildingId"].is_null());
}

// Searches the raw text instead of parsing it, so that the digits themselves are checked and a
// parser cannot round both sides alike. The patterns have no space after the colon because the
// text is compact. The second world has its own MysteryBoxTime and RewardedVideoTime, but with
// other values, so these matches come from elsewhere.
TEST(PlayerDataJson, SixtyFourBitTicksAreWrittenExactly) {
  const std::string text = EncodePlayerDataText(*FullRecord(), 0);
  EXPECT_NE(text.find("\"PartyEndTime\":638400000000000001"), std::string::npos);
  EXPECT_NE(text.find("\"MysteryBoxTime\":9223372036854775807"), std::string::npos);
  EXPECT_NE(text.find("\"RewardedVideoTime\":-9223372036854775808"), std::string::npos);
}

TEST(PlayerDataJson, FreezeProgressIsWrittenButIgnoredOnRead) {
  auto record = FullRecord();  // second-world building frozen from SomeTicks to SomeTicks + 20
  const json halfway = EncodePlayerData(*record, SomeTicks + 10);
  const json& building = halfway["NewWorldData"][1]["Buildings"][0];
  // Ten of the twenty ticks have passed, and 10 / 20 = 0.5. IsFrozen stays false while the freeze
  // is under way and turns true once its end is reached.
  EXPECT_FLOAT_EQ(building["FreezeProcess"].get<float>(), 0.5f);
  EXPECT_EQ(building["IsFrozen"], false);
  const json later = EncodePlayerData(*record, SomeTicks + 20);
  EXPECT_EQ(later["NewWorldData"][1]["Buildings"][0]["IsFrozen"], true);
  // A building never frozen has an empty span: no division by zero.
  EXPECT_EQ(later["NewWorldData"][0]["Buildings"][0]["FreezeProcess"], 0.0);

  // Moving the end from + 20 to + 40 leaves the stored FreezeProcess and IsFrozen out of step with
  // the span. At + 20 the decoded building must report 20 / 40 = 0.5, which it can only get from
  // the new span and not from the stored number.
  json tampered = later;
  tampered["NewWorldData"][1]["Buildings"][0]["FreezeEnd"] = SomeTicks + 40;
  const auto back = DecodePlayerData(tampered);
  EXPECT_FLOAT_EQ(back->WorldData(WorldType::Second).Buildings()->at(0)->FreezeProcess(SomeTicks + 20), 0.5f);
}

// ---- Dirty state across storage -----------------------------------------------------------------

TEST(PlayerDataJson, RecordWrittenAfterAChangeIsDirtyOnceDecoded) {
  auto record = FullRecord();
  // FullRecord leaves the flag set, so it is cleared first. Otherwise the test would pass without
  // the next setter having marked anything.
  record->SetIsDirty(false);
  // FullRecord set this to true, so false is a real change of value.
  record->SetHasGiftBefore(false);
  const json saved = EncodePlayerData(*record, 0);
  EXPECT_EQ(saved["IsDirty"], true);
  EXPECT_TRUE(DecodePlayerData(saved)->IsDirty());
}

// A change made directly on a world or a building has to reach the record's dirty flag, which
// requires decoding to connect the objects it creates. The four changes cover both worlds, a
// building in a world's list and a building in the record's own list.
TEST(PlayerDataJson, ReloadedRecordListensToItsWorldsAndBuildings) {
  const std::string text = EncodePlayerDataText(*FullRecord(), 0);
  const std::function<void(PlayerData&)> changes[] = {
      [](PlayerData& r) { r.WorldData(WorldType::Second).SetCurrency(5); },
      [](PlayerData& r) { r.WorldData(WorldType::First).SetHasTownSwitchBonus(true); },
      [](PlayerData& r) { r.WorldData(WorldType::Second).Buildings()->at(0)->SetHavingFun(false); },
      [](PlayerData& r) {
        // When a world is stored with its own building list, that list is separate from the
        // record's, so this path needs its own check.
        r.PlayerBuildings()->at(0)->SetGridPosition({1, 1});
      },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // Every change gets a freshly decoded record, so an earlier change cannot supply the flag. The
    // saved text was dirty, hence the clearing before the change.
    auto back = Decode(text);
    back->SetIsDirty(false);
    changes[i](*back);
    EXPECT_TRUE(back->IsDirty()) << "change " << i;
  }
}

// One input document and the sound setting it must decode to.
struct AudioCase {
  const char* document;
  bool expected;
};

// Either name alone can switch sound off, and with neither present it stays on. When the two
// disagree as in the last case, the false under AudioEnabled prevails over the true under
// audioEnabled.
TEST(PlayerDataJson, SoundSettingReadsFromEitherNameAndDefaultsToOn) {
  const AudioCase cases[] = {
      {R"({})", true},
      {R"({"audioEnabled": false})", false},
      {R"({"AudioEnabled": false})", false},
      {R"({"audioEnabled": true, "AudioEnabled": false})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.document)->AudioEnabled(), c.expected) << c.document;

  auto record = Decode(R"({})");
  record->SetAudioEnabled(false);
  // Both names are written with the same value, so a reader that knows just one of them still gets
  // the setting.
  const json saved = EncodePlayerData(*record, 0);
  EXPECT_EQ(saved["audioEnabled"], false);
  EXPECT_EQ(saved["AudioEnabled"], false);
}

// The integer counts from zero, so 3 and the name TierFour mean the same tier. A number without a
// matching tier, such as 7, is an error and is not replaced by a default.
TEST(PlayerDataJson, BetterCrateTypeReadsFromIntegerOrName) {
  EXPECT_EQ(Decode(R"({"BetterCrateType": 3})")->BetterCrateType(), BetterCrateType::TierFour);
  EXPECT_EQ(Decode(R"({"BetterCrateType": "TierFour"})")->BetterCrateType(), BetterCrateType::TierFour);
  EXPECT_THROW(Decode(R"({"BetterCrateType": 7})"), JsonReadError);
}

// ---- Making a decoded record whole --------------------------------------------------------------

struct WholeCase {
  const char* name;
  const char* document;
  std::function<void(const PlayerData&)> check;
};

class MakeWhole : public testing::TestWithParam<WholeCase> {};

// Reads with ReadJson instead of the full decoder, so the record is still damaged when MakeWhole
// is called and its return value can be checked. The conditions that hold for any repaired record
// are tested here, and the case's own check follows.
TEST_P(MakeWhole, RepairsTheRecord) {
  platform::LogCapture log;
  auto record = std::make_unique<PlayerData>();
  ReadJson(json::parse(GetParam().document), *record);
  // Cleared so that the flag seen after the repair can only come from MakeWhole and not from the
  // document or from reading it.
  record->SetIsDirty(false);
  EXPECT_TRUE(record->MakeWhole());
  EXPECT_TRUE(record->IsDirty());
  EXPECT_FALSE(log.Lines().empty());

  // These assertions end the test on failure, so the case's check below can follow world and list
  // pointers without testing them again.
  ASSERT_EQ(record->NewWorldData().size(), 2u);
  ASSERT_NE(record->PlayerBuildings(), nullptr);
  for (const auto& world : record->NewWorldData()) {
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->Buildings(), nullptr);
    EXPECT_TRUE(DataPaths::IsProgressionPath(world->ProgressionPath()));
  }
  GetParam().check(*record);
}

// Ids far longer than any catalogue id: a 100 kB building id, a 65-byte crate id, a 100-byte discovery.
const char* AbsurdIdsDocument() {
  // Static, because the returned pointer is stored in a WholeCase and used long after this
  // function has returned. A local string would leave it dangling.
  static const std::string document =
      R"({"playerBuildings": [], "unlockedBuildingIds": ["residential_0", ")" + std::string(100, 'x') +
      R"("], "NewWorldData": [{"Buildings": [{"BuildingId": ")" + std::string(100000, 'y') +
      R"("}, {"BuildingId": "residential_0"}, {"CrateId": ")" + std::string(65, 'z') +
      R"("}], "ProgressionPath": "Data/player_progression_data"},
      {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data"}]})";
  return document.c_str();
}

INSTANTIATE_TEST_SUITE_P(
    PlayerData, MakeWhole,
    testing::Values(WholeCase{"RecordFromBeforeWorldsGetsBothWorlds",
                              R"({"playerBuildings": [{"BuildingId": "residential_0"}], "NewWorldData": [],
                      "PlayerSoftCurrency": 250.5, "Experience": 90, "MysteryBoxTime": 638400000000000001,
                      "RewardedState": 2, "RewardedVideoTime": 638400000000000003})",
                              [](const PlayerData& r) {
                                // With no worlds stored, the first world takes over the record's
                                // own balance, experience, reward state and times, while the
                                // second starts from zero with an empty list of its own.
                                const auto& first = r.WorldData(WorldType::First);
                                EXPECT_DOUBLE_EQ(first.Currency(), 250.5);
                                EXPECT_EQ(first.Exp(), 90);
                                EXPECT_EQ(first.ProgressionPath(), DataPaths::PLAYER_PROGRESSION_DATA);
                                EXPECT_EQ(first.MysteryBoxTime(), 638400000000000001);
                                EXPECT_EQ(first.RewardedState(), 2);
                                EXPECT_EQ(first.RewardedVideoTime(), 638400000000000003);
                                EXPECT_EQ(first.Buildings(), r.PlayerBuildings());  // the same list, not a copy
                                EXPECT_EQ(first.Buildings()->size(), 1u);
                                const auto& second = r.WorldData(WorldType::Second);
                                EXPECT_DOUBLE_EQ(second.Currency(), 0);
                                EXPECT_EQ(second.Exp(), 0);
                                EXPECT_EQ(second.ProgressionPath(), DataPaths::SECOND_PLAYER_PROGRESSION_DATA);
                                EXPECT_EQ(second.MysteryBoxTime(), 0);
                                EXPECT_EQ(second.RewardedState(), 0);
                                EXPECT_EQ(second.RewardedVideoTime(), 0);
                                EXPECT_TRUE(second.Buildings()->empty());
                                EXPECT_NE(second.Buildings(), r.PlayerBuildings());
                              }},
                    WholeCase{"SingleWorldIsPaddedWithTheSecond",
                              R"({"playerBuildings": [], "NewWorldData": [{"Buildings": [], "Currency": 12,
                      "ProgressionPath": "Data/player_progression_data"}]})",
                              [](const PlayerData& r) {
                                // The stored world keeps its balance of 12 and its own building
                                // list. Sharing the record's list is expected when the first world
                                // has to be created, not when it was stored with a list.
                                EXPECT_DOUBLE_EQ(r.GetPlayerCurrency(WorldType::First), 12);
                                EXPECT_NE(r.WorldData(WorldType::First).Buildings(), r.PlayerBuildings());
                                EXPECT_EQ(r.WorldData(WorldType::Second).ProgressionPath(),
                                          DataPaths::SECOND_PLAYER_PROGRESSION_DATA);
                              }},
                    WholeCase{"MissingListsBecomeEmptyOnes",
                              R"({"playerBuildings": null, "NewWorldData": [
                      {"ProgressionPath": "Data/player_progression_data"},
                      {"Buildings": null, "ProgressionPath": "Data/second_player_progression_data"}]})",
                              [](const PlayerData& r) {
                                // A list given as null and a list left out altogether are treated
                                // alike, and both end up as empty lists that callers can iterate.
                                EXPECT_TRUE(r.PlayerBuildings()->empty());
                                EXPECT_TRUE(r.WorldData(WorldType::First).Buildings()->empty());
                                EXPECT_TRUE(r.WorldData(WorldType::Second).Buildings()->empty());
                              }},
                    WholeCase{"ProgressionPathMissingOrForeignBecomesTheWorldsOwn",
                              R"({"playerBuildings": [], "NewWorldData": [{"Buildings": [], "ProgressionPath": null},
                      {"Buildings": [], "ProgressionPath": "../../secrets"}]})",
                              [](const PlayerData& r) {
                                // The position in NewWorldData decides the replacement: entry 0
                                // gets the first world's path and entry 1 the second's, whether
                                // the stored path was null or simply not a known one.
                                EXPECT_EQ(r.WorldData(WorldType::First).ProgressionPath(),
                                          DataPaths::PLAYER_PROGRESSION_DATA);
                                EXPECT_EQ(r.WorldData(WorldType::Second).ProgressionPath(),
                                          DataPaths::SECOND_PLAYER_PROGRESSION_DATA);
                              }},
                    WholeCase{"NullWorldIsRebuiltFromTheLegacyValues",
                              R"({"playerBuildings": [], "PlayerSoftCurrency": 8, "NewWorldData": [null,
                      {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data", "Exp": 3}]})",
                              [](const PlayerData& r) {
                                // Just the null entry is rebuilt, taking 8 from
                                // PlayerSoftCurrency. The intact second world keeps its experience
                                // of 3.
                                EXPECT_DOUBLE_EQ(r.GetPlayerCurrency(WorldType::First), 8);
                                EXPECT_EQ(r.GetExperience(WorldType::Second), 3);
                              }},
                    WholeCase{"NullEntriesOfBuildingListsAreDropped",
                              R"({"playerBuildings": [null], "NewWorldData": [
                      {"Buildings": [null, {"Level": 2}, null], "ProgressionPath": "Data/player_progression_data"},
                      {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data"}]})",
                              [](const PlayerData& r) {
                                // Removing the nulls on both sides moves the remaining building
                                // from index 1 to index 0, with its level intact.
                                EXPECT_TRUE(r.PlayerBuildings()->empty());
                                ASSERT_EQ(r.WorldData(WorldType::First).Buildings()->size(), 1u);
                                EXPECT_EQ(r.WorldData(WorldType::First).Buildings()->at(0)->Level(), 2);
                              }},
                    WholeCase{"OutOfRangeCountersAndIdsAreReset",
                              R"({"playerBuildings": [{"EntityId": 1000}], "NewWorldData": [
                      {"Buildings": [{"EntityId": -7}, {"EntityId": 999}, {"EntityId": -1}], "RewardedState": 5,
                       "ProgressionPath": "Data/player_progression_data"},
                      {"Buildings": [], "RewardedState": -1,
                       "ProgressionPath": "Data/second_player_progression_data"}]})",
                              [](const PlayerData& r) {
                                // Entity ids from 0 to 999 are usable and -1 means none, so 1000
                                // and -7 become -1 while 999 stays. A world's RewardedState of 5
                                // or -1 goes back to 0.
                                EXPECT_EQ(r.PlayerBuildings()->at(0)->EntityId(), -1);
                                const auto& list = *r.WorldData(WorldType::First).Buildings();
                                EXPECT_EQ(list[0]->EntityId(), -1);
                                EXPECT_EQ(list[1]->EntityId(), 999);
                                EXPECT_EQ(list[2]->EntityId(), -1);
                                EXPECT_EQ(r.WorldData(WorldType::First).RewardedState(), 0);
                                EXPECT_EQ(r.WorldData(WorldType::Second).RewardedState(), 0);
                              }},
                    WholeCase{
                        "RepeatedDiscoveriesAreDropped",
                        R"({"playerBuildings": [], "unlockedBuildingIds": ["a", "b", "a", "c", "b"], "NewWorldData": [
                      {"Buildings": [], "ProgressionPath": "Data/player_progression_data"},
                      {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data"}]})",
                        [](const PlayerData& r) {
                          // The first occurrence of an id stays in its place and later ones go, so
                          // a, b, a, c, b becomes a, b, c.
                          EXPECT_EQ(r.UnlockedBuildingIds(), (std::vector<std::string>{"a", "b", "c"}));
                        }},
                    WholeCase{"NegativeBalancesAndCountsBecomeZero",
                              R"({"playerBuildings": [], "PlayerHardCurrency": -5, "buildingPurchaseCount": {"a": -3},
                      "TotalThirdWorldCurrency": -1, "NewWorldData": [
                      {"Buildings": [], "Currency": -12345, "Exp": -9, "ProgressionPath": "Data/player_progression_data"},
                      {"Buildings": [], "Currency": 7, "ProgressionPath": "Data/second_player_progression_data"}]})",
                              [](const PlayerData& r) {
                                // Negative amounts are raised to zero in the worlds as well as in
                                // the record, and the second world's 7 shows that valid balances
                                // are left as they are.
                                EXPECT_EQ(r.GetPlayerCurrency(WorldType::First), 0.0);
                                EXPECT_EQ(r.GetPlayerCurrency(WorldType::Second), 7.0);
                                EXPECT_EQ(r.GetExperience(WorldType::First), 0);
                                EXPECT_EQ(r.PlayerHardCurrency(), 0.0);
                                EXPECT_EQ(r.TotalThirdWorldCurrency(), 0.0);
                                EXPECT_EQ(r.GetBuildingPurchaseCount("a"), 0);
                              }},
                    WholeCase{"EntriesWithAbsurdIdsAreDropped",
                              AbsurdIdsDocument(),
                              [](const PlayerData& r) {
                                // Of the three buildings, the one with the overlong BuildingId and
                                // the one with the overlong CrateId are removed whole, not
                                // shortened. The ordinary entry between them moves to index 0.
                                ASSERT_EQ(r.WorldData(WorldType::First).Buildings()->size(), 1u);
                                EXPECT_EQ(r.WorldData(WorldType::First).Buildings()->at(0)->BuildingId(), "residential_0");
                                EXPECT_EQ(r.UnlockedBuildingIds(), (std::vector<std::string>{"residential_0"}));
                              }}),
    [](const testing::TestParamInfo<WholeCase>& param) { return param.param.name; });

// The counterpart of the repair cases: a repair that reported or marked something on an intact
// record would cause needless saves. The document therefore has both worlds, their lists, known
// paths and an entity id within range.
TEST(PlayerDataJson, WholeRecordIsLeftAloneAndNotMarkedDirty) {
  const std::string text = R"({"playerBuildings": [], "IsDirty": false, "NewWorldData": [
      {"Buildings": [{"EntityId": 3}], "ProgressionPath": "Data/player_progression_data"},
      {"Buildings": [], "ProgressionPath": "Data/second_player_progression_data"}]})";
  // Declared here, and DecodePlayerDataText called directly, because the Decode helper has a
  // capture of its own and this one would then stay empty regardless.
  platform::LogCapture log;
  const auto record = DecodePlayerDataText(text);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(record->IsDirty());
  // MakeWhole returns whether it changed anything, so a record that has already been through
  // decoding must give false.
  EXPECT_FALSE(record->MakeWhole());
}

// ---- Decoding failures --------------------------------------------------------------------------

TEST(PlayerDataJson, UnreadableTextNamesTheRecordAndThePlace) {
  try {
    DecodePlayerDataText("{\"IsDirty\": tru}");
    // Reached when nothing was thrown, which would otherwise let the test pass without checking a
    // message.
    FAIL();
  } catch (const JsonReadError& e) {
    // Calling rfind with position 0 tests for a prefix. The text stops after the word column, so
    // the exact column reported by the parser is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Data/defaultPlayerData: line 1, column ", 0), 0u) << e.what();
  }
  try {
    Decode(R"({"NewWorldData": [{"Exp": "lots"}]})");
    FAIL();
  } catch (const JsonReadError& e) {
    // For a value of the wrong type the message gives the path to the member, including the index
    // of the world, since the text itself parsed without error and there is no line to point to.
    EXPECT_NE(std::string(e.what()).find("Data/defaultPlayerData: NewWorldData[0].Exp: expected an integer"),
              std::string::npos)
        << e.what();
  }
  // Empty text is no JSON at all, while [] is valid JSON whose root is not an object. Both are
  // reported with the same exception type, and neither is treated as an empty record the way {}
  // is.
  EXPECT_THROW(DecodePlayerDataText(""), JsonReadError);
  EXPECT_THROW(DecodePlayerDataText("[]"), JsonReadError);
}

}  // namespace
