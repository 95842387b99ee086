/*
 * Runs OrvApp::Init twice against a prepared in-memory store and watches the effect through the
 * process-wide ServiceLocator and EventDispatcher. The first call must register and start both
 * services before it announces completion; the second must announce again but keep the same
 * service objects.
 */
#include "framework/persistence/orv_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs/preferences_store.h"
#include "framework/persistence/i_id_service.h"
#include "framework/persistence/i_persistency_service.h"
#include "framework/services/event_dispatcher.h"
#include "framework/services/service_locator.h"

namespace {

// OrvApp works on the process-wide registry and dispatcher, so its whole story is one test.
TEST(OrvApp, FirstInitRegistersTheFrameworkServicesAndEveryInitAnnouncesCompletion) {
  // Outlives the process-wide registry, whose services keep referring to it.
  static const std::unique_ptr<platform::PreferencesStore> storeOwner = platform::PreferencesStore::InMemory();
  platform::PreferencesStore& store = *storeOwner;
  store.SetInt("saved", 11);
  // The service loads just the keys named in its lists, so the directly written entry needs this
  // one to be found.
  store.SetString("database_int_Keys", "saved");
  store.Save();

  ServiceLocator& registry = ServiceLocator::Instance();
  int announcements = 0;
  bool servicesVisibleOnAnnouncement = false;
  // The callback captures locals by reference, so it must be removed before the test returns. It
  // checks the services during the announcement itself, which shows that they were started before
  // the event and not merely by the end of Init.
  const std::string ref = EventDispatcher::AddEventListener(
      "InitializeComplete",
      [&](const std::string&, const EventPayload& payload) {
        ++announcements;
        servicesVisibleOnAnnouncement = payload.empty() && registry.IsServiceStarted(ServiceKeyOf<IPersistencyService>()) &&
                                        registry.IsServiceStarted(ServiceKeyOf<IIDService>());
      },
      false);
  // An earlier Init in the same process would make the remaining checks meaningless, so the test
  // stops here in that case.
  ASSERT_FALSE(OrvApp::Initialized());

  OrvApp::Init(store);

  EXPECT_TRUE(OrvApp::Initialized());
  EXPECT_TRUE(registry.isBooted());
  EXPECT_EQ(announcements, 1);
  EXPECT_TRUE(servicesVisibleOnAnnouncement);
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IPersistencyService>()), EnumServiceStatus::STARTED);
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IIDService>()), EnumServiceStatus::STARTED);
  const std::shared_ptr<IPersistencyService> persistency = registry.GetService<IPersistencyService>();
  EXPECT_EQ(persistency->GetInt("saved", 0), 11) << "registration loads what the store holds";

  OrvApp::Init(store);

  EXPECT_EQ(announcements, 2);
  // Comparing the shared pointers tests for the same object, so a replacement service with equal
  // contents would fail.
  EXPECT_EQ(registry.GetService<IPersistencyService>(), persistency) << "nothing new is registered";
  EventDispatcher::RemoveEventListener("InitializeComplete", ref);
}

}  // namespace
