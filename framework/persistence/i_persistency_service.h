#pragma once
// The key/value service through which every small persisted value of the system goes.
//
// Reads never fail: a missing value, or one stored under another of the five types, yields the
// caller's default. A setter's `flush` asks the back ends to commit at once; otherwise a value is
// committed with the next PersistData, and one never committed is gone after a restart.
// Listeners registered for a key (AddListener(service, key, callback)) are called after every
// successful write of that key, with the key and the value.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/persistence/persistency_value.h"
#include "framework/services/i_listenable.h"
#include "framework/services/i_service.h"

class IPersistencyService : public IService, public IListenable<std::string, PersistencyValue> {
 public:
  virtual void DeleteAll() = 0;
  virtual bool GetBool(const std::string& key, bool def) const = 0;
  virtual float GetFloat(const std::string& key, float def) const = 0;
  virtual int GetInt(const std::string& key, int def) const = 0;
  virtual std::vector<std::string> GetKeys() const = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t def) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void PersistData() = 0;
  virtual void Remove(const std::string& key) = 0;
  virtual void SetBool(const std::string& key, bool valueToSet, bool flush) = 0;
  virtual void SetFloat(const std::string& key, float valueToSet, bool flush) = 0;
  virtual void SetInt(const std::string& key, int valueToSet, bool flush) = 0;
  virtual void SetLong(const std::string& key, std::int64_t valueToSet, bool flush) = 0;
  virtual void SetString(const std::string& key, const std::string& valueToSet, bool flush) = 0;
};
