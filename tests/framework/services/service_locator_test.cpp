/*
 * Fixes the lifecycle contract of ServiceLocator: booting a service wakes it, starts it and only
 * then makes it visible under its key. Test services write their steps to a shared Journal, so the
 * exact order across services can be compared as one list. Further cases cover refused keys,
 * exceptions in a lifecycle step, and the difference between Destroy, which keeps the entries, and
 * Clear, which forgets them. Services hold references to the journal, so it must outlive any use
 * of them.
 */
#include "framework/services/service_locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/services/abstract_service.h"

namespace {

// Every lifecycle call, and what the registry could see at that moment, in the order they happened.
struct Journal {
  std::vector<std::string> calls;
};

// These interfaces add nothing to IService and serve as distinct registration keys. A key does not
// have to match the object's type until a typed lookup casts it.
class IAlpha : public IService {};
class IBeta : public IService {};
class IGamma : public IService {};

// A status-tracked service that writes its calls to the journal and, when asked, fails in one of
// them.
class TrackedService : public AbstractService, public IAlpha {
 public:
  // Passing a registry makes Awake also log which keys are visible; without one, only the step
  // itself is logged.
  TrackedService(std::string serviceName, Journal& sink, const ServiceLocator* observed = nullptr)
      : name(std::move(serviceName)), journal(sink), registry(observed) {}

  void Awake() override { Record("Awake"); }
  void Start() override { Record("Start"); }
  void Destroy() override { Record("Destroy"); }

  // Holds the name of the step that should throw, such as Start, and must match the text passed to
  // Record exactly.
  std::string failIn;
  std::vector<EnumServiceStatus> statusSeen;

 private:
  // The status and the step are noted before the possible throw, so a failing step still shows up
  // in the journal.
  void Record(const std::string& step) {
    statusSeen.push_back(Status());
    journal.calls.push_back(name + "." + step);
    if (registry && step == "Awake") {
      journal.calls.push_back(std::string("sees A:") + (registry->HasService<IAlpha>() ? "yes" : "no") +
                              " B:" + (registry->HasService<IBeta>() ? "yes" : "no") +
                              " C:" + (registry->HasService<IGamma>() ? "yes" : "no"));
    }
    if (step == failIn) throw std::runtime_error(name + " failed in " + step);
  }

  std::string name;
  Journal& journal;
  const ServiceLocator* registry;
};

// It does not derive from AbstractService and so has no status of its own, which lets tests
// compare how the registry reports such a service.
class PlainService : public IBeta {
 public:
  PlainService(std::string serviceName, Journal& sink) : name(std::move(serviceName)), journal(sink) {}
  void Awake() override { journal.calls.push_back(name + ".Awake"); }
  void Start() override { journal.calls.push_back(name + ".Start"); }
  void Destroy() override { journal.calls.push_back(name + ".Destroy"); }

 private:
  std::string name;
  Journal& journal;
};

class CountingContextDef : public ISubContextDef {
 public:
  explicit CountingContextDef(Journal& sink) : journal(sink) {}
  void Init() override { journal.calls.push_back("def.Init"); }
  // Always refuses and gives a reason, so a test can show whether a failed validation stops the
  // boot.
  bool Validate(std::string& reason) override {
    journal.calls.push_back("def.Validate");
    reason = "never valid";
    return false;
  }

 private:
  Journal& journal;
};

// Derives from IService directly and is registered under its own type. Awake puts the status into
// the text it logs, so one journal comparison covers both order and state.
class WithContextDef : public AbstractService, public IService {
 public:
  WithContextDef(std::shared_ptr<ISubContextDef> def, Journal& sink) : AbstractService(std::move(def)), journal(sink) {}
  void Awake() override {
    journal.calls.push_back(Status() == EnumServiceStatus::AWAKING ? "Awake while AWAKING" : "Awake");
  }
  void Start() override {}
  void Destroy() override {}

