/*
 * Builds the persistence objects from the bottom up: an adapter over the caller's store, the
 * service over that adapter, then both services in one batch for the locator. A static flag limits
 * this to one run until Reset. The identity service is registered without calling its readIDs.
 */
#include "framework/persistence/orv_app.h"

#include <memory>

#include "framework/persistence/i_id_service.h"
#include "framework/persistence/i_persistency_service.h"
#include "framework/persistence/id_service.h"
#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "framework/services/context.h"
#include "framework/services/event_dispatcher.h"

bool OrvApp::initialized = false;
bool OrvApp::ctxInitialized = false;

void OrvApp::Init(platform::PreferencesStore& store, const ServiceBatch& /*i_additionalServices*/) {
  if (!initialized) {
    ctxInitialized = Talvora::Framework::Context::Context::GetInstance().HasContext("ctx/coreapp");
    auto adapter = std::make_shared<PlayerPrefsAdapter>(store, false, "");
    ServiceBatch batch{
        {ServiceKeyOf<IPersistencyService>(),
         std::make_shared<PersistencyService>(std::vector<std::shared_ptr<IDataStoreAdapter>>{adapter})},
        {ServiceKeyOf<IIDService>(), std::make_shared<IDService>()},
    };
    ServiceLocator::Instance().LoadServices(batch);
    // Set last, so if loading the services throws, the next Init tries again.
    initialized = true;
  }
  EventDispatcher::DispatchEvent("InitializeComplete");
}
