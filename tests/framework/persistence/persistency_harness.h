#pragma once
// The preferences store the persistence tests run on, and a start/restart harness around it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "framework/services/service_locator.h"
#include "platform/prefs/preferences_store.h"

namespace testing_support {

inline std::unique_ptr<platform::PreferencesStore> MakePreferencesStore() {
  return platform::PreferencesStore::InMemory();
}

// The persistency stack as the application builds it: one adapter with no prefix under a service
// registered (and so woken) in a registry.
class PersistencyHarness {
 public:
  explicit PersistencyHarness(bool onlyUseStrings = false, std::string prefix = "")
      : store(MakePreferencesStore()), onlyStrings(onlyUseStrings), entryPrefix(std::move(prefix)) {
    Start();
  }

  // What the next launch sees: unsaved store changes are dropped and a fresh stack loads.
  void Restart() {
    store->SimulateRestart();
    Start();
  }

  platform::PreferencesStore& Store() { return *store; }
  PlayerPrefsAdapter& Adapter() { return *adapter; }
  PersistencyService& Service() { return *service; }
  const std::shared_ptr<PersistencyService>& SharedService() const { return service; }

 private:
  void Start() {
    adapter = std::make_shared<PlayerPrefsAdapter>(*store, onlyStrings, entryPrefix);
    service = std::make_shared<PersistencyService>(std::vector<std::shared_ptr<IDataStoreAdapter>>{adapter});
    registry = std::make_unique<ServiceLocator>();
    registry->BootService(ServiceKeyOf<IPersistencyService>(), service);
  }

  std::unique_ptr<platform::PreferencesStore> store;
  bool onlyStrings;
  std::string entryPrefix;
  std::shared_ptr<PlayerPrefsAdapter> adapter;
  std::shared_ptr<PersistencyService> service;
  std::unique_ptr<ServiceLocator> registry;
};

}  // namespace testing_support
