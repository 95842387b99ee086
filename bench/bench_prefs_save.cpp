// links: platform_prefs
// Committing the preferences store to its file: a save of 200 entries of 1 KiB each, all changed,
// and a save of the same store with one entry changed. The figures include the file system's sync
// at every commit, which is most of the cost and depends on the disk under the temp folder.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/prefs/preferences_store.h"
#include "support/temp_dir.h"

namespace {

constexpr int kEntries = 200;
constexpr std::size_t kEntryBytes = 1024;

std::string Key(int index) { return "entry." + std::to_string(index); }

// Every call gives each entry a different text from the last, so every Set is a real change.
void ChangeEntry(platform::PreferencesStore& store, int index, std::int64_t round) {
  std::string text = std::to_string(round) + ":" + std::to_string(index) + ":";
  text.resize(kEntryBytes, 'x');
  store.SetString(Key(index), text);
}

std::unique_ptr<platform::PreferencesStore> FilledStore(const testing_support::TempDir& dir,
                                                        benchmark::State& state) {
  platform::PreferencesStore::OpenResult opened = platform::PreferencesStore::Open(dir / "prefs.db");
  if (!opened.store) {
    state.SkipWithError(opened.error.c_str());
    return nullptr;
  }
  for (int index = 0; index < kEntries; ++index) ChangeEntry(*opened.store, index, -1);
  if (!opened.store->Save()) state.SkipWithError("the first save failed");
  return std::move(opened.store);
}

void BM_SaveAllEntriesChanged(benchmark::State& state) {
  testing_support::TempDir dir;
  auto store = FilledStore(dir, state);
  if (!store) return;
  std::int64_t round = 0;
  for (auto _ : state) {
    for (int index = 0; index < kEntries; ++index) ChangeEntry(*store, index, round);
    if (!store->Save()) state.SkipWithError("save failed");
    ++round;
  }
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<std::int64_t>(kEntryBytes));
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_SaveAllEntriesChanged)->Unit(benchmark::kMillisecond);

void BM_SaveOneEntryChanged(benchmark::State& state) {
  testing_support::TempDir dir;
  auto store = FilledStore(dir, state);
  if (!store) return;
  std::int64_t round = 0;
  for (auto _ : state) {
    ChangeEntry(*store, static_cast<int>(round % kEntries), round);
    if (!store->Save()) state.SkipWithError("save failed");
    ++round;
  }
  state.counters["entries"] = kEntries;
}
BENCHMARK(BM_SaveOneEntryChanged)->Unit(benchmark::kMillisecond);

}  // namespace
