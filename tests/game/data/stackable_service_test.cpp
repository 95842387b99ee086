/*
 * Checks the time left on a gold booster in three slots: how it is loaded, added to, counted down,
 * stored and reduced for time spent away. StartService builds the service and hands it the store,
 * at which point the stored seconds are read, so a test calls Store first. Slot 0 has its own key
 * and slot 2 uses the winter key, while slot 1 is neither loaded nor stored in normal running.
 * Each slot is held between 0 and 28800 seconds.
 */
#include "game/data/stackable_service.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "framework/services/i_provider.h"
#include "framework/services/service_locator.h"
#include "stackable_fixture.h"

namespace {

using namespace stackable_testing;

constexpr float kHour = 3600.0f;
// Four of these come to 30000, just over the limit of 28800, so few additions are needed to reach
// it.
constexpr float kVideo = 7500.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class StackableServiceTest : public StackableTest {};

TEST_F(StackableServiceTest, StoredTimesAreLoadedAndPutTheirBoostersInForce) {
  Store(kSlotZeroKey, 100.0f);
  Store(kWinterKey, 50.0f);
  StackableService& stackable = StartService();
  // WorldType::NumOfWorlds serves as the index of the third slot here, so its 50 seconds put that
  // slot's booster in force. Slot 1 has no stored time and starts at 0.
  EXPECT_FLOAT_EQ(stackable.RemainingTime()[0], 100.0f);
  EXPECT_FLOAT_EQ(stackable.RemainingTime()[1], 0.0f);
  EXPECT_FLOAT_EQ(stackable.RemainingTime()[2], 50.0f);
  EXPECT_TRUE(stackable.IsGoldProductionEnabled(WorldType::First));
  EXPECT_FALSE(stackable.IsGoldProductionEnabled(WorldType::Second));
  EXPECT_TRUE(stackable.IsGoldProductionEnabled(WorldType::NumOfWorlds));
}

TEST_F(StackableServiceTest, StoredTimesOutsideTheSlotRangeAreReadWithinIt) {
  struct Case {
    float stored;
    float loaded;
  };
  // Finite values are moved to the nearer end of the range, but positive infinity is read as 0 and
  // not as the cap, so a damaged entry does not grant a full booster.
  const Case cases[] = {{-50.0f, 0.0f}, {1.0e9f, 28800.0f}, {kNaN, 0.0f}, {kInfinity, 0.0f}, {-kInfinity, 0.0f}};
  for (const Case& c : cases) {
    Store(kSlotZeroKey, c.stored);
    Store(kWinterKey, c.stored);
    StackableService& stackable = StartService();
    EXPECT_FLOAT_EQ(stackable.RemainingTime()[0], c.loaded) << c.stored;
    EXPECT_FLOAT_EQ(stackable.RemainingTime()[2], c.loaded) << c.stored;
    EXPECT_EQ(stackable.EnableGoldProduction()[0], c.loaded > 0.0f) << c.stored;
  }
}

TEST_F(StackableServiceTest, RewardedVideosStackUpToTheCapAndEachIsStored) {
  StackableService& stackable = StartService();
  stackable.AddStackableTime(kVideo, WorldType::First);
  EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 7500.0f);
  stackable.AddStackableTime(kVideo, WorldType::First);
  EXPECT_FLOAT_EQ(Left(), 15000.0f);
  EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 15000.0f);
  // The total goes 15000, 22500, then 30000 cut to 28800, and the last addition leaves it there.
  // The stored value must be the capped one too.
  for (int i = 0; i < 3; ++i) stackable.AddStackableTime(kVideo, WorldType::First);
  EXPECT_FLOAT_EQ(Left(), 28800.0f);
  EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 28800.0f);
}

TEST_F(StackableServiceTest, CapAppliesAfterTheAddition) {
  Store(kSlotZeroKey, 28300.0f);
  StackableService& stackable = StartService();
  // 28300 is still below the cap, so testing the old total would let this through. The sum of
  // 35800 is what has to be cut.
  stackable.AddStackableTime(kVideo, WorldType::First);
  EXPECT_FLOAT_EQ(Left(), 28800.0f);
}

