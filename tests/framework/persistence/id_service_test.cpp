/*
 * Checks how IDService hands out a device identifier and guards the account identifiers given to
 * it. A service refuses account identifiers until readIDs has run; that call also settles the
 * device identifier, taking it from a registered persistency service if a valid one is stored
 * there and otherwise deriving it from the injected random source. The result is offered to the
 * process-wide Context, which the fixture destroys around each test. PersistencyHarness supplies
 * the storage for the tests that span a restart.
 */
#include "framework/persistence/id_service.h"

#include <gtest/gtest.h>

#include <any>
#include <regex>
#include <stdexcept>
#include <string>

#include "framework/persistence/id_service_consts.h"
#include "framework/services/context.h"
#include "framework/services/service_locator.h"
#include "persistency_harness.h"

namespace {

using Talvora::Framework::Context::Context;
using testing_support::PersistencyHarness;

class IDServiceTest : public ::testing::Test {
 protected:
  // Context is a process-wide singleton, so it is destroyed on both sides of a test: a context
  // left by other code cannot reach this one, and this one leaves none behind.
  void SetUp() override { Context::Destroy(); }
  void TearDown() override { Context::Destroy(); }
};

// One row per account kind, holding pointers to its assign and get methods, so that the same
// checks run on all four. The name appears in failure messages.
struct AccountKind {
  const char* name;
  bool (IDService::*assign)(std::string);
  const std::string& (IDService::*get)() const;
};

const AccountKind kAccountKinds[] = {
    {"game centre", &IDService::AssignGameCenterID, &IDService::GetGameCenterID},
    {"store platform", &IDService::AssignGooglePlayID, &IDService::GetGooglePlayID},
    {"online store", &IDService::AssignAmazonID, &IDService::GetAmazonID},
    {"social network", &IDService::AssignFacebookID, &IDService::GetFacebookID},
};

TEST_F(IDServiceTest, AssigningBeforeInitialisationIsRefusedAndStoresNothing) {
  for (const AccountKind& kind : kAccountKinds) {
    // A fresh service for each kind keeps one kind's outcome from influencing the next. Since
    // readIDs is not called, assign returns false and the getter throws instead of returning an
    // empty string.
    IDService service(GuidSource(1));
    EXPECT_FALSE((service.*kind.assign)("someone")) << kind.name;
    EXPECT_THROW((service.*kind.get)(), std::out_of_range) << kind.name;
  }
}

TEST_F(IDServiceTest, FirstAssignedIdentifierOfAKindIsNeverReplaced) {
  for (const AccountKind& kind : kAccountKinds) {
    IDService service(GuidSource(1));
    service.readIDs();
    EXPECT_TRUE((service.*kind.assign)("a")) << kind.name;
    EXPECT_FALSE((service.*kind.assign)("b")) << kind.name;
    EXPECT_EQ((service.*kind.get)(), "a") << kind.name;
  }
}

TEST_F(IDServiceTest, EmptyIdentifierCanStillBeReplaced) {
  IDService service(GuidSource(1));
  service.readIDs();
  // An empty string is accepted but does not count as taken, so the slot stays open and the next
  // call stores fb.
  EXPECT_TRUE(service.AssignFacebookID(""));
  EXPECT_TRUE(service.AssignFacebookID("fb"));
  EXPECT_EQ(service.GetFacebookID(), "fb");
}

TEST_F(IDServiceTest, DeviceIdentifierIsTheDigestOfTheRandomIdentifier) {
  // A fixed source makes the digest predictable. The expected value ties down both the hash and
  // the exact text fed to it.
  IDService service([] { return std::string("00000000-0000-4000-8000-000000000000"); });
  EXPECT_EQ(service.generateOrvDeviceID(), "31a2283583dd1130fc1e7e0d9bb81e6b");
}

TEST_F(IDServiceTest, EachGeneratedDeviceIdentifierIsNewAndThirtyTwoHexDigits) {
  IDService service(GuidSource(99));
  const std::regex form("[0-9a-f]{32}");
  const std::string first = service.generateOrvDeviceID();
  // Each call draws again from the source, so the second result differs even within one service.
  const std::string second = service.generateOrvDeviceID();
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_TRUE(std::regex_match(second, form)) << second;
  EXPECT_NE(first, second);
}

TEST_F(IDServiceTest, DeviceIdentifierIsMissingUntilRead) {
  IDService service(GuidSource(1));
  EXPECT_THROW(service.GetOrvDeviceID(), std::out_of_range);
  service.readIDs();
  const std::string id = service.GetOrvDeviceID();
  // The source could supply another value here, so an unchanged identifier shows that a repeated
  // readIDs keeps the one in hand.
  service.readIDs();
  EXPECT_EQ(service.GetOrvDeviceID(), id) << "reading again keeps the identifier";
  EXPECT_TRUE(service.IsInitialized());
}

TEST_F(IDServiceTest, DeviceIdentifierIsPublishedOnlyIntoAnExistingContextWithoutReplacing) {
  IDService dropped(GuidSource(1));
  // With no context present, readIDs publishes nothing and does not create one.
  dropped.readIDs();
  EXPECT_FALSE(Context::GetInstance().HasContext("ctx/idservice"));

  // The context has to exist before readIDs runs. The first service then publishes its identifier,
  // while the second keeps its own without overwriting the published one.
  Context::GetInstance().CreateContext(IDServiceConsts::Context::NAME);
  IDService first(GuidSource(2));
  first.readIDs();
  IDService second(GuidSource(3));
  second.readIDs();

  // The any_cast needs the entry to hold exactly a std::string; another type, such as a character
  // pointer, would throw.
  EXPECT_EQ(std::any_cast<std::string>(Context::GetInstance().GetData("ctx/idservice", "orvdeviceid")),
            first.GetOrvDeviceID());
  EXPECT_NE(first.GetOrvDeviceID(), second.GetOrvDeviceID());
}

TEST_F(IDServiceTest, RegisteredServiceIsStartedButNotInitialised) {
  ServiceLocator registry;
  auto service = std::make_shared<IDService>(GuidSource(1));
  // Starting through the registry does not include readIDs, so a STARTED service still refuses
  // account identifiers until someone calls it.
  registry.LoadServices({{ServiceKeyOf<IIDService>(), service}});
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<IIDService>()), EnumServiceStatus::STARTED);
  EXPECT_FALSE(service->IsInitialized());
  EXPECT_FALSE(service->AssignAmazonID("amz"));
}

