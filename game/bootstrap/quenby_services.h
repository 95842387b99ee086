#pragma once
// QuenbyServices: brings the game's services up before anything touches data.
//
// Initialize starts the framework (persistency and device identity services) and, on its
// "InitializeComplete", registers the game's own services — the data provider, the effect pools
// and the boost timers — hands the persistency service to the data provider and the boost timers,
// and then calls the completion action. All of it runs synchronously inside Initialize. A second Initialize is ignored and does
// not call its completion action.

#include <functional>
#include <memory>

#include "framework/common/pool_provider.h"
#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "game/data/stackable_service.h"
#include "framework/services/event_lisener_data.h"

namespace platform {
class Engine;
}

class QuenbyServices {
 public:
  QuenbyServices() = delete;

  static void Initialize(std::function<void()> onComplete);

  // The registered persistency service.
  static std::shared_ptr<IPersistencyService> GetDB();
  // A new data provider and the pool provider loaded from "PoolingSystem" (null when the asset is
  // missing or broken): what Initialize registers.
  static std::shared_ptr<DataProvider> GetDataProvider();
  static std::shared_ptr<PoolProvider> GetPoolProvider();
  // The registered boost timers.
  static std::shared_ptr<StackableService> GetStackableService();

  // Deletes every persisted key (when the services are up) and every entry of the preferences
  // store, and saves the store. Only GameRestart calls it: the running game still holds the
  // player's record and would save it again.
  static void DeleteDataFromDevice();
  static void GdprCallback() { DeleteDataFromDevice(); }

  static bool IsInitialized() { return isInitialized; }
  // Forgets the services (none is destroyed, so none writes on its way out) and every listener of
  // the framework's events: the next Initialize starts as the first did. Part of a restart.
  static void Reset();

 private:
  static void InitOrvAppCallback(const std::string& i_eventType, const EventPayload& i_payload);
  static void SetupDependecies();

  static bool isInitialized;
  static std::function<void()> _onComplete;
};