TEST_F(StackableServiceTest, AddingNothingOrNoNumberChangesNothing) {
  Store(kSlotZeroKey, 100.0f);
  StackableService& stackable = StartService();
  // Negative amounts cannot be used to shorten a booster, and infinity does not fill the slot to
  // its cap.
  for (float value : {0.0f, -100.0f, kNaN, kInfinity, -kInfinity}) {
    stackable.AddStackableTime(value, WorldType::First);
    EXPECT_FLOAT_EQ(Left(), 100.0f) << value;
  }
  // Indexes on either side of the three slots are ignored when adding and answer 0 or false when
  // read, without throwing.
  stackable.AddStackableTime(kVideo, static_cast<WorldType>(3));
  stackable.AddStackableTime(kVideo, static_cast<WorldType>(-1));
  EXPECT_FLOAT_EQ(stackable.GetRemainingTime(static_cast<WorldType>(3)), 0.0f);
  EXPECT_FALSE(stackable.IsGoldProductionEnabled(static_cast<WorldType>(-1)));
}

TEST_F(StackableServiceTest, TimeGivenInTheSecondWorldIsNeverCountedStoredOrInForce) {
  StackableService& stackable = StartService();
  stackable.AddStackableTime(kVideo, WorldType::Second);
  EXPECT_FLOAT_EQ(stackable.GetRemainingTime(WorldType::Second), 7500.0f);
  // 90 frames of 0.125 s are 11.25 s, enough for ten steps of the countdown, yet this slot must
  // not lose anything.
  RunFrames(10 * kFramesPerStep);
  EXPECT_FLOAT_EQ(stackable.GetRemainingTime(WorldType::Second), 7500.0f);
  EXPECT_FALSE(stackable.IsGoldProductionEnabled(WorldType::Second));
  // Stored gives -1 for a missing key, so 0 means that the key was written and that the 7500
  // seconds did not end up in it.
  EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 0.0f);
  EXPECT_FLOAT_EQ(Stored(kWinterKey), 0.0f);
  EXPECT_FLOAT_EQ(Restart().GetRemainingTime(WorldType::Second), 0.0f);
}

TEST_F(StackableServiceTest, SavedTimesSurviveARestartOnceFlushed) {
  StackableService& stackable = StartService();
  stackable.AddStackableTime(kVideo, WorldType::First);
  stackable.AddStackableTime(600.0f, WorldType::NumOfWorlds);
  stackable.SaveRemainingTime();
  // Must come before Restart, which drops changes the store has not saved yet.
  database->PersistData();
  StackableService& next = Restart();
  EXPECT_FLOAT_EQ(next.RemainingTime()[0], 7500.0f);
  EXPECT_FLOAT_EQ(next.RemainingTime()[2], 600.0f);
}

TEST_F(StackableServiceTest, OfflineReductionStartsFromTheStoredTimeAndStopsAtZero) {
  struct Case {
    const char* what;
    WorldType world;
    float stored;
    float away;
    float left;
  };
  // The second world is the odd case: it does not load the winter key at start-up, but an offline
  // reduction reads that key, puts the result in the slot and writes it back, here 1000 - 400 =
  // 600.
  const Case cases[] = {
      {"back after 2 h with 3 h stored", WorldType::First, 3 * kHour, 2 * kHour, 1 * kHour},
      {"back after 4 h with 3 h stored", WorldType::First, 3 * kHour, 4 * kHour, 0.0f},
      {"nothing stored", WorldType::First, 0.0f, 120.0f, 0.0f},
      {"second world reads the winter key", WorldType::Second, 1000.0f, 400.0f, 600.0f},
      {"the third slot reads the winter key", WorldType::NumOfWorlds, 1000.0f, 100.0f, 900.0f},
  };
  for (const Case& c : cases) {
    const std::string& key = c.world == WorldType::First ? kSlotZeroKey : kWinterKey;
    Store(key, c.stored);
    StackableService& stackable = StartService();
    stackable.DecreaseOfflineRemainingTime(c.away, c.world);
    EXPECT_FLOAT_EQ(stackable.GetRemainingTime(c.world), c.left) << c.what;
    EXPECT_FLOAT_EQ(Stored(key), c.left) << c.what;
    if (c.left == 0.0f) {
      EXPECT_FALSE(stackable.IsGoldProductionEnabled(c.world)) << c.what;
    }
  }
}

