// links: game_bootstrap nlohmann_json::nlohmann_json
// How one whole frame grows with the city: both worlds' grids full at 1x, 2x, 4x and 8x the shipped
// cell count (6 x 8, 12 x 8, 12 x 16, 24 x 16 per world; every cell open), from a copy of the
// shipped content with larger grids. The game runs once per process, so each size runs in a forked
// child that reports the median of its batches of frames (processor time of the game's thread, so
// a busy machine's waits do not count); "per_frame_us" is that median and
// "vs_1x" its ratio to the 1x size measured in the same run (linear growth: vs_1x near the scale).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "bench/forked_measure.h"
#include "bench/full_city.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

void WriteJson(const fs::path& path, const nlohmann::json& document) { std::ofstream(path) << document.dump(2); }

// The shipped content by links, with each world's grid enlarged and every cell open from the start.
void WriteScaledContent(const fs::path& root, int width, int height) {
  const fs::path shipped = QUENBY_RESOURCES_DIR;
  for (const auto& entry : fs::directory_iterator(shipped)) {
    if (entry.path().filename() != "Data") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  }
  fs::create_directories(root / "Data");
  const std::vector<std::string> rewritten{"gameConfig.json", "second_world_data.json", "player_progression_data.json",
                                           "second_player_progression_data.json"};
  for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
    const std::string name = entry.path().filename().string();
    if (std::find(rewritten.begin(), rewritten.end(), name) == rewritten.end()) {
      fs::create_symlink(entry.path(), root / "Data" / name);
    }
  }
  nlohmann::json cells = nlohmann::json::array();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) cells.push_back({{"x", x}, {"y", y}});
  }
  for (const char* name : {"gameConfig.json", "second_world_data.json"}) {
    nlohmann::json config = ReadJson(shipped / "Data" / name);
    config["gridSize"] = {{"x", width}, {"y", height}};
    WriteJson(root / "Data" / name, config);
  }
  for (const char* name : {"player_progression_data.json", "second_player_progression_data.json"}) {
    nlohmann::json steps = ReadJson(shipped / "Data" / name);
    steps["playerProgressionData"][0]["availableCells"] = cells;
    WriteJson(root / "Data" / name, steps);
  }
}

struct Measured {
  double perFrameSeconds = 0;
  double buildings = 0;
};

// Processor time of this thread: on a shared machine, waiting for a core does not count.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs in the child: the median over batches of frames.
Measured MeasureCity(int width, int height) {
  testing_support::TempDir content;
  WriteScaledContent(content.Path(), width, height);
  RunningCity city(content.Path(), FullCityRecord(width, height));
  constexpr int kBatches = 21;
  const int framesPerBatch = std::max(40, 8000 / (width * height));
  std::vector<double> batches;
  for (int b = 0; b < kBatches; ++b) {
    const double start = ThreadCpuSeconds();
    for (int f = 0; f < framesPerBatch; ++f) city.app->RunFrame(1.0 / 60.0);
    batches.push_back((ThreadCpuSeconds() - start) / framesPerBatch);
  }
  std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
  return {batches[kBatches / 2], static_cast<double>(city.buildings)};
}

constexpr int kSizes[][2] = {{6, 8}, {12, 8}, {12, 16}, {24, 16}};
double onexPerFrame = 0;

void GameFrameAtScale(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  Measured m;
  for (auto _ : state) {
    const auto measure = [&](bool& ok) {
      ok = true;
      return MeasureCity(kSizes[index][0], kSizes[index][1]);
    };
    if (!MeasureInForkedChild(measure, m)) {
      state.SkipWithError("the measuring child failed");
      return;
    }
    state.SetIterationTime(m.perFrameSeconds);
  }
  if (index == 0) onexPerFrame = m.perFrameSeconds;
  state.counters["buildings"] = m.buildings;
  state.counters["per_frame_us"] = m.perFrameSeconds * 1e6;
  if (onexPerFrame > 0) state.counters["vs_1x"] = m.perFrameSeconds / onexPerFrame;
}
// Sizes 1x, 2x, 4x, 8x in this order (the later ones compare with the first).
BENCHMARK(GameFrameAtScale)->DenseRange(0, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
