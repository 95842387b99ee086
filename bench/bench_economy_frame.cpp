// links: game_economy GTest::gtest
// One frame of the economy's game logic with both grids full of buildings (first world 6 x 8,
// second 3 x 2, every one a gold generator): the payout walk of both worlds, the gold-rate walk
// of both worlds and the data provider's deferred save. Frames of 1/60 s, so the payouts that fall
// due (each building every 5 or 6 s) are spread over the frames as in play.

#include <benchmark/benchmark.h>

#include "game/economy/economy_fixture.h"

namespace {

class FullCity : public economy_testing::EconomyFixture {
 public:
  FullCity() {
    StartEconomy();
    Second().SetIsActive(true);
    for (int x = 0; x < 6; ++x) {
      for (int y = 0; y < 8; ++y) PlaceBuilding("residential_0", x, y);
    }
    for (int x = 0; x < 3; ++x) {
      for (int y = 0; y < 2; ++y) PlaceBuilding("sunset_residential_0", x, y, WorldType::Second);
    }
  }
  void TestBody() override {}
  using EconomyFixture::Frame;
  std::size_t Producers() const { return worldManager->GetAllSoftCurrGenEntities().size(); }
};

void EconomyFrameWithBothGridsFull(benchmark::State& state) {
  FullCity city;
  for (auto _ : state) city.Frame(1.0 / 60.0);
  state.counters["producers"] = static_cast<double>(city.Producers());
}
BENCHMARK(EconomyFrameWithBothGridsFull)->Unit(benchmark::kMicrosecond);

}  // namespace
