/*
 * Builds both kinds of store by pairing the same buffered store with either SQLite or in-memory
 * storage.
 */
#include "platform/prefs/preferences_store.h"

#include <utility>

#include "platform/prefs/buffered_preferences_store.h"
#include "platform/prefs/memory_preferences_storage.h"
#include "platform/prefs/sqlite_preferences_storage.h"

namespace platform {

PreferencesStore::OpenResult PreferencesStore::Open(const std::filesystem::path& path) {
  SqlitePreferencesStorage::OpenResult opened = SqlitePreferencesStorage::Open(path);
  if (!opened.storage) return OpenResult{.store = nullptr, .error = std::move(opened.error), .damaged = opened.damaged};
  // The entries read while opening seed the buffer, so it matches the file without a second load.
  return OpenResult{.store = std::make_unique<BufferedPreferencesStore>(std::move(opened.storage),
                                                                        std::move(opened.entries)),
                    .error = {},
                    .damaged = false};
}

// Map and storage both start empty, as the buffered store needs them to agree.
std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
  return std::make_unique<BufferedPreferencesStore>(std::make_unique<MemoryPreferencesStorage>(),
                                                    PreferenceMap{});
}

}  // namespace platform
