// links: game_data
// The data provider's start-up load of every shipped configuration document (read, parse, decode,
// validate), and the serialisation of a full player record (both grids full: 2 x 48 buildings),
// which every gated save and every experience gain performs.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/data_provider.h"
#include "bench/full_record.h"
#include "game/data/player_data_json.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace {

// An unset QUENBY_RESOURCES and an empty one are treated alike: both give "resources", relative to
// the working directory.
std::filesystem::path ResourcesRoot() {
  const char* fromEnvironment = std::getenv("QUENBY_RESOURCES");
  return fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                : std::filesystem::path("resources");
}

void StartUpLoadOfAllDocuments(benchmark::State& state) {
  platform::LogCapture quiet;
  platform::Engine engine(platform::EngineConfig{ResourcesRoot(), 1}, nullptr);
  std::size_t bytes = 0;
  // Sums the file sizes once, before timing starts, subfolders included. The Data folder must
  // exist, as the iterator throws otherwise and the try below covers only Awake.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourcesRoot() / "Data")) {
    if (entry.is_regular_file()) bytes += static_cast<std::size_t>(entry.file_size());
  }
  for (auto _ : state) {
    // A new provider in each pass makes Awake start from a fresh object; building and destroying
    // it count in the time.
    DataProvider provider(engine);
    try {
      provider.Awake();
    } catch (const DataLoadError& e) {
      // SkipWithError does not leave the loop by itself, hence the break.
      state.SkipWithError(e.what());
      break;
    }
    benchmark::DoNotOptimize(provider.GetBuildingById("residential_0"));
  }
  // Total bytes over all passes, from which the library derives a rate: 10 passes over 2000 bytes
  // give 20000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(StartUpLoadOfAllDocuments)->Unit(benchmark::kMillisecond);

void SerialiseFullPlayerRecord(benchmark::State& state) {
  platform::LogCapture quiet;
  const auto record = FullRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Record and second argument stay the same in each pass, so the last text's size can stand for
    // every pass in the totals below.
    const std::string text = EncodePlayerDataText(*record, 638396640000000000);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(SerialiseFullPlayerRecord)->Unit(benchmark::kMicrosecond);

void DecodeFullPlayerRecord(benchmark::State& state) {
  platform::LogCapture quiet;
  // Encoded once outside the loop, so the passes time decoding and the release of each decoded
  // record, not the encoding.
  const std::string text = EncodePlayerDataText(*FullRecord(), 638396640000000000);
  for (auto _ : state) {
    auto record = DecodePlayerDataText(text);
    benchmark::DoNotOptimize(record.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeFullPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
