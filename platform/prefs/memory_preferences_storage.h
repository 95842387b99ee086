#pragma once
// Saved state held in memory: what a restart of the process would find, without a file.

#include "platform/prefs/preferences_storage.h"

namespace platform {

class MemoryPreferencesStorage final : public PreferencesStorage {
 public:
  PreferencesLoadResult Load() override;
  bool Commit(const PreferenceChanges& changes) override;

 private:
  PreferenceMap snapshot_;
};

}  // namespace platform
