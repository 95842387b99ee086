#pragma once
// The preferences store: typed int, float and string entries keyed by name.
//
// Writes are visible at once but held in memory until Save(), which commits all of them in one
// transaction: after a crash or power loss at any moment the store reopens with either the previous
// or the new saved state, never a mix. Reading an entry stored under another type gives the
// caller's default. A store backed by a file keeps it owner-only (0600); a file that cannot be read
// as a store is reported by Open and left untouched.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PreferencesStore {
 public:
  struct OpenResult {
    std::unique_ptr<PreferencesStore> store;  // null when opening failed
    std::string error;                        // what failed and where, when store is null
    // The file is there and readable but holds no readable store (not a database, damaged):
    // the caller may move it aside and start afresh; other failures (permissions) may not.
    bool damaged = false;
  };

  // Opens the SQLite database at `path`, creating it and its folder when absent.
  static OpenResult Open(const std::filesystem::path& path);
  // A store with no file: Save() keeps a snapshot that SimulateRestart() returns to.
  static std::unique_ptr<PreferencesStore> InMemory();

  virtual ~PreferencesStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // The entry's value; nothing when there is no entry or it is stored under another type.
  virtual std::optional<int> TryGetInt(std::string_view key) const = 0;
  virtual std::optional<float> TryGetFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> TryGetString(std::string_view key) const = 0;
  // The same with the caller's default in place of nothing.
  int GetInt(std::string_view key, int defaultValue = 0) const { return TryGetInt(key).value_or(defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const {
    return TryGetFloat(key).value_or(defaultValue);
  }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    std::optional<std::string> value = TryGetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
  }
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Every entry, including ones written by other code than the persistency adapter.
  virtual void DeleteAll() = 0;
  // Commits every change since the last save; false (with a log line) when the commit failed, in
  // which case the previous saved state is still the one on disk.
  virtual bool Save() = 0;

  // Drops unsaved changes and reloads the last saved state, as a restart of the process would.
  virtual void SimulateRestart() = 0;
};

}  // namespace platform
