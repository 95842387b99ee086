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
#include "game/data/player_data_json.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"

namespace {

std::filesystem::path ResourcesRoot() {
  const char* fromEnvironment = std::getenv("QUENBY_RESOURCES");
  return fromEnvironment != nullptr && *fromEnvironment != '\0' ? std::filesystem::path(fromEnvironment)
                                                                : std::filesystem::path("resources");
}

void StartUpLoadOfAllDocuments(benchmark::State& state) {
  platform::LogCapture quiet;
  platform::Engine engine(platform::EngineConfig{ResourcesRoot(), 1}, nullptr);
  std::size_t bytes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ResourcesRoot() / "Data")) {
    if (entry.is_regular_file()) bytes += static_cast<std::size_t>(entry.file_size());
  }
  for (auto _ : state) {
    DataProvider provider(engine);
    try {
      provider.Awake();
    } catch (const DataLoadError& e) {
      state.SkipWithError(e.what());
      break;
    }
    benchmark::DoNotOptimize(provider.GetBuildingById("residential_0"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(StartUpLoadOfAllDocuments)->Unit(benchmark::kMillisecond);

// A record as a long session leaves it: 48 buildings and crates per world, discoveries and
// purchases of many ids, every timer set.
std::unique_ptr<PlayerData> FullRecord() {
  auto record = DecodePlayerDataText(R"({"playerBuildings": []})");
  for (int world = 0; world < 2; ++world) {
    const auto type = static_cast<WorldType>(world);
    record->SetPlayerCurrency(123456789.25 * (world + 1), type);
    record->SetExperience(54321 + world, type);
    for (int i = 0; i < 48; ++i) {
      auto building = std::make_shared<PlayerBuilding>();
      const bool crate = i % 6 == 5;
      building->SetWorldType(type);
      building->SetEntityId(world * 48 + i);
      building->SetGridPosition(DovraIntVector2(i % 8, i / 8));
      building->SetType(static_cast<BuildingType>(1 + i % 6));
      building->SetLevel(i % 30);
      building->SetIsCrate(crate);
      if (crate) {
        building->SetCrateId("crate_normal_residential");
      } else {
        building->SetBuildingId("residential_" + std::to_string(i % 30));
        building->SetCurrGenSpawnTimeRemaining(2.5f + static_cast<float>(i));
        building->SetFreezeBegin(638396640000000000 + i);
        building->SetFreezeEnd(638396640000000000 + 1200000000 + i);
      }
      record->AddPlayerBuilding(std::move(building));
    }
  }
  for (int i = 0; i < 60; ++i) {
    record->AddUnlockedBuildingId("building_" + std::to_string(i));
    record->AddBuildingPurchaseCount("building_" + std::to_string(i), i);
  }
  return record;
}

void SerialiseFullPlayerRecord(benchmark::State& state) {
  platform::LogCapture quiet;
  const auto record = FullRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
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
  const std::string text = EncodePlayerDataText(*FullRecord(), 638396640000000000);
  for (auto _ : state) {
    auto record = DecodePlayerDataText(text);
    benchmark::DoNotOptimize(record.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeFullPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
