/*
 * Checks who hosts a world's party, who joins it, when it starts and ends, what it pays and when
 * notes fly. The highest-level building above level 0 is the party house; a party runs if that
 * house is at its family's last level or the saved end time still lies ahead. Tests place
 * buildings after StartGame and before StartParties, whose Initialize makes the first choice.
 * Later changes reach the controller through merges, the move and crate-open handlers, or
 * RefreshParties.
 */
#include "game/economy/party_house_controller.h"

#include <gtest/gtest.h>

#include <array>

#include "game/economy/background_spawn_controller.h"
#include "game/economy/soft_currency_generation_controller.h"
#include "tests/game/economy/party_fixture.h"

namespace {

using party_testing::PartyFixture;

// The clock counts in ticks of 100 ns.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t Day = 24LL * 3600 * TicksPerSecond;

class PartyHouseTest : public PartyFixture {};

// Two families are present, yet neither building is above level 0, so there is no house to choose
// and PartyHouse stays null.
TEST_F(PartyHouseTest, AWorldOfLevelZeroBuildingsHasNoPartyHouseAndNoParty) {
  StartGame();
  GameEntity& a = Put("residential_0", 0, 0);
  GameEntity& b = Put("commercial_0", 1, 0);
  StartParties();
  EXPECT_EQ(Party().PartyHouse(), nullptr);
  EXPECT_FALSE(Party().IsActive());
  EXPECT_FALSE(Fun(a));
  EXPECT_FALSE(Fun(b));
}

TEST_F(PartyHouseTest, TheHighestLevelIsThePartyHouseAndTheFirstInEntityOrderWinsATie) {
  StartGame();
  Put("residential_0", 0, 0);
  GameEntity& first = Put("residential_1", 2, 0);
  Put("commercial_1", 3, 1);  // the same level, later: not the party house
  StartParties();
  EXPECT_EQ(Party().PartyHouse(), &first);
  // This also guards the tie: commercial_1 is the last level of its family and would have started
  // a party had it been chosen.
  EXPECT_FALSE(Party().IsActive()) << "level 1 of residential is not its family's last level";
}

// In range means at most one cell away in x and in y, so the diagonal (1,1) joins while (2,0)
// stays out.
TEST_F(PartyHouseTest, TheLastLevelOfAFamilyStartsThePartyForItsNeighboursWithinOneCell) {
  StartGame();
  // The party house in the corner (0,0): its neighbourhood is cut by the grid's edge.
  GameEntity& house = Put("residential_2", 0, 0);
  GameEntity& right = Put("residential_0", 1, 0);
  GameEntity& above = Put("residential_0", 0, 1);
  GameEntity& diagonal = Put("commercial_0", 1, 1);
  GameEntity& twoAway = Put("residential_0", 2, 0);
  GameEntity& farAway = Put("residential_1", 3, 1);
  StartParties();
  ASSERT_EQ(Party().PartyHouse(), &house);
  EXPECT_TRUE(Party().IsActive());
  for (const GameEntity* e : {&house, &right, &above, &diagonal}) EXPECT_TRUE(Fun(*e)) << e->building().id;
  EXPECT_FALSE(Fun(twoAway));
  EXPECT_FALSE(Fun(farAway));
  // 1095 days are 3 times 365.
  EXPECT_GT(Record().PartyEndTime(), LocalNow() + 1095 * Day) << "three years ahead";
}

TEST_F(PartyHouseTest, CratesAndMysteryBoxesNeverParty) {
  StartGame();
  Put("residential_2", 1, 0);
  // The crate carries residential_0 as its content and stands right beside the party house, so its
  // being a crate is all that keeps it out.
  GameEntity& crate = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
  Grid().PositionEntity(crate, 0, 0, false, nullptr);
  StartParties();
  ASSERT_TRUE(Party().IsActive());
  // The component is asked for first, since a crate may have none to read.
  EXPECT_FALSE(crate.hasPartyHouse() && Fun(crate));
  EXPECT_TRUE(Party().GetInRangeBuildings({&crate}).empty());
}

TEST_F(PartyHouseTest, MergingThePartyHouseStartsThePartyAndTheEndTimeMovesOnlyWhenPast) {
  StartGame();
  GameEntity& a = Put("residential_1", 0, 0);
  GameEntity& b = Put("residential_1", 1, 0);
  GameEntity& neighbour = Put("residential_0", 2, 0);
  StartParties();
  ASSERT_FALSE(Party().IsActive());
  // The merged house stands on b's cell (1,0). Had it stayed on a's cell (0,0), the neighbour on
  // (2,0) would be two cells away and out of range.
  Game().MergeBuildings(a, b, false);
  EXPECT_TRUE(Party().IsActive());
  GameEntity* merged = Party().PartyHouse();
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->building().id, "residential_2");
  EXPECT_TRUE(Fun(*merged));
  EXPECT_TRUE(Fun(neighbour)) << "(2,0) is next to the merged house on (1,0)";
  const std::int64_t end = Record().PartyEndTime();
  EXPECT_GT(end, LocalNow() + 1095 * Day);

