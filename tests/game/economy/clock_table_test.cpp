// The device clock moved around a pause, for every timer that runs while the game is away. Each
// row moves the clock by one amount while paused and checks what a resume in the same run and a
// cold start pay; a second return with no more time away then pays nothing.
//
// Timers covered: offline gold, offline crates, the double-production booster; the gift box, faster
// crates, the merge combo and the party against the same clock steps (the shop's rewarded rotation
// has its row in tests/game/ui/game_data_context_test.cpp, where the rotation lives).
#include <gtest/gtest.h>

#include "game/data/persisted_keys.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/faster_crates_controller.h"
#include "game/economy/gift_box_replenish_controller.h"
#include "game/economy/merge_combo_controller.h"
#include "platform/time/manual_clock_source.h"
#include "support/recording_sound_player.h"
#include "tests/game/economy/party_fixture.h"

namespace {

using economy_testing::EconomyFixture;

constexpr float Booster = 10800.0f;

// One residential_0 (2 gold every 5 s); crates every 10 s, room for five; three hours of booster.
class ClockTable : public EconomyFixture {
 protected:
  void Start() {
    AllowPopups();
    UnlockSevenCells();
    StartEconomy();
    PlaceBuilding("residential_0", 0, 0);
  }
  // New worlds (a new process), with no crates counted on the grid.
  void FreshWorlds() {
    worlds.clear();
    worldManager = std::make_unique<WorldManager>(*builder);
    provider->OverrideData<int>(PersistedKeys::CRATE_COUNT, 0);
  }
  struct Outcome {
    double gold;
    int crates;
    float booster;
  };
  Outcome Return(bool coldStart) {
    const double before = Gold();
    if (coldStart) {
      FreshWorlds();
      Start();
      PayOnStart();
    } else {
      Pause(false);
    }
    return {Gold() - before, Offline().FirstWorldOfflineBox(), stackable->GetRemainingTime(WorldType::First)};
  }
};

TEST_F(ClockTable, AClockMovedWhilePausedPaysNoMoreThanTheTimeItCounts) {
  struct Row {
    const char* what;
    double shift;
    Outcome resume;  // same run: real time bounds the absence, so nothing is paid for the shift
    Outcome cold;    // a cold start counts the clock, clamped to [0, maxOfflineTime]
  } rows[] = {
      {"-1 day", -86400.0, {0, 0, Booster}, {0, 0, Booster}},
      {"-1 s", -1.0, {0, 0, Booster}, {0, 0, Booster}},
      {"+1 s", 1.0, {0, 0, Booster}, {0, 0, Booster - 1}},
      {"+2 min (not more than the unpaid two minutes)", 120.0, {0, 0, Booster}, {0, 5, Booster - 120}},
      // 0.1 x (2 x 720 periods + 2 x 3600 boosted seconds / 5)
      {"+1 h", 3600.0, {0, 0, Booster}, {288, 5, Booster - 3600}},
      {"+maxOfflineTime", 7200.0, {0, 0, Booster}, {576, 5, Booster - 7200}},
      {"+10 years", 10 * 365.0 * 86400, {0, 0, Booster}, {576, 5, Booster - 7200}},
  };
  for (const Row& row : rows) {
    for (const bool cold : {false, true}) {
      SCOPED_TRACE(std::string(row.what) + (cold ? ", cold start" : ", resume"));
      StoreBooster(Booster);
      FreshWorlds();
      Start();
      Pause(true);
      ChangeClock(row.shift);
      const Outcome first = Return(cold);
      const Outcome& want = cold ? row.cold : row.resume;
      EXPECT_EQ(first.gold, want.gold);
      EXPECT_EQ(first.crates, want.crates);
      EXPECT_FLOAT_EQ(first.booster, want.booster);
      // Nothing pays twice: a second return at once, after its own pause, pays nothing more.
      Pause(true);
      const Outcome again = Return(cold);
      EXPECT_EQ(again.gold, 0.0);
      EXPECT_EQ(again.crates, 0);
      EXPECT_FLOAT_EQ(again.booster, want.booster);
      EXPECT_GE(again.booster, 0.0f);
      ChangeClock(-row.shift);  // the next row starts from the same moment
    }
  }
}

// The clock steps of every row below.
struct ClockStep {
  const char* what;
  double shift;
};
constexpr ClockStep kSteps[] = {
    {"-1 day", -86400.0}, {"-1 s", -1.0},       {"+1 s", 1.0},
    {"+2 min", 120.0},    {"+1 h", 3600.0},     {"+maxOfflineTime", 7200.0},
    {"+10 years", 10 * 365.0 * 86400},
};

// The gift box waits two hours of universal time from a claim: the clock moved forward by that much
// makes it ready once (a claim then starts a new wait), one moved back never makes the wait longer
// than two hours of real time.
TEST_F(ClockTable, TheGiftBoxIsReadyOnlyAfterTheWaitAndNeverWaitsLongerThanItsCoolDown) {
  const double coolDown = GiftBoxReplenishController::CoolDown * 3600.0;
  for (const ClockStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    GiftBoxReplenishController gift(nullptr, *provider, WorldType::First);
    gift.Initialize();
    gift.ClaimMisteryBox();
    ASSERT_FALSE(gift.ReadyForClaim());
    Pause(true);
    ChangeClock(step.shift);
    Pause(false);
    gift.CheckCounter(true);
    EXPECT_EQ(gift.ReadyForClaim(), step.shift >= coolDown);
    if (gift.ReadyForClaim()) {
      gift.ClaimMisteryBox();
      gift.CheckCounter(true);
      EXPECT_FALSE(gift.ReadyForClaim()) << "one wait pays one gift";
    }
    // Nothing stuck: two hours of real time from here always make it ready.
    Away(coolDown);
    gift.CheckCounter(true);
    EXPECT_TRUE(gift.ReadyForClaim());
    ChangeClock(-step.shift);
  }
}

// Faster crates run on game time only: no clock step adds or takes any of what is left, and the
// next second of play still counts one second down.
TEST_F(ClockTable, FasterCratesIgnoreTheDeviceClock) {
  for (const ClockStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    FasterCratesController faster(nullptr, *provider);
    faster.Initialize();
    faster.GrantRemainingTime(600.0f);
    Pause(true);
    ChangeClock(step.shift);
    Pause(false);
    faster.Execute();
    EXPECT_FLOAT_EQ(faster.RemainingTime(), 600.0f);
    for (int i = 0; i < 90; ++i) {  // a second and a half: one whole second counted
      Step(1.0 / 60.0);
      faster.Execute();
    }
    EXPECT_FLOAT_EQ(faster.RemainingTime(), 599.0f);
    ChangeClock(-step.shift);
  }
}

// A merge combo holds for three seconds of universal time. Across a clock step the next merge is
// quiet only when the step kept it inside those seconds; a clock moved back ends the combo rather
// than silencing merges until the clock catches up, and a quick merge after that is quiet again.
TEST_F(ClockTable, AMergeComboNeverStaysSilentAcrossAClockStep) {
  for (const ClockStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    RecordingSoundPlayer mergeSounds;
    MergeComboController combo(mergeSounds);
    GameEntity dragged, collided;
    combo.OnMerge(dragged, collided);
    ASSERT_EQ(mergeSounds.played.size(), 1u);
    Pause(true);
    ChangeClock(step.shift);
    Pause(false);
    combo.OnMerge(dragged, collided);
    const bool inside = step.shift >= 0 && step.shift <= MergeComboController::Timeout;
    EXPECT_EQ(mergeSounds.played.size(), inside ? 1u : 2u);
    // A merge that ended a combo is followed by one that starts the next, loud; a quick one after
    // that counts into it quietly.
    ChangeClock(1.0);
    combo.OnMerge(dragged, collided);
    ChangeClock(1.0);
    const std::size_t heard = mergeSounds.played.size();
    combo.OnMerge(dragged, collided);
    EXPECT_EQ(mergeSounds.played.size(), heard) << "a quick merge after the step counts into a combo";
    ChangeClock(-step.shift - 2.0);
  }
}

// A party runs until its end time, three years ahead. Within a run real time counts, so no clock
// step ends it or silences its notes; a cold start reads the device clock, so only a step past the
// end (+10 years) finds it over, and setting the clock back brings it back at the next start.
class PartyClockTable : public party_testing::PartyFixture {
 protected:
  // A new process on the same record: the second world's party house (not at its family's last
  // level, so the end time decides) with a neighbour.
  GameEntity& StartWithParty() {
    worlds.clear();
    worldManager = std::make_unique<WorldManager>(*builder);
    StartGame();
    Put("sunset_residential_1", 0, 0, WorldType::Second);
    GameEntity& guest = Put("sunset_residential_0", 1, 0, WorldType::Second);
    StartParties();
    return guest;
  }
  PartyHouseController& SecondParty() { return Party(WorldType::Second); }
  void ChangeClock(double seconds) { engine->clock.ShiftDeviceClock(seconds); }
  void RealTime(double seconds) { static_cast<platform::ManualClockSource&>(engine->clock.DeviceClock()).Sleep(seconds); }
  // Frames of the second world's production system, each after a twentieth of a second.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      RealTime(0.05);
      SecondParty().RefreshParties();
    }
  }
};

