/*
 * Checks the freeze cycle of a world's houses: which house is chosen, how its state follows the
 * clock, what ends a cycle, and what a frozen house earns while the player is away. The state is
 * worked out from times kept on the house, so moving the device clock is enough to change it.
 * Buildings are placed and persisted before the controller is initialized, because the cycle
 * copies its times into their saved records.
 */
#include "game/economy/frozen_house_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/economy/background_spawn_controller.h"
#include "tests/game/economy/party_fixture.h"

namespace {

constexpr double Minute = 60.0;

class FrozenHouseTest : public party_testing::PartyFixture {
 protected:
  void StartFreezing() {
    StartGame();
    worldManager->PersistMapChanges();  // the saved records the cycle copies its times into
    frozen = std::make_unique<FrozenHouseController>(First());
    frozen->Initialize();
  }
  // Compares the house's stored times with the present local time; no Execute is needed between a
  // clock shift and this call.
  FrozenHouseState State(const GameEntity& e) { return e.frozenHouse().State(LocalNow()); }
  void Away(double seconds) { engine->clock.ShiftDeviceClock(seconds); }

  std::unique_ptr<FrozenHouseController> frozen;
};

TEST_F(FrozenHouseTest, ACycleCoolsDownForTwoMinutesFreezesUntilTheFreezeTimeAndStaysFrozen) {
  OpenSaveGate();
  GameEntity* house = nullptr;
  StartGame();
  house = &Put("residential_0", 0, 0);
  worldManager->PersistMapChanges();
  frozen = std::make_unique<FrozenHouseController>(First());
  frozen->Initialize();
  frozen->Execute();
  ASSERT_EQ(frozen->FreezingHouse(), house);
  struct Step {
    double minutes;  // since the cycle began
    FrozenHouseState state;
  };
  // Steps are counted from the start of the cycle but Away moves the clock by a difference: from
  // 0.5 to 1.9 min it shifts 1.4 min. The fixture's freezeTime of 600 s includes the two minutes
  // of cooling down, so freezing lasts from minute 2 to minute 10.
  double at = 0.0;
  for (const Step& s : {Step{0.5, FrozenHouseState::CoolDown}, Step{1.9, FrozenHouseState::CoolDown},
                        Step{2.1, FrozenHouseState::Freezing}, Step{9.9, FrozenHouseState::Freezing},
                        Step{10.1, FrozenHouseState::Frozen}, Step{600.0, FrozenHouseState::Frozen}}) {
    Away((s.minutes - at) * Minute);
    at = s.minutes;
    EXPECT_EQ(State(*house), s.state) << s.minutes << " min";
  }
  // The cycle's times are in the saved record, written.
  const nlohmann::json stored = StoredPlayerJson();
  // The single building placed is the first record of the first world, hence both zero indexes.
  const nlohmann::json& saved = stored["NewWorldData"][0]["Buildings"][0];
  EXPECT_EQ(saved["FreezeCooldown"].get<std::int64_t>(), house->frozenHouse().CoolDownTime);
  EXPECT_EQ(saved["FreezeEnd"].get<std::int64_t>(), house->frozenHouse().EndTime);
}

TEST_F(FrozenHouseTest, TheLowestLevelWithAnUnfrozenHouseIsChosenAndOnlyOneCycleRuns) {
  StartGame();
  Put("residential_1", 0, 0);
  Put("residential_1", 1, 0);
  // Placed last on purpose: the choice must come from the level, not from the order of placing.
  GameEntity& low = Put("residential_0", 2, 0);
  worldManager->PersistMapChanges();
  frozen = std::make_unique<FrozenHouseController>(First());
  frozen->Initialize();
  frozen->Execute();
  EXPECT_EQ(frozen->FreezingHouse(), &low);
  // Same level as the house already chosen, so it would qualify if a second cycle could start.
  // Three minutes take the first house past its cool-down into freezing.
  GameEntity& opened = Put("residential_0", 0, 1);
  frozen->OnCrateOpenHandler(opened);
  Away(3 * Minute);
  frozen->Execute();
  EXPECT_EQ(State(opened), FrozenHouseState::None) << "no second cycle while one freezes";
  EXPECT_EQ(frozen->FreezingHouse(), &low);
}

TEST_F(FrozenHouseTest, MergingAFrozenHouseStartsTheNextCycleAtOnce) {
  StartGame();
  GameEntity& a = Put("residential_0", 0, 0);
  GameEntity& b = Put("residential_0", 1, 0);
  Put("commercial_1", 2, 0);
  worldManager->PersistMapChanges();
  frozen = std::make_unique<FrozenHouseController>(First());
  frozen->Initialize();
  frozen->Execute();
  GameEntity* first = frozen->FreezingHouse();
  // Both houses are level 0 and either may be picked; the test depends only on its being one of
  // the pair that is merged.
  ASSERT_TRUE(first == &a || first == &b);
  Away(11 * Minute);
  ASSERT_EQ(State(*first), FrozenHouseState::Frozen);
  Game().MergeBuildings(a, b, false);
  // No Execute runs between the merge and this line, so the merge itself must have started the new
  // cycle.
  GameEntity* next = frozen->FreezingHouse();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->building().level, 1) << "one of the level-1 houses: the merged one or commercial_1";
  EXPECT_EQ(State(*next), FrozenHouseState::CoolDown);
}

