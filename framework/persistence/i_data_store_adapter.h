#pragma once
// A back end of the persistency service: a key/value store of the five persisted types with an
// explicit commit (PersistData), split into its read and write halves.
//
// GetItem and SetItem are the untyped forms: a read gives the stored value in its stored type (or
// the default), a write goes to the setter of the value's own type without flushing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/persistency_value.h"
#include "framework/services/i_listenable.h"

class IRDataStore {
 public:
  virtual ~IRDataStore() = default;

  virtual std::optional<PersistencyValue> GetItem(const std::string& key,
                                                  const std::optional<PersistencyValue>& defaultValue) const = 0;
  virtual bool GetBool(const std::string& key, bool def) const = 0;
  virtual float GetFloat(const std::string& key, float def) const = 0;
  virtual int GetInt(const std::string& key, int def) const = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t def) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
};

class IWDataStore {
 public:
  virtual ~IWDataStore() = default;

  virtual void SetItem(const std::string& key, const PersistencyValue& value) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> GetKeys() const = 0;
  virtual void PersistData() = 0;
  virtual void Remove(const std::string& key) = 0;
  // `flush` commits to storage at once instead of at the next PersistData.
  virtual void SetBool(const std::string& key, bool valueToSet, bool flush) = 0;
  virtual void SetFloat(const std::string& key, float valueToSet, bool flush) = 0;
  virtual void SetInt(const std::string& key, int valueToSet, bool flush) = 0;
  virtual void SetLong(const std::string& key, std::int64_t valueToSet, bool flush) = 0;
  virtual void SetString(const std::string& key, const std::string& valueToSet, bool flush) = 0;
};

class IDataStoreAdapter : public IWDataStore, public IRDataStore, public IListenable<std::string, PersistencyValue> {};
