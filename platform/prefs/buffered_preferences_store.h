#pragma once
// A preferences store that serves every read from memory and holds writes there until Save()
// hands what changed to its storage in one commit.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/preference_value.h"
#include "platform/prefs/preferences_storage.h"
#include "platform/prefs/preferences_store.h"

namespace platform {

class BufferedPreferencesStore final : public PreferencesStore {
 public:
  // `saved` is what `storage` holds now; the store starts from it with nothing to save.
  BufferedPreferencesStore(std::unique_ptr<PreferencesStorage> storage, PreferenceMap saved);

  bool HasKey(std::string_view key) const override;
  std::optional<int> TryGetInt(std::string_view key) const override;
  std::optional<float> TryGetFloat(std::string_view key) const override;
  std::optional<std::string> TryGetString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  void SimulateRestart() override;

 private:
  template <typename T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, PreferenceValue value);

  std::unique_ptr<PreferencesStorage> storage_;
  PreferenceMap entries_;  // the saved state with every unsaved change applied
  // Unsaved changes: keys written or deleted since the last save, on top of an optional wipe.
  // A key listed here and absent from entries_ is a deletion.
  std::set<std::string, std::less<>> changedKeys_;
  bool deleteAllPending_ = false;
};

}  // namespace platform