TEST_F(PartyClockTable, NoClockStepEndsARunningPartyWithinARunAndOnlyAStepPastItsEndDoesAtAStart) {
  constexpr double ThreeYears = static_cast<double>(PartyHouseController::PartyLengthTicks) / 1e7;
  for (const ClockStep& step : kSteps) {
    for (const bool cold : {false, true}) {
      SCOPED_TRACE(std::string(step.what) + (cold ? ", cold start" : ", resume"));
      const std::int64_t startedAt = engine->clock.LocalNowTicks();
      Record().SetPartyEndTime(startedAt + PartyHouseController::PartyLengthTicks);
      GameEntity* guest = &StartWithParty();
      ASSERT_TRUE(SecondParty().IsActive());
      Scene().BroadcastApplicationPause(true);
      ChangeClock(step.shift);
      if (cold) {
        guest = &StartWithParty();
      } else {
        Scene().BroadcastApplicationPause(false);
        SecondParty().RefreshParties();
      }
      const bool running = !cold || step.shift < ThreeYears;
      EXPECT_EQ(SecondParty().IsActive(), running);
      EXPECT_EQ(Fun(*guest), running);
      EXPECT_EQ(Record().PartyEndTime(), startedAt + PartyHouseController::PartyLengthTicks)
          << "a clock step never moves the stored end";
      if (running) {
        // Nothing stuck: notes go on flying within two seconds of real time.
        notes.clear();
        Frames(40);
        EXPECT_FALSE(notes.empty());
      }
      ChangeClock(-step.shift);
      if (!running) {
        // The clock set back: the next start finds the party running again.
        guest = &StartWithParty();
        EXPECT_TRUE(SecondParty().IsActive());
        EXPECT_TRUE(Fun(*guest));
      }
    }
  }
}

// The three years are not endless: real time past the end finishes the party within the run, and a
// party started after a clock step lasts three years by the device clock too.
TEST_F(PartyClockTable, RealTimePastTheEndEndsThePartyAndANewPartyLastsThreeYearsByEitherClock) {
  Record().SetPartyEndTime(engine->clock.LocalNowTicks() + 10'000'000);  // a second left
  StartWithParty();
  ASSERT_TRUE(SecondParty().IsActive());
  ChangeClock(-86400.0);  // a day back does not lengthen it
  Frames(30);
  EXPECT_FALSE(SecondParty().IsActive());

  ChangeClock(86400.0 + 10 * 365.0 * 86400);
  SecondParty().SetIsActive(true);  // as a merge of the party house starts one
  EXPECT_GE(Record().PartyEndTime(), engine->clock.LocalNowTicks() + PartyHouseController::PartyLengthTicks);
  StartWithParty();
  EXPECT_TRUE(SecondParty().IsActive()) << "a start at the moved clock finds it running";
}

}  // namespace