  // A later party start while the end lies ahead leaves it where it is.
  engine->clock.ShiftDeviceClock(3600.0);
  Party().SetIsActive(false);
  Party().SetIsActive(true);
  EXPECT_EQ(Record().PartyEndTime(), end);
}

TEST_F(PartyHouseTest, MergingABuildingThatIsNotThePartyHouseStartsNoParty) {
  StartGame();
  Put("residential_1", 3, 1);  // the party house, not at the last level
  GameEntity& a = Put("residential_0", 0, 0);
  GameEntity& b = Put("residential_0", 1, 0);
  StartParties();
  // The merge yields a second level-1 residential on (1,0), which ties with the house on (3,1) but
  // does not replace it.
  Game().MergeBuildings(a, b, false);
  EXPECT_FALSE(Party().IsActive());
  EXPECT_EQ(Party().PartyHouse()->grid().gridPosition, DovraIntVector2(3, 1)) << "the first level-1 house stays";
}

TEST_F(PartyHouseTest, MovingABuildingOutOfRangeEndsItsPartyAndItsSavedFun) {
  OpenSaveGate();
  StartGame();
  Put("residential_2", 0, 0);
  GameEntity& guest = Put("residential_0", 1, 0);
  // The records must exist before the party starts, because the fun flag is written into them;
  // SavedFun fails the test for an entity without one.
  SaveCity();
  StartParties();
  ASSERT_TRUE(Fun(guest));
  EXPECT_TRUE(SavedFun(guest));
  // Three cells away in x. The handler is called by hand after the move, and that is what makes
  // the controller look at the neighbourhood again.
  Grid().PositionEntity(guest, 3, 1, true, nullptr);
  Party().OnMoveHandler();
  EXPECT_FALSE(Fun(guest));
  EXPECT_FALSE(SavedFun(guest));
  Grid().PositionEntity(guest, 1, 1, true, nullptr);
  Party().OnMoveHandler();
  EXPECT_TRUE(Fun(guest));
  EXPECT_TRUE(SavedFun(guest));
}

TEST_F(PartyHouseTest, APartyHouseOverTakenByAHigherBuildingHandsThePartyOn) {
  StartGame();
  GameEntity& old = Put("commercial_1", 0, 0);  // last level: the party runs
  GameEntity& oldNeighbour = Put("residential_0", 1, 0);
  StartParties();
  ASSERT_TRUE(Fun(oldNeighbour));
  // Level 2 beats the old house's level 1. Cell (3,1) is also two cells from the old neighbour on
  // (1,0), so nobody from the first party is carried over into the new one.
  GameEntity& higher = Put("residential_2", 3, 1);
  Party().OnCrateOpenHandler();
  EXPECT_EQ(Party().PartyHouse(), &higher);
  EXPECT_FALSE(Fun(old));
  EXPECT_FALSE(Fun(oldNeighbour));
  EXPECT_TRUE(Fun(higher));
}

TEST_F(PartyHouseTest, APartyEndedWhileAwayIsOverAtStartUnlessTheHouseIsAtTheLastLevel) {
  struct Case {
    const char* house;
    bool partyExpected;
  };
  // Both houses start from the same expired end time. The level-1 house has no other reason to
  // party, so the guest's flag is cleared; the last-level house starts a party again regardless.
  for (const Case& c : {Case{"residential_1", false}, Case{"residential_2", true}}) {
    SCOPED_TRACE(c.house);
    worlds.clear();
    worldManager = std::make_unique<WorldManager>(*builder);
    StartGame();
    Record().SetPartyEndTime(LocalNow() - TicksPerSecond);  // the party ended a second ago
    GameEntity& house = Put(c.house, 0, 0);
    GameEntity& guest = Put("residential_0", 1, 0);
    // Set by hand so that a false flag afterwards shows that the start cleared it, and not that it
    // was never set.
    house.partyHouse().HavingFun = true;  // as restored from the save
    guest.partyHouse().HavingFun = true;
    StartParties();
    EXPECT_EQ(Party().IsActive(), c.partyExpected);
    EXPECT_EQ(Fun(guest), c.partyExpected);
  }
}

TEST_F(PartyHouseTest, PartyingBuildingsEarnDoubleLiveButNotOffline) {
  StartGame();
  GameEntity& house = Put("residential_2", 0, 0);
  GameEntity& guest = Put("residential_1", 1, 0);
  GameEntity& loner = Put("residential_1", 3, 1);
  StartParties();
  ASSERT_TRUE(Fun(guest));
  ASSERT_FALSE(Fun(loner));

  GameDataContext hud;
  SoftCurrencyGenerationController pay(First(), &hud, nullptr);
  pay.Initialize();
  // A due time of zero lies in the past, so one Execute pays all three buildings exactly once.
  for (GameEntity* e : {&house, &guest, &loner}) e->softCurrencyGenerator().nextSoftCurrGenTime = 0.0;
  const double before = provider->GetPlayerSoftCurrency(WorldType::First);
  pay.Execute();
  // Table values 9 (level 2) and 5 (level 1): the house and its guest twice, the loner once.
  EXPECT_DOUBLE_EQ(provider->GetPlayerSoftCurrency(WorldType::First) - before, 2 * 9 + 2 * 5 + 5);

  // Away, the party pays nothing extra: the same city earns the same with or without it.
  const std::array<World*, 2> both{&First(), &Second()};
  BackgroundSpawnController away(both, WorldType::First, nullptr, &hud, nullptr);
  away.Initialize();
  // Taken while the party still runs; the second figure covers the same 3600 s after the party has
  // been switched off.
  const std::int64_t partying = away.GiveAccumulatedSoftCurrency(3600.0f, 0.0f);
  Party().SetIsActive(false);
  ASSERT_FALSE(Fun(guest));
  const std::int64_t plain = away.GiveAccumulatedSoftCurrency(3600.0f, 0.0f);
  // Without this, two payouts of zero would pass as equal.
  EXPECT_GT(plain, 0);
  EXPECT_EQ(partying, plain);
}

