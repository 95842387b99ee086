// links: game_data platform_prefs
// Saving the full player record (96 buildings and crates, about 56 KB of text): serialising it and
// committing the text to the preferences store, against a bare commit of text of the same size
// with the same store settings (write-ahead log, a sync at every commit). The difference is the
// cost of serialising; both include the file system's sync, which depends on the disk under the
// temp folder, so compare the two within one run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/full_record.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kKey = "Data/defaultPlayerData";
constexpr std::int64_t kNow = 638396640000000000;

std::unique_ptr<platform::PreferencesStore> OpenStore(const testing_support::TempDir& dir, benchmark::State& state) {
  auto opened = platform::PreferencesStore::Open(dir / "preferences.db");
  if (!opened.store) state.SkipWithError(opened.error.c_str());
  return std::move(opened.store);
}

void SerialiseAndCommitFullRecord(benchmark::State& state) {
  platform::LogCapture quiet;
  testing_support::TempDir dir;
  auto store = OpenStore(dir, state);
  if (!store) return;
  auto record = FullRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    record->SetPlayerCurrency(record->PlayerSoftCurrency() + 1.0, WorldType::First);  // a real change each time
    const std::string text = EncodePlayerDataText(*record, kNow);
    bytes = text.size();
    store->SetString(kKey, text);
    if (!store->Save()) state.SkipWithError("save failed");
  }
  state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SerialiseAndCommitFullRecord)->Unit(benchmark::kMicrosecond);

void BareCommitOfTheSameBytes(benchmark::State& state) {
  platform::LogCapture quiet;
  testing_support::TempDir dir;
  auto store = OpenStore(dir, state);
  if (!store) return;
  // Two texts of the record's size taking turns, so every commit writes a changed value.
  const std::string first = EncodePlayerDataText(*FullRecord(), kNow);
  std::string second = first;
  second[second.size() / 2] = second[second.size() / 2] == '1' ? '2' : '1';
  bool flip = false;
  for (auto _ : state) {
    store->SetString(kKey, flip ? second : first);
    flip = !flip;
    if (!store->Save()) state.SkipWithError("save failed");
  }
  state.counters["text_bytes"] = static_cast<double>(first.size());
}
BENCHMARK(BareCommitOfTheSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
