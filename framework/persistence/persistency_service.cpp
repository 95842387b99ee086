/*
 * Keeps the values in a cache of one map per type and mirrors them to a list of back ends. Reads
 * answer from the cache alone. Every setter goes through Write, which updates the cache, then the
 * back ends, then the listeners. Stored values enter the cache only in a sync, which pushes cached
 * values out before pulling stored ones in. Adapters may call back in meanwhile, so the write loop
 * goes by index and the sync loops run on copies.
 */
#include "framework/persistence/persistency_service.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <type_traits>
#include <utility>

namespace {

// A float as it reads back from its default text form, which carries 7 significant digits.
std::optional<float> ThroughDefaultText(float value) {
  // Ample room: seven digits with sign, point and exponent, such as "-1.234567e-38", take 13
  // characters.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (error != std::errc()) return std::nullopt;
  float parsed = 0.0f;
  auto [stop, parseError] = std::from_chars(buffer, end, parsed);
  if (parseError != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

}  // namespace

// Nothing is loaded here: what the back ends already hold becomes readable only after a sync. Null
// adapters are dropped, since the loops below call through each pointer unchecked.
PersistencyService::PersistencyService(std::vector<std::shared_ptr<IDataStoreAdapter>> backEndDBs) {
  for (std::shared_ptr<IDataStoreAdapter>& adapter : backEndDBs) {
    if (adapter) adapters.push_back(std::move(adapter));
  }
}

// ---- typed reads

int PersistencyService::GetInt(const std::string& key, int def) const {
  const int* value = MapOf<int>().Find(key);
  return value ? *value : def;
}

std::int64_t PersistencyService::GetLong(const std::string& key, std::int64_t def) const {
  const std::int64_t* value = MapOf<std::int64_t>().Find(key);
  return value ? *value : def;
}

float PersistencyService::GetFloat(const std::string& key, float def) const {
  const float* value = MapOf<float>().Find(key);
  // The cache keeps the full value and only this read rounds it: 16777216 becomes "1.677722e+07"
  // and returns as 16777220. GetItem and the listeners get the unrounded value.
  return value ? ThroughDefaultText(*value).value_or(def) : def;
}

bool PersistencyService::GetBool(const std::string& key, bool def) const {
  const bool* value = MapOf<bool>().Find(key);
  return value ? *value : def;
}

std::string PersistencyService::GetString(const std::string& key, const std::string& def) const {
  const std::string* value = MapOf<std::string>().Find(key);
  return value ? *value : def;
}

// ---- typed writes

template <typename T, typename WriteToAdapter>
void PersistencyService::Write(const std::string& key, const T& value, WriteToAdapter writeToAdapter) {
  // The cache comes first, so a listener that reads the key back sees the new value. If an adapter
  // throws, the cache keeps the value, but later adapters and the listeners are not reached.
  MapOf<T>().Set(key, value);
  // By index: an adapter's own listeners may add a back end while this write runs.
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    // The copied pointer keeps the adapter alive and stays valid if the list grows and moves its
    // elements.
    std::shared_ptr<IDataStoreAdapter> adapter = adapters[i];
    writeToAdapter(*adapter);
  }
  _broadcaster.FireListeners(key, PersistencyValue(std::in_place_type<T>, value));
}

void PersistencyService::SetInt(const std::string& key, int valueToSet, bool flush) {
  Write(key, valueToSet, [&](IDataStoreAdapter& a) { a.SetInt(key, valueToSet, flush); });
}

void PersistencyService::SetLong(const std::string& key, std::int64_t valueToSet, bool flush) {
  Write(key, valueToSet, [&](IDataStoreAdapter& a) { a.SetLong(key, valueToSet, flush); });
}

void PersistencyService::SetFloat(const std::string& key, float valueToSet, bool flush) {
  Write(key, valueToSet, [&](IDataStoreAdapter& a) { a.SetFloat(key, valueToSet, flush); });
}

void PersistencyService::SetString(const std::string& key, const std::string& valueToSet, bool flush) {
  Write(key, valueToSet, [&](IDataStoreAdapter& a) { a.SetString(key, valueToSet, flush); });
}

void PersistencyService::SetBool(const std::string& key, bool valueToSet, bool flush) {
  Write(key, valueToSet, [&](IDataStoreAdapter& a) { a.SetBool(key, valueToSet, flush); });
}

// ---- untyped access

void PersistencyService::SetItem(const std::string& key, const PersistencyValue& value) {
  // The visit picks the typed map from the value's own type. Adapters receive the value whole
  // through SetItem, which has no flush, so it waits for a commit.
  std::visit([&](const auto& typed) { Write(key, typed, [&](IDataStoreAdapter& a) { a.SetItem(key, value); }); },
             value);
}

std::optional<PersistencyValue> PersistencyService::GetItem(const std::string& key,
                                                            const std::optional<PersistencyValue>& defaultValue) const {
  std::optional<PersistencyValue> found;
  std::apply(
      [&](const auto&... maps) {
        auto look = [&](const auto& map) {
          // The first map holding the key wins, in the order localCache lists its types; later
          // maps are skipped.
          if (found) return;
          using T = std::decay_t<decltype(*map.Find(key))>;
          if (const T* value = map.Find(key)) found = PersistencyValue(std::in_place_type<T>, *value);
        };
        (look(maps), ...);
      },
      localCache);
  return found ? found : defaultValue;
}

bool PersistencyService::HasKey(const std::string& key) const {
  return std::apply([&](const auto&... maps) { return (maps.Contains(key) || ...); }, localCache);
}

// Keys come grouped by type and, within a type, by first write, so the result is not the overall
// order of writing.
std::vector<std::string> PersistencyService::GetKeys() const {
  std::vector<std::string> all;
  std::apply(
      [&](const auto&... maps) {
        auto collect = [&](const auto& map) {
          for (const auto& entry : map) all.push_back(entry.first);
        };
        (collect(maps), ...);
      },
      localCache);
  return all;
}

void PersistencyService::Remove(const std::string& key) {
  std::apply([&](auto&... maps) { static_cast<void>((maps.Erase(key) || ...)); }, localCache);
  // Passed on even when the cache lacks the key, so a value held only by a back end goes too.
  // Listeners are not told.
  for (const std::shared_ptr<IDataStoreAdapter>& adapter : adapters) adapter->Remove(key);
}

void PersistencyService::DeleteAll() {
  std::apply([](auto&... maps) { (maps.Clear(), ...); }, localCache);
  for (const std::shared_ptr<IDataStoreAdapter>& adapter : adapters) adapter->DeleteAll();
}

void PersistencyService::PersistData() {
  for (const std::shared_ptr<IDataStoreAdapter>& adapter : adapters) adapter->PersistData();
}

// ---- back ends

void PersistencyService::AddDatabase(std::shared_ptr<IDataStoreAdapter> toAdd) {
  // A null or already listed adapter changes nothing and starts no sync.
  if (!toAdd || std::find(adapters.begin(), adapters.end(), toAdd) != adapters.end()) return;
  adapters.push_back(std::move(toAdd));
  SyncDatabases();
}

void PersistencyService::RemoveDatabase(const std::shared_ptr<IDataStoreAdapter>& toRemove) {
  auto found = std::find(adapters.begin(), adapters.end(), toRemove);
  if (found == adapters.end()) return;
  // Taken out before the sync, which therefore no longer reaches it. The cache keeps its values,
  // including those that came from this back end.
  adapters.erase(found);
  SyncDatabases();
}

void PersistencyService::SyncDatabases() {
  // The order decides who wins. With 5 cached and 3 stored under one key, pushing first makes the
  // store 5; pulling first would replace the cached 5 with 3.
  LocalToForeignSync(true);
  ForeignToLocalSync();
}

void PersistencyService::LocalToForeignSync(bool flush) {
  const std::vector<std::shared_ptr<IDataStoreAdapter>> targets = adapters;
  // Each typed map's keys are copied before the pushes: an adapter's listeners may write back.
  auto keysOf = [](const auto& map) {
    std::vector<std::string> k;
    for (const auto& entry : map) k.push_back(entry.first);
    return k;
  };
  for (const std::shared_ptr<IDataStoreAdapter>& adapter : targets) {
    // Each value is looked up when it is pushed, so a change made by a listener during the loop
    // goes out in its newest form.
    for (const std::string& key : keysOf(MapOf<int>())) adapter->SetInt(key, GetInt(key, 0), false);
    for (const std::string& key : keysOf(MapOf<std::int64_t>())) adapter->SetLong(key, GetLong(key, 0), false);
    // GetFloat rounds to seven digits, so a sync can push a slightly different number than
    // SetFloat did.
    for (const std::string& key : keysOf(MapOf<float>())) adapter->SetFloat(key, GetFloat(key, 0.0f), false);
    for (const std::string& key : keysOf(MapOf<std::string>())) adapter->SetString(key, GetString(key, ""), false);
    for (const std::string& key : keysOf(MapOf<bool>())) adapter->SetBool(key, GetBool(key, false), false);
    // One commit for each adapter after all its values, instead of one for each key.
    if (flush) adapter->PersistData();
  }
}

void PersistencyService::ForeignToLocalSync() {
  const std::vector<std::shared_ptr<IDataStoreAdapter>> sources = adapters;
  for (const std::shared_ptr<IDataStoreAdapter>& adapter : sources) {
    for (const std::string& key : adapter->GetKeys()) {
      // SetItem writes to all back ends, so a value found in one spreads to the others and its
      // listeners fire. On a conflict the earlier adapter wins: with 1 in the first and 2 in the
      // second, the second is overwritten with 1 before it is read. These writes are not flushed.
      if (std::optional<PersistencyValue> value = adapter->GetItem(key, std::nullopt)) SetItem(key, *value);
    }
  }
}
