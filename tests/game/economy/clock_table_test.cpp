// The device clock moved around a pause, for every timer that runs while the game is away. Each
// row moves the clock by one amount while paused and checks what a resume in the same run and a
// cold start pay; a second return with no more time away then pays nothing.
//
// Timers covered: offline gold, offline crates, the double-production booster. Not built yet, so
// without rows: gift box, party, rewarded rotation, faster crates, merge combo.
#include <gtest/gtest.h>

#include "game/data/persisted_keys.h"
#include "game/economy/economy_fixture.h"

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

}  // namespace
