// links: nlohmann_json::nlohmann_json
// A cold start of the whole game to its first frame, as a player opening the app: the process
// starts, loads and checks every document, opens the save, restores a city of both grids full of
// buildings (6 x 8 and 6 x 8), pays the time away, runs one frame and ends. Measured against an
// empty save for comparison.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

std::string FullCityRecord() {
  std::ifstream in(QUENBY_RESOURCES_DIR "/Data/defaultPlayerData.json");
  json record = json::parse(in);
  for (int w = 0; w < 2; ++w) {
    json buildings = json::array();
    const char* id = w == 0 ? "residential_5" : "sunset_residential_5";
    int n = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 6; ++x) {
        buildings.push_back({{"BuildingId", id}, {"EntityId", w * 48 + n++}, {"GridPosition", {{"x", x}, {"y", y}}},
                             {"IsCrate", false}, {"Level", 5}, {"Type", 1}, {"WorldType", w}});
      }
    }
    record["NewWorldData"][w]["Buildings"] = buildings;
    // Enough experience in both worlds that every cell is open.
    record["NewWorldData"][w]["Exp"] = 100000000;
  }
  return record.dump();
}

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