 private:
  Journal& journal;
};

// Each service finishes both steps before the next one wakes. During its own Awake a service
// cannot see itself: B sees only A, and C sees A and B.
TEST(ServiceLocator, BatchWakesAndStartsEachServiceInOrderAndHidesLaterOnes) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal, &registry);
  auto b = std::make_shared<TrackedService>("B", journal, &registry);
  auto c = std::make_shared<TrackedService>("C", journal, &registry);

  EXPECT_TRUE(registry.LoadServices(
      {{ServiceKeyOf<IAlpha>(), a}, {ServiceKeyOf<IBeta>(), b}, {ServiceKeyOf<IGamma>(), c}}));

  EXPECT_EQ(journal.calls, (std::vector<std::string>{"A.Awake", "sees A:no B:no C:no", "A.Start", "B.Awake",
                                                     "sees A:yes B:no C:no", "B.Start", "C.Awake",
                                                     "sees A:yes B:yes C:no", "C.Start"}));
  // The lookup by key returns the stored pointer without a cast, so it works although
  // TrackedService does not implement IBeta.
  EXPECT_EQ(registry.GetService(ServiceKeyOf<IBeta>()), b);
}

// The in-progress status is set before each call and the finished one after it. The service
// therefore sees AWAKING, STARTING and DESTROYING from inside, while callers see STARTED and
// DESTROYED afterwards.
TEST(ServiceLocator, StatusMovesAroundEachLifecycleCall) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  ASSERT_TRUE(registry.BootService(ServiceKeyOf<IAlpha>(), a));
  EXPECT_EQ(a->Status(), EnumServiceStatus::STARTED);

  registry.Destroy();

  EXPECT_EQ(a->statusSeen, (std::vector<EnumServiceStatus>{EnumServiceStatus::AWAKING, EnumServiceStatus::STARTING,
                                                           EnumServiceStatus::DESTROYING}));
  EXPECT_EQ(a->Status(), EnumServiceStatus::DESTROYED);
}

// Validate returns false here, yet the boot succeeds and the service ends up STARTED, so
// validation does not block a service.
TEST(ServiceLocator, SubContextDefinitionIsInitialisedAndValidatedBeforeAwake) {
  ServiceLocator registry;
  Journal journal;
  auto service = std::make_shared<WithContextDef>(std::make_shared<CountingContextDef>(journal), journal);

  ASSERT_TRUE(registry.BootService(ServiceKeyOf<WithContextDef>(), service));

  EXPECT_EQ(journal.calls, (std::vector<std::string>{"def.Init", "def.Validate", "Awake while AWAKING"}));
  EXPECT_EQ(service->Status(), EnumServiceStatus::STARTED);
}

// The batch reports true even though its second entry was skipped, while BootService reports the
// refusal as false. A caller that needs to know about duplicates cannot rely on the batch result.
TEST(ServiceLocator, DuplicateKeyKeepsTheFirstServiceAndNeverWakesTheSecond) {
  ServiceLocator registry;
  Journal journal;
  auto first = std::make_shared<TrackedService>("first", journal);
  auto second = std::make_shared<TrackedService>("second", journal);

  EXPECT_TRUE(registry.LoadServices({{ServiceKeyOf<IAlpha>(), first}, {ServiceKeyOf<IAlpha>(), second}}));
  EXPECT_FALSE(registry.BootService(ServiceKeyOf<IAlpha>(), second));

  EXPECT_EQ(registry.GetService(ServiceKeyOf<IAlpha>()), first);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"first.Awake", "first.Start"}));
  EXPECT_EQ(second->Status(), EnumServiceStatus::NOT_STARTED);
}

// As with duplicates, a batch passes over a null entry and still returns true; only the single
// boot reports it.
TEST(ServiceLocator, NullServiceIsRefused) {
  ServiceLocator registry;
  EXPECT_FALSE(registry.BootService(ServiceKeyOf<IAlpha>(), nullptr));
  EXPECT_TRUE(registry.LoadServices({{ServiceKeyOf<IAlpha>(), nullptr}}));
  EXPECT_FALSE(registry.HasService<IAlpha>());
}

