#pragma once
// The persistency service: a typed in-memory cache of every persisted value, mirrored to a list of
// back-end adapters.
//
// Reads are served from the cache only; a value lives in the map of its own type, so a key written
// as an int reads as the default through GetString (HasKey is still true). Writes go to the cache,
// then to every adapter in list order, then to the key's listeners. The adapters are read only when
// the service synchronises: Awake (at registration) pushes the cache to them, commits them, and
// then loads everything they hold. A float reads back as the value of its 7-significant-digit text,
// the same before and after a restart.
//
// Main thread only; listeners run inside the write that fires them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/persistence/i_data_store_adapter.h"
#include "framework/persistence/i_persistency_service.h"
#include "framework/persistence/insertion_ordered_map.h"
#include "framework/persistence/persistency_value.h"
#include "framework/services/abstract_service.h"
#include "framework/services/event_broadcaster.h"

class PersistencyService : public AbstractService, public IPersistencyService {
 public:
  // No I/O: the adapters are first read at Awake.
  explicit PersistencyService(std::vector<std::shared_ptr<IDataStoreAdapter>> backEndDBs);

  void Awake() override { SyncDatabases(); }
  void Start() override {}
  void Destroy() override { SyncDatabases(); }

  bool GetBool(const std::string& key, bool def) const override;
  float GetFloat(const std::string& key, float def) const override;
  int GetInt(const std::string& key, int def) const override;
  std::int64_t GetLong(const std::string& key, std::int64_t def) const override;
  std::string GetString(const std::string& key, const std::string& def) const override;

  void SetBool(const std::string& key, bool valueToSet, bool flush) override;
  void SetFloat(const std::string& key, float valueToSet, bool flush) override;
  void SetInt(const std::string& key, int valueToSet, bool flush) override;
  void SetLong(const std::string& key, std::int64_t valueToSet, bool flush) override;
  void SetString(const std::string& key, const std::string& valueToSet, bool flush) override;

  // Untyped write: to the map of the value's type, to every adapter (without flushing), then to
  // the key's listeners.
  void SetItem(const std::string& key, const PersistencyValue& value);
  // Untyped read: the value of the first typed map (int, long, float, string, bool) holding the key.
  std::optional<PersistencyValue> GetItem(const std::string& key,
                                          const std::optional<PersistencyValue>& defaultValue) const;

  bool HasKey(const std::string& key) const override;
  // Every key of every typed map, map by map; a key held under two types appears twice.
  std::vector<std::string> GetKeys() const override;
  // Drops the key from the first typed map holding it and from every adapter; fires no listener.
  void Remove(const std::string& key) override;
  // Empties the cache and every adapter; fires no listener.
  void DeleteAll() override;
  void PersistData() override;

  // Adding or removing a back end synchronises the cache with the new list.
  void AddDatabase(std::shared_ptr<IDataStoreAdapter> toAdd);
  void RemoveDatabase(const std::shared_ptr<IDataStoreAdapter>& toRemove);
  void SyncDatabases();
  // Pushes every cached value to every adapter, then commits each one when `flush`.
  void LocalToForeignSync(bool flush);
  // Loads every key every adapter lists, through SetItem (so the value is written back and its
  // listeners fire). A value an adapter cannot rebuild is skipped.
  void ForeignToLocalSync();

  EventBroadcaster<std::string, PersistencyValue>& Broadcaster() override { return _broadcaster; }

 private:
  template <typename T>
  using TypedMap = InsertionOrderedMap<T>;

  template <typename T>
  TypedMap<T>& MapOf() {
    return std::get<TypedMap<T>>(localCache);
  }
  template <typename T>
  const TypedMap<T>& MapOf() const {
    return std::get<TypedMap<T>>(localCache);
  }
  template <typename T, typename WriteToAdapter>
  void Write(const std::string& key, const T& value, WriteToAdapter writeToAdapter);

  // In PersistencyValueType order: int, long, float, string, bool.
  std::tuple<TypedMap<int>, TypedMap<std::int64_t>, TypedMap<float>, TypedMap<std::string>, TypedMap<bool>> localCache;
  std::vector<std::shared_ptr<IDataStoreAdapter>> adapters;
  EventBroadcaster<std::string, PersistencyValue> _broadcaster;
};
