#pragma once
// The framework's start entry. The first Init registers the framework's own services in the
// process-wide ServiceLocator — the persistency service (under IPersistencyService) over one
// preferences adapter with no prefix, then the device identity service (under IIDService) — and
// every Init, the first included, then dispatches "InitializeComplete" with no payload. Listen for
// that event before calling Init: the game registers its own services on it.
//
// It lives with the persistence services because it constructs them.

#include "framework/services/service_locator.h"
#include "platform/prefs/preferences_store.h"

class OrvApp {
 public:
  OrvApp() = delete;

  // `store` must outlive the registered services. The additional services are accepted and not
  // used.
  static void Init(platform::PreferencesStore& store, const ServiceBatch& i_additionalServices = {});
  static bool Initialized() { return initialized; }
  // Back to before the first Init (a restart of the application, after ServiceLocator::Clear):
  // the next Init registers the framework's services again.
  static void Reset() { initialized = false; }

 private:
  static bool initialized;
  static bool ctxInitialized;  // whether "ctx/coreapp" existed at the first Init; informational
};
