#pragma once
// The persistency back end over the engine's preferences store.
//
// Storage layout (every entry name is the prefix followed by the name below):
// - one entry per key, named by the key: int values in an int entry, bool values in an int entry
//   holding 1 or 0, float values in a float entry, string values in a string entry, and long
//   values in a string entry holding their typed text;
// - one string entry per type listing that type's keys joined with "||" (no leading or trailing
//   delimiter; absent while the list is empty): "database_float_Keys", "database_int_Keys",
//   "database_string_Keys", "database_bool_Keys", "database_long_Keys". A long is written through
//   the string path, so long keys are listed under "database_string_Keys".
// - typed text: the value's invariant text, "#T#", its type name, "#T#", its library name, e.g.
//   "-42#T#int64#T#std".
//
// Value entries are written at once, but the key lists are rewritten, and the store committed,
// only by PersistData or a flushing write. The key lists are what the next start loads from, so a
// value written without either is not loaded after a restart even if its entry survived.
//
// Typed text is rebuilt only for the five persisted types, each by a fixed conversion; any other
// stored type name, or text that does not parse, reads as the plain string it is (logged with
// "[PlayerPrefsDB] "), so a string holding the delimiter is never lost.
// An entry that does not hold the type its key list names reads as the caller's default (nothing
// at load), so a damaged entry is skipped rather than loaded as 0, false or "".
// Keys are plain text here: the key lists hold the keys themselves, so a key must not contain "||".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/persistence/i_data_store_adapter.h"
#include "framework/persistence/persistency_value.h"
#include "framework/services/event_broadcaster.h"
#include "platform/prefs/preferences_store.h"

class PlayerPrefsAdapter : public IDataStoreAdapter {
 public:
  static constexpr std::string_view DELIMETER = "||";
  static constexpr std::string_view TYPE_DELIMETER = "#T#";

  // Where each type's key list is stored, in the order the lists are read at start.
  static constexpr std::array<std::pair<PersistencyValueType, std::string_view>, kPersistencyValueTypeCount>
      KEYSTORAGE_KEYS{{{PersistencyValueType::Float, "database_float_Keys"},
                       {PersistencyValueType::Int, "database_int_Keys"},
                       {PersistencyValueType::String, "database_string_Keys"},
                       {PersistencyValueType::Bool, "database_bool_Keys"},
                       {PersistencyValueType::Long, "database_long_Keys"}}};

  // The store must outlive the adapter. With onlyUseStrings every value is written to a string
  // entry in its text form and parsed back on reading (bools as "True"/"False"). Reads the key
  // lists already in the store.
  PlayerPrefsAdapter(platform::PreferencesStore& store, bool onlyUseStrings, std::string prefix);

  // IRDataStore
  std::optional<PersistencyValue> GetItem(const std::string& key,
                                          const std::optional<PersistencyValue>& defaultValue) const override;
  bool GetBool(const std::string& key, bool def) const override;
  float GetFloat(const std::string& key, float def) const override;
  int GetInt(const std::string& key, int def) const override;
  std::int64_t GetLong(const std::string& key, std::int64_t def) const override;
  std::string GetString(const std::string& key, const std::string& def) const override;
  bool HasKey(const std::string& key) const override;

  // IWDataStore
  void SetItem(const std::string& key, const PersistencyValue& value) override;
  // Forgets every key and deletes every entry of the whole store, also those written by others.
  void DeleteAll() override;
  std::vector<std::string> GetKeys() const override;
  void PersistData() override;
  // Drops the key from every list and deletes its entry; the lists in the store change at the
  // next WriteKeys.
  void Remove(const std::string& key) override;
  void SetBool(const std::string& key, bool valueToSet, bool flush) override;
  void SetFloat(const std::string& key, float valueToSet, bool flush) override;
  void SetInt(const std::string& key, int valueToSet, bool flush) override;
  void SetLong(const std::string& key, std::int64_t valueToSet, bool flush) override;
  void SetString(const std::string& key, const std::string& valueToSet, bool flush) override;

  EventBroadcaster<std::string, PersistencyValue>& Broadcaster() override { return _broadcaster; }

  // Nothing in the system calls these three.
  void Awake() { ReadKeys(); }
  void Start() {}
  void Destroy() {}

  // Loads the key lists, keeping only keys whose value entry still exists.
  void ReadKeys();
  // Rewrites the key-list entries from the in-memory lists (without committing the store).
  void WriteKeys();
  void AddKey(PersistencyValueType dataType, const std::string& key);
  std::optional<PersistencyValueType> GetTypeForKey(const std::string& keyText) const;

  static std::string ConvertObjectToString(const PersistencyValue& obj);
  static std::string SerializeObject(const PersistencyValue& obj);
  // Nothing (after a "[PlayerPrefsDB] " log line) for text that is not the typed text of one of
  // the five persisted types.
  static std::optional<PersistencyValue> DeserializeObject(std::string_view text);
  static std::string GetTypeAndAssemblyString(PersistencyValueType type);

 private:
  std::string EntryName(std::string_view name) const { return _prefix + std::string(name); }
  std::vector<std::string>& KeysOf(PersistencyValueType type) { return keys[static_cast<std::size_t>(type)]; }
  void FinishWrite(const std::string& key, const PersistencyValue& value, bool flush);
  // The entry's value when the key has an entry of that type (in strings-only mode: a string
  // entry whose text parses as that type); nothing otherwise.
  std::optional<int> ReadInt(const std::string& key) const;
  std::optional<float> ReadFloat(const std::string& key) const;
  std::optional<bool> ReadBool(const std::string& key) const;
  std::optional<std::string> ReadString(const std::string& key) const;

  platform::PreferencesStore& store;
  // Key texts per type, in PersistencyValueType order (int, long, float, string, bool).
  std::array<std::vector<std::string>, kPersistencyValueTypeCount> keys;
  std::unordered_map<std::string, PersistencyValueType> _typeLookupTable;
  bool _onlyUseStrings;
  std::string _prefix;
  EventBroadcaster<std::string, PersistencyValue> _broadcaster;
};
