// links: nlohmann_json::nlohmann_json
// A cold start of the whole game to its first frame, as a player opening the app: the process
// starts, loads and checks every document, opens the save, restores a city of both grids full of
// buildings (6 x 8 and 6 x 8), pays the time away, runs one frame and ends. Measured against an
// empty save for comparison.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/full_city.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

void ColdStart(benchmark::State& state, bool withCity) {
  testing_support::TempDir data;
  std::vector<std::string> seed{"--headless", "--data-dir", data.Path().string(), "--frames", "0",
                                "--pref", "Stepfff=bool:true"};
  if (withCity) {
    seed.push_back("--pref");
    seed.push_back("Data/defaultPlayerData=string:" + FullCityRecord());
  }
  testing_support::RunProcess(QUENBY_EXECUTABLE, seed, "");
  const std::vector<std::string> start{"--headless", "--data-dir", data.Path().string(), "--frames", "1",
                                       "--resources", QUENBY_RESOURCES_DIR};
  for (auto _ : state) {
    auto r = testing_support::RunProcess(QUENBY_EXECUTABLE, start, "");
    if (r.exitCode != 0) state.SkipWithError(r.err.c_str());
  }
}

void BM_ColdStartFullCity(benchmark::State& state) { ColdStart(state, true); }
void BM_ColdStartEmptySave(benchmark::State& state) { ColdStart(state, false); }

BENCHMARK(BM_ColdStartFullCity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColdStartEmptySave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