TEST_F(IDServiceTest, DeviceIdentifierIsStableAcrossRestartsWithAPersistencyService) {
  PersistencyHarness h;
  IDService before(GuidSource(1));
  // The provider must be registered before readIDs, which looks for the stored map and saves a new
  // identifier.
  before.RegisterProvider(h.SharedService());
  before.readIDs();
  before.AssignFacebookID("personal-account");

  // Restart drops unsaved store changes, so the identifier survives only if readIDs had it
  // committed.
  h.Restart();
  // A different source is used on purpose: a match with the earlier identifier must then come from
  // storage and not from repeating the same random sequence.
  IDService after(GuidSource(2));
  after.RegisterProvider(h.SharedService());
  after.readIDs();

  EXPECT_EQ(after.GetOrvDeviceID(), before.GetOrvDeviceID());
  const std::string stored = h.Service().GetString("sttg/id/idmap", "");
  EXPECT_NE(stored.find(before.GetOrvDeviceID()), std::string::npos);
  EXPECT_EQ(stored.find("personal-account"), std::string::npos) << "account identifiers are never stored";
}

TEST_F(IDServiceTest, WithoutAPersistencyServiceEveryRunMakesANewDeviceIdentifier) {
  IDService before(GuidSource(1));
  before.readIDs();
  IDService after(GuidSource(2));
  after.readIDs();
  EXPECT_NE(after.GetOrvDeviceID(), before.GetOrvDeviceID());
}

TEST_F(IDServiceTest, DamagedStoredIdentifierMapIsReplacedByANewIdentifier) {
  // The cases run from text that is not JSON, through an array and a number where a string
  // belongs, to strings without the form of 32 lowercase hex digits.
  const char* damaged[] = {"not json", "[1, 2]", "{\"orvdevice_id\": 5}", "{\"orvdevice_id\": \"short\"}",
                           "{\"orvdevice_id\": \"ZZ2283583dd1130fc1e7e0d9bb81e6b\"}"};
  for (const char* text : damaged) {
    PersistencyHarness h;
    h.Service().SetString("sttg/id/idmap", text, true);
    IDService service(GuidSource(5));
    service.RegisterProvider(h.SharedService());
    service.readIDs();
    EXPECT_TRUE(std::regex_match(service.GetOrvDeviceID(), std::regex("[0-9a-f]{32}"))) << text;
    // The replacement must also be written back, or the next start would meet the damaged map
    // again and make yet another identifier.
    EXPECT_NE(h.Service().GetString("sttg/id/idmap", "").find(service.GetOrvDeviceID()), std::string::npos) << text;
  }
}

}  // namespace