TEST_F(StackableServiceTest, OfflineReductionIgnoresTheTimeInMemory) {
  Store(kSlotZeroKey, 1000.0f);
  StackableService& stackable = StartService();
  stackable.AddStackableTime(500.0f, WorldType::First);
  // The addition stored 1500, so the store is put back to 1000 while memory keeps 1500. Starting
  // from memory would give 1400 instead of 900.
  Store(kSlotZeroKey, 1000.0f);
  stackable.DecreaseOfflineRemainingTime(100.0f, WorldType::First);
  EXPECT_FLOAT_EQ(Left(), 900.0f);
}

TEST_F(StackableServiceTest, ClockMovedBackwardsChargesNothingAndGrantsNothing) {
  // Subtracting -3600 as it stands would raise 1000 to 4600. Negative and NaN times count as no
  // time away, so the booster also stays in force.
  for (float away : {-3600.0f, -1.0e30f, -kInfinity, kNaN}) {
    Store(kSlotZeroKey, 1000.0f);
    StackableService& stackable = StartService();
    stackable.DecreaseOfflineRemainingTime(away, WorldType::First);
    EXPECT_FLOAT_EQ(Left(), 1000.0f) << away;
    EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 1000.0f) << away;
    EXPECT_TRUE(Doubled()) << away;
  }
}

TEST_F(StackableServiceTest, ClockMovedFarForwardsEndsTheBoosterAtZero) {
  // Infinity is accepted here, unlike in an addition, because ending the booster is a sound result
  // for an endless absence.
  for (float away : {10.0f * 365 * 24 * kHour, 1.0e30f, kInfinity}) {
    Store(kSlotZeroKey, 1000.0f);
    StackableService& stackable = StartService();
    stackable.DecreaseOfflineRemainingTime(away, WorldType::First);
    EXPECT_FLOAT_EQ(Left(), 0.0f) << away;
    EXPECT_FLOAT_EQ(Stored(kSlotZeroKey), 0.0f) << away;
    EXPECT_FALSE(Doubled()) << away;
  }
}

TEST_F(StackableServiceTest, WithoutAPersistencyServiceNothingIsStoredOrCharged) {
  // Built directly, since StartService would register the store. Added time still works in memory,
  // but the offline reduction has no stored time to start from and leaves the 7500 alone.
  // Registering a null provider must do no harm either.
  service = std::make_unique<StackableService>(engine);
  service->AddStackableTime(kVideo, WorldType::First);
  service->DecreaseOfflineRemainingTime(1000.0f, WorldType::First);
  service->RegisterProvider(nullptr);
  EXPECT_FLOAT_EQ(Left(), 7500.0f);
  EXPECT_FALSE(database->HasKey(kSlotZeroKey));
}

TEST_F(StackableServiceTest, RegistersUnderItsClassAsAProviderAndIsHandedThePersistencyService) {
  Store(kSlotZeroKey, 42.0f);
  ServiceLocator registry;
  auto stackable = std::make_shared<StackableService>(engine);
  registry.LoadServices({{ServiceKeyOf<StackableService>(), stackable}});
  // The registry returns the same object that was put in, so the 42 stored seconds loaded by this
  // call are visible through the local pointer.
  registry.GetService<StackableService>()->RegisterProvider(database);
  EXPECT_EQ(registry.GetServiceStatus(ServiceKeyOf<StackableService>()), EnumServiceStatus::STARTED);
  EXPECT_NE(std::dynamic_pointer_cast<IProvider>(registry.GetService(ServiceKeyOf<StackableService>())), nullptr);
  EXPECT_FLOAT_EQ(stackable->RemainingTime()[0], 42.0f);
}

}  // namespace
