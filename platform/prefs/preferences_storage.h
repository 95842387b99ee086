#pragma once
// Where a buffered preferences store keeps its saved state: a file, or a snapshot in memory.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/preference_value.h"

namespace platform {

// Everything that changed since the last successful save. Applied in this order: every saved entry
// is removed first when `deleteAll` is set, then each listed key gets its value, or is removed when
// the value is null. The pointers borrow from the store's own entries for the length of one commit.
struct PreferenceChanges {
  bool deleteAll = false;
  std::vector<std::pair<std::string_view, const PreferenceValue*>> entries;

  bool Empty() const { return !deleteAll && entries.empty(); }
};

struct PreferencesLoadResult {
  bool ok = false;
  PreferenceMap entries;
  std::string error;  // what failed and where, when !ok
};

class PreferencesStorage {
 public:
  virtual ~PreferencesStorage() = default;

  // The state of the last successful commit.
  virtual PreferencesLoadResult Load() = 0;
  // Applies every change or none; false, after logging why, when nothing was applied.
  virtual bool Commit(const PreferenceChanges& changes) = 0;
};

}  // namespace platform