TEST(ServiceLocator, FirstBatchBootsTheRegistryEvenWhenEmpty) {
  ServiceLocator registry;
  EXPECT_FALSE(registry.isBooted());
  EXPECT_TRUE(registry.LoadServices({}));
  EXPECT_TRUE(registry.isBooted());
}

// The callback runs last, when the registry is already booted and the service started. Its false
// becomes the batch result without undoing any of that.
TEST(ServiceLocator, CallbackResultBecomesTheBatchResultAfterEveryServiceStarted) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  bool startedWhenCalled = false;

  EXPECT_FALSE(registry.LoadServices({{ServiceKeyOf<IAlpha>(), a}}, [&] {
    startedWhenCalled = registry.isBooted() && registry.IsServiceStarted(ServiceKeyOf<IAlpha>());
    return false;
  }));
  EXPECT_TRUE(startedWhenCalled);
}

// A plain service counts as started once registered, although its status reads NOT_STARTED. An
// unregistered key gives that same status, so only IsServiceStarted tells the two apart.
TEST(ServiceLocator, TrackedAndPlainServicesReportStatusDifferently) {
  ServiceLocator registry;
  Journal journal;
  registry.LoadServices({{ServiceKeyOf<IAlpha>(), std::make_shared<TrackedService>("A", journal)},
                         {ServiceKeyOf<IBeta>(), std::make_shared<PlainService>("P", journal)}});

  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IAlpha>()), EnumServiceStatus::STARTED);
  EXPECT_TRUE(registry.IsServiceStarted(ServiceKeyOf<IAlpha>()));
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IBeta>()), EnumServiceStatus::NOT_STARTED);
  EXPECT_TRUE(registry.IsServiceStarted(ServiceKeyOf<IBeta>()));
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IGamma>()), EnumServiceStatus::NOT_STARTED);
  EXPECT_FALSE(registry.IsServiceStarted(ServiceKeyOf<IGamma>()));
}

// The key is the type used at registration, not the object's class. Looking up TrackedService
// fails even though the stored object is one, and a missing key throws out_of_range.
TEST(ServiceLocator, ServiceIsFoundByItsRegistrationKeyOnly) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  registry.BootService(ServiceKeyOf<IAlpha>(), a);

  EXPECT_EQ(registry.GetService<IAlpha>(), a);
  EXPECT_FALSE(registry.HasService<TrackedService>());
  EXPECT_THROW(registry.GetService<TrackedService>(), std::out_of_range);
  EXPECT_THROW(registry.GetService(ServiceKeyOf<IGamma>()), std::out_of_range);
}

// The key is found here, so the failure is in the cast: PlainService is not an IGamma. That makes
// it bad_cast rather than the out_of_range of a missing key.
TEST(ServiceLocator, TypedLookupOfAnObjectOfAnotherTypeIsABadCast) {
  ServiceLocator registry;
  Journal journal;
  registry.BootService(ServiceKeyOf<IGamma>(), std::make_shared<PlainService>("P", journal));
  EXPECT_THROW(registry.GetService<IGamma>(), std::bad_cast);
}

TEST(ServiceLocator, DestroyTearsDownInRegistrationOrderAndKeepsTheEntries) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  registry.LoadServices({{ServiceKeyOf<IAlpha>(), a},
                         {ServiceKeyOf<IBeta>(), std::make_shared<PlainService>("P", journal)}});
  // Cleared so that the comparison below holds only the calls made by Destroy and not the earlier
  // boot steps.
  journal.calls.clear();

  registry.Destroy();

  EXPECT_EQ(journal.calls, (std::vector<std::string>{"A.Destroy", "P.Destroy"}));
  EXPECT_FALSE(registry.isBooted());
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IAlpha>()), EnumServiceStatus::DESTROYED);
  EXPECT_EQ(registry.GetService<IAlpha>(), a);
  // Destroyed entries still occupy their keys, so a new service under the same key is refused.
  EXPECT_FALSE(registry.BootService(ServiceKeyOf<IAlpha>(), std::make_shared<TrackedService>("again", journal)));

  // Loading again after Destroy does not turn the booted flag back on, not even with an empty
  // batch.
  registry.LoadServices({});
  EXPECT_FALSE(registry.isBooted()) << "only the very first batch boots the registry";
}