TEST_F(PartyHouseTest, NotesFlyInTheSecondWorldToAPartyingNeighbourAtMostEvery1Point5Seconds) {
  StartGame();
  Put("sunset_residential_2", 0, 0, WorldType::Second);
  GameEntity& guest = Put("sunset_residential_0", 1, 0, WorldType::Second);
  StartParties();
  ASSERT_TRUE(Party(WorldType::Second).IsActive());
  // The first launch comes at frame 31, after 1.55 s, since 1.5 s exactly is not enough. The next
  // would need frame 62, beyond the 60 played.
  for (int frame = 0; frame < 60; ++frame) {  // 3 s of frames of 0.05 s
    engine->clock.ShiftDeviceClock(0.05);
    Party(WorldType::Second).RefreshParties();
  }
  ASSERT_EQ(notes.size(), 1u) << "strictly more than 1.5 s between launches: one in 3 s";
  EXPECT_EQ(notes[0].to, guest.view().view->Position());
}

TEST_F(PartyHouseTest, WithoutAPartyingNeighbourNoNoteIsLaunched) {
  StartGame();
  Put("sunset_residential_2", 0, 0, WorldType::Second);
  Put("sunset_residential_0", 2, 0, WorldType::Second);  // two cells away
  StartParties();
  // 10 s would leave room for several launches, and the party itself runs because its house is at
  // the last level; the missing guest is the reason for silence.
  for (int frame = 0; frame < 100; ++frame) {
    engine->clock.ShiftDeviceClock(0.1);
    Party(WorldType::Second).RefreshParties();
  }
  EXPECT_TRUE(notes.empty());
}

TEST_F(PartyHouseTest, AbortStopsThePerFrameCheck) {
  StartGame();
  Put("sunset_residential_1", 0, 0, WorldType::Second);
  Put("sunset_residential_0", 1, 0, WorldType::Second);
  // The house is not at its family's last level, so this end time, 10 s ahead, is what lets the
  // party start. It has to be set before StartParties.
  Record().SetPartyEndTime(LocalNow() + 10 * TicksPerSecond);
  StartParties();
  ASSERT_TRUE(Party(WorldType::Second).IsActive());
  Party(WorldType::Second).Abort = true;
  engine->clock.ShiftDeviceClock(60.0);  // the party is over, but nobody looks
  // Without Abort this check would find the end time 50 s in the past and end the party.
  Party(WorldType::Second).RefreshParties();
  EXPECT_TRUE(Party(WorldType::Second).IsActive());
  EXPECT_TRUE(notes.empty());
}

// A caller that joins frames ends one where the next check starts or ends a party: notes count
// their interval from the frame the party started in.
TEST_F(PartyHouseTest, APartyTheNextCheckStartsOrEndsIsDueNow) {
  StartGame();
  Put("sunset_residential_1", 0, 0, WorldType::Second);
  Put("sunset_residential_0", 1, 0, WorldType::Second);
  Record().SetPartyEndTime(LocalNow() + 10 * TicksPerSecond);
  StartParties();
  PartyHouseController& party = Party(WorldType::Second);
  ASSERT_TRUE(party.IsActive());
  party.SetIsActive(false);  // the end time says the next check starts it again
  // Zero means that a check is due now, although no party is running at this moment.
  EXPECT_EQ(party.SecondsToNextNote(), 0.0);
  party.RefreshParties();
  ASSERT_TRUE(party.IsActive());
  // The fallback of -1 makes a missing value fail the comparison instead of being read from an
  // empty optional.
  EXPECT_DOUBLE_EQ(party.SecondsToNextNote().value_or(-1.0), PartyHouseController::NoteIntervalSeconds);

  Record().SetPartyEndTime(LocalNow() - TicksPerSecond);  // the end now lies behind: the next check ends it
  EXPECT_EQ(party.SecondsToNextNote(), 0.0);
  party.RefreshParties();
  EXPECT_FALSE(party.IsActive());
  // No party runs and the end time is past, so there is nothing to wait for and the result is
  // empty rather than zero.
  EXPECT_EQ(party.SecondsToNextNote(), std::nullopt);
}

}  // namespace
