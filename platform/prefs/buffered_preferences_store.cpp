/*
 * Serves typed reads from a map in memory and tracks which keys changed, so a save passes on only
 * those. Setting or deleting a key updates the map and the changed set together, and Save tells a
 * write from a deletion by looking the key up in the map. Storage is touched only by Save and
 * SimulateRestart.
 */
#include "platform/prefs/buffered_preferences_store.h"

#include <utility>

#include "platform/core/log.h"

namespace platform {

BufferedPreferencesStore::BufferedPreferencesStore(std::unique_ptr<PreferencesStorage> storage,
                                                   PreferenceMap saved)
    : storage_(std::move(storage)), entries_(std::move(saved)) {}

// An int entry read as a float gives null, just as a missing key does. The pointer leads into the
// map, so it must be used before the entry changes.
template <typename T>
const T* BufferedPreferencesStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool BufferedPreferencesStore::HasKey(std::string_view key) const { return entries_.contains(key); }

std::optional<int> BufferedPreferencesStore::TryGetInt(std::string_view key) const {
  const int* value = Find<int>(key);
  return value ? std::optional<int>(*value) : std::nullopt;
}

std::optional<float> BufferedPreferencesStore::TryGetFloat(std::string_view key) const {
  const float* value = Find<float>(key);
  return value ? std::optional<float>(*value) : std::nullopt;
}

std::optional<std::string> BufferedPreferencesStore::TryGetString(std::string_view key) const {
  const std::string* value = Find<std::string>(key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Replaces the type along with the value. Writing an equal value still marks the key as changed.
void BufferedPreferencesStore::Set(std::string_view key, PreferenceValue value) {
  entries_.insert_or_assign(std::string(key), std::move(value));
  changedKeys_.emplace(key);
}

void BufferedPreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }
void BufferedPreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void BufferedPreferencesStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void BufferedPreferencesStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  // An absent key is either not saved at all or already on its way out: nothing to record.
  if (it == entries_.end()) return;
  entries_.erase(it);
  // Recorded even for a key set and deleted between saves, so storage may be asked to remove a key
  // it never held.
  changedKeys_.emplace(key);
}

void BufferedPreferencesStore::DeleteAll() {
  entries_.clear();
  // The wipe covers earlier changes. Set a, DeleteAll, set b saves as a wipe followed by b alone.
  changedKeys_.clear();
  deleteAllPending_ = true;
}

bool BufferedPreferencesStore::Save() {
  PreferenceChanges changes;
  changes.deleteAll = deleteAllPending_;
  changes.entries.reserve(changedKeys_.size());
  for (const std::string& key : changedKeys_) {
    auto it = entries_.find(key);
    // Borrows both the key and the value, so neither container may change before Commit returns.
    changes.entries.emplace_back(key, it == entries_.end() ? nullptr : &it->second);
  }
  if (changes.Empty()) return true;
  // On failure the changes stay pending, so the next Save() commits them together with later ones.
  if (!storage_->Commit(changes)) return false;
  changedKeys_.clear();
  deleteAllPending_ = false;
  return true;
}

void BufferedPreferencesStore::SimulateRestart() {
  PreferencesLoadResult loaded = storage_->Load();
  if (!loaded.ok) {
    // Keeping what is in memory loses nothing; the saved state could not be read back.
    LogError(loaded.error);
    return;
  }
  // Changed keys left over from the old map would be saved again from the reloaded one.
  entries_ = std::move(loaded.entries);
  changedKeys_.clear();
  deleteAllPending_ = false;
}

}  // namespace platform