// B throws in Start, after its Awake, and is not registered because that happens only once Start
// has returned. A stays usable, C is not woken, and neither the booted flag nor the callback is
// reached.
TEST(ServiceLocator, FailureMidBatchKeepsEarlierServicesAndStopsTheBatch) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  auto b = std::make_shared<TrackedService>("B", journal);
  b->failIn = "Start";
  auto c = std::make_shared<TrackedService>("C", journal);
  // The callback sets this flag as well as returning true, so the flag shows whether it ran even
  // though the batch throws and returns nothing.
  bool callbackRan = false;

  EXPECT_THROW(registry.LoadServices({{ServiceKeyOf<IAlpha>(), a}, {ServiceKeyOf<IBeta>(), b},
                                      {ServiceKeyOf<IGamma>(), c}},
                                     [&] { return callbackRan = true; }),
               std::runtime_error);

  EXPECT_TRUE(registry.HasService<IAlpha>());
  EXPECT_FALSE(registry.HasService<IBeta>());
  EXPECT_FALSE(registry.HasService<IGamma>());
  EXPECT_EQ(c->Status(), EnumServiceStatus::NOT_STARTED);
  EXPECT_FALSE(registry.isBooted());
  EXPECT_FALSE(callbackRan);
}

// The exception leaves Destroy at once: P keeps running and the registry still counts as booted. A
// stays at DESTROYING, since DESTROYED is set only after its own Destroy returns.
TEST(ServiceLocator, FailureInDestroySkipsLaterServicesAndLeavesTheRegistryBooted) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal);
  a->failIn = "Destroy";
  auto p = std::make_shared<PlainService>("P", journal);
  registry.LoadServices({{ServiceKeyOf<IAlpha>(), a}, {ServiceKeyOf<IBeta>(), p}});
  journal.calls.clear();

  EXPECT_THROW(registry.Destroy(), std::runtime_error);

  EXPECT_EQ(journal.calls, (std::vector<std::string>{"A.Destroy"}));
  EXPECT_TRUE(registry.isBooted());
  EXPECT_EQ(a->Status(), EnumServiceStatus::DESTROYING);
}

}  // namespace

// Unlike Destroy, Clear calls nothing on the services, frees their keys and lets the next batch
// count as the first again. The old service is simply let go; here the test's own pointer keeps it
// alive.
TEST(ServiceLocator, ClearForgetsEveryServiceWithoutDestroyingItAndBootsAgain) {
  ServiceLocator registry;
  Journal journal;
  auto a = std::make_shared<TrackedService>("A", journal, &registry);
  ASSERT_TRUE(registry.LoadServices({{ServiceKeyOf<IAlpha>(), a}}));
  // The boot steps are removed first, so an empty journal after Clear proves that no lifecycle
  // call was made.
  journal.calls.clear();
  registry.Clear();
  EXPECT_TRUE(journal.calls.empty()) << "nothing is destroyed, so nothing writes on its way out";
  EXPECT_FALSE(registry.HasService<IAlpha>());
  EXPECT_FALSE(registry.isBooted());
  auto again = std::make_shared<TrackedService>("A2", journal, &registry);
  EXPECT_TRUE(registry.LoadServices({{ServiceKeyOf<IAlpha>(), again}}));
  EXPECT_EQ(registry.GetService(ServiceKeyOf<IAlpha>()), again) << "the key is free again";
  EXPECT_TRUE(registry.isBooted());
}