// A frozen house away: twice its rate until its freeze ended, its rate after, bounded by the longest
// time away that pays.
TEST_F(FrozenHouseTest, OfflinePayBeforeAcrossAndAfterTheFreezeEnd) {
  struct Case {
    const char* name;
    double endAfterQuit;  // seconds from quitting to the freeze end (negative: ended before)
    double away;
    double expected;      // gold paid: 10 % of the earnings
  };
  // residential_1: 5 gold every 5 s; frozen 10 per period.
  for (const Case& c : {Case{"frozen before quitting", -60.0, 3600.0, 0.1 * 720 * 10},
                        Case{"freeze ends while away", 1800.0, 3600.0, 0.1 * (360 * 10 + 360 * 5)},
                        Case{"still freezing on return", 7000.0, 3600.0, 0.1 * 720 * 5},
                        Case{"away longer than pays", -60.0, 5 * 3600.0, 0.1 * 1440 * 10}}) {
    SCOPED_TRACE(c.name);
    worlds.clear();
    worldManager = std::make_unique<WorldManager>(*builder);
    StartGame();
    GameEntity& house = Put("residential_1", 0, 0);
    const std::array<World*, 2> both{&First(), &Second()};
    GameDataContext hud;
    BackgroundSpawnController away(both, WorldType::First, nullptr, &hud, nullptr);
    away.Initialize();
    const std::int64_t quit = LocalNow();
    FrozenHouseComponent& freeze = house.frozenHouse();
    // Ticks are 100 ns long, so 1800 s become 18,000,000,000.
    const auto ticks = [](double s) { return static_cast<std::int64_t>(s * 10'000'000.0); };
    freeze.EndTime = quit + ticks(c.endAfterQuit);
    // Rebuilt backwards from the end with the lengths of a full cycle: 480 s of freezing after 120
    // s of cooling down, 600 s together.
    freeze.BeginTime = freeze.EndTime - ticks(480);
    freeze.CoolDownTime = freeze.BeginTime - ticks(120);
    // Has to come before the clock moves, so that the time of quitting is noted and not that of
    // the return.
    away.SaveCurrentTime();
    Away(c.away);
    // The cap on paid time is applied here by the caller: five hours are 18000 s and become 7200,
    // or 1440 periods.
    const float paidSeconds = static_cast<float>(std::min(c.away, 7200.0));
    EXPECT_EQ(away.GiveAccumulatedSoftCurrency(paidSeconds, 0.0f), static_cast<std::int64_t>(c.expected));
  }
}

}  // namespace
