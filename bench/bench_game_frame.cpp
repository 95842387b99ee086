// links: game_bootstrap nlohmann_json::nlohmann_json
// One whole frame of the running game with both grids full of buildings (6 x 8 in each world, every
// cell open): the root's system list — world manager, camera, both worlds' controllers (payouts,
// gold rate, crate timer, dragging, merging), crate shaking — the deferred save, the component
// hooks, routines, delayed calls and tweens, on the headless backend (no drawing).
#include <benchmark/benchmark.h>

#include "bench/full_city.h"

namespace {

void GameFrameWithBothGridsFull(benchmark::State& state) {
  // Kept to the end of the process, like the game's services.
  static RunningCity* game = new RunningCity(QUENBY_RESOURCES_DIR, FullCityRecord());
  if (game->buildings != 96) state.SkipWithError("the saved city did not load");
  for (auto _ : state) game->app->RunFrame(1.0 / 60.0);
  state.counters["buildings"] = static_cast<double>(game->buildings);
}
BENCHMARK(GameFrameWithBothGridsFull)->Unit(benchmark::kMicrosecond);

}  // namespace
