// links: game_economy GTest::gtest
// The offline payout of the first world with its grid full (48 buildings) for one minute and for
// thirty days away. The gold is closed-form per building and the crates are bounded by the room
// on the grid, so both figures should be close: the cost does not grow with the time away. The
// time is handed to the payout directly, past the maxOfflineTime clamp, to measure the
// algorithm itself; "whole" runs the full resume path (clock read, clamp, booster charge) too.

#include <benchmark/benchmark.h>

#include "game/economy/economy_fixture.h"

namespace {

const char* Label(std::int64_t seconds) {
  if (seconds == 60) return "one minute away (no gold: at most 120 s)";
  return seconds == 600 ? "ten minutes away" : "thirty days away";
}

class FullFirstWorld : public economy_testing::EconomyFixture {
 public:
  FullFirstWorld() {
    AllowPopups();
    StoreBooster(3600.0f);
    StartEconomy();
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 8; ++y) PlaceBuilding("residential_0", x, y);
    }
  }
  void TestBody() override {}
  using EconomyFixture::Away;
  using EconomyFixture::Offline;
};

void OfflineGoldAndCrates(benchmark::State& state) {
  FullFirstWorld city;
  const auto away = static_cast<float>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(city.Offline().GiveAccumulatedSoftCurrency(away, 0.0f));
    benchmark::DoNotOptimize(city.Offline().GiveAccumulatedCrates(away));
  }
  state.SetLabel(Label(state.range(0)));
}
BENCHMARK(OfflineGoldAndCrates)->Arg(60)->Arg(600)->Arg(30 * 86400)->Unit(benchmark::kMicrosecond);

void WholeResumePayout(benchmark::State& state) {
  FullFirstWorld city;
  city.Offline().SaveCurrentTime();
  city.Away(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    city.Offline().SaveCurrentTime();  // entitles the next payout; moves quit_time to now
    city.Away(static_cast<double>(state.range(0)));
    city.Offline().GiveAccumulatedResources();
  }
  state.SetLabel(Label(state.range(0)));
}
BENCHMARK(WholeResumePayout)->Arg(60)->Arg(600)->Arg(30 * 86400)->Unit(benchmark::kMicrosecond);

}  // namespace
