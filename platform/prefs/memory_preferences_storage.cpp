/*
 * Keeps the saved state in a map that a load copies out and a commit edits in place.
 */
#include "platform/prefs/memory_preferences_storage.h"

namespace platform {

PreferencesLoadResult MemoryPreferencesStorage::Load() {
  return PreferencesLoadResult{.ok = true, .entries = snapshot_, .error = {}};
}

bool MemoryPreferencesStorage::Commit(const PreferenceChanges& changes) {
  // Wiping first lets the entries listed beside it survive.
  if (changes.deleteAll) snapshot_.clear();
  for (const auto& [key, value] : changes.entries) {
    if (value) {
      snapshot_.insert_or_assign(std::string(key), *value);
    } else if (auto it = snapshot_.find(key); it != snapshot_.end()) {
      snapshot_.erase(it);
    }
  }
  return true;
}

}  // namespace platform
