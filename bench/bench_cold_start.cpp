// links: game_bootstrap nlohmann_json::nlohmann_json
// A cold start of the whole game to its first frame, as a player opening the app, with both grids
// full of buildings (6 x 8 and 6 x 8), against the least a start must do: parsing the same JSON
// bytes (the documents it reads and the saved record), measured in the same run.
// - ParseSameJsonBytes: the bare parse, bytes already in memory.
// - StartToFirstFrameInProcess: from opening the save to the end of the first frame (load and check
//   every document, restore the city, pay the time away, one frame), each start in a fresh forked
//   child (the game runs once per process); "vs_parse" is its ratio to the bare parse.
// - ColdStartFullCity / ColdStartEmptySave: the whole headless process, started and waited for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/forked_measure.h"
#include "bench/full_city.h"
#include "bench/start_documents.h"
#include "support/process.h"

namespace {

double parseSeconds = 0;

void ParseSameJsonBytes(benchmark::State& state) {
  std::vector<std::string> texts = StartDocumentTexts(QUENBY_RESOURCES_DIR);
  texts.push_back(FullCityRecord());
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  std::vector<double> runs;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  parseSeconds = runs[runs.size() / 2];
  state.counters["documents"] = static_cast<double>(texts.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ParseSameJsonBytes)->Unit(benchmark::kMillisecond);

// In the child: a data folder holding the full city, then the timed start.
double TimedStart(bool& ok) {
  testing_support::TempDir data;
  SaveReturningPlayer(*platform::PreferencesStore::Open(data / "preferences.db").store, FullCityRecord());
  const auto start = std::chrono::steady_clock::now();
  auto opened = platform::PreferencesStore::Open(data / "preferences.db");
  // Kept alive: the game's teardown is not part of a start, and the child ends without it.
  auto* engine = new platform::Engine(platform::EngineConfig{QUENBY_RESOURCES_DIR, 11, {1080, 1920}},
                                      std::move(opened.store));
  auto* backend = new platform::HeadlessBackend();
  auto* app = new platform::Application(*engine, *backend);
  BuildGameScene(*engine);
  app->RunFrame(1.0 / 60.0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ok = Main::Worlds().size() == 2;
  return seconds;
}

void StartToFirstFrameInProcess(benchmark::State& state) {
  std::vector<double> runs;
  for (auto _ : state) {
    double seconds = 0;
    if (!MeasureInForkedChild(TimedStart, seconds)) {
      state.SkipWithError("the starting child failed");
      return;
    }
    state.SetIterationTime(seconds);
    runs.push_back(seconds);
  }
  std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
  state.counters["median_ms"] = runs[runs.size() / 2] * 1e3;
  if (parseSeconds > 0) state.counters["vs_parse"] = runs[runs.size() / 2] / parseSeconds;
}
BENCHMARK(StartToFirstFrameInProcess)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

void ColdStart(benchmark::State& state, bool withCity) {
  testing_support::TempDir data;
  std::vector<std::string> seed{"--headless", "--data-dir", data.Path().string(), "--frames", "0"};
  for (std::string_view step : kTutorialStepsDone) {
    seed.push_back("--pref");
    seed.push_back(std::string(step) + "=bool:true");
  }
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

void ColdStartFullCity(benchmark::State& state) { ColdStart(state, true); }
void ColdStartEmptySave(benchmark::State& state) { ColdStart(state, false); }

BENCHMARK(ColdStartFullCity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ColdStartEmptySave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
