/*
 * Checks what buildings pay in each world, when the next payment falls due, how payouts are
 * gathered into one save, and the gold rate shown on the HUD. Tests store a booster before
 * StartEconomy if they need one, place buildings, then let Frame advance the time and run the
 * economy.
 */
#include "game/economy/soft_currency_generation_controller.h"

#include <gtest/gtest.h>

#include "game/economy/economy_fixture.h"
#include "framework/persistence/i_persistency_service.h"
#include "game/economy/i_party_refresher.h"

namespace {

using economy_testing::EconomyFixture;

// residential_0 pays table[0] = 2 gold every 5 s; it is first due 5 s after it was built.
class SoftCurrencyGeneration : public EconomyFixture {};

TEST_F(SoftCurrencyGeneration, BuildingPaysItsTableValueEachPeriod) {
  StartEconomy();
  PlaceBuilding("residential_0", 0, 0);
  const double start = Gold();
  Frame(4.9);
  EXPECT_EQ(Gold(), start);
  Frame(0.1);
  EXPECT_EQ(Gold(), start + 2.0);
  Frame(4.9);
  EXPECT_EQ(Gold(), start + 2.0);
  Frame(0.1);
  EXPECT_EQ(Gold(), start + 4.0);
}

TEST_F(SoftCurrencyGeneration, DoubleProductionDoublesOnlyTheFirstWorld) {
  StoreBooster(100.0f);
  StartEconomy();
  PlaceBuilding("residential_0", 0, 0);
  PlaceBuilding("sunset_residential_0", 0, 0, WorldType::Second);
  // In one frame of 6 s the first world pays 2 doubled to 4.
  Second().SetIsActive(true);
  Frame(6.0);
  EXPECT_EQ(Gold(WorldType::First), 4.0);
  EXPECT_EQ(Gold(WorldType::Second), 3.0);  // table value 3, never doubled
}

TEST_F(SoftCurrencyGeneration, ALateBuildingPaysOnceAndIsNextDueAPeriodLater) {
  StartEconomy();
  GameEntity& house = PlaceBuilding("residential_0", 0, 0);
  // The new due time counts from the present frame, not from the missed one: at 16 s the next
  // payment is due at 21 s, and the periods in between are lost.
  Frame(16.0);  // three periods in one frame
  EXPECT_EQ(Gold(), 2.0);
  EXPECT_DOUBLE_EQ(house.softCurrencyGenerator().nextSoftCurrGenTime, Now() + 5.0);
}

TEST_F(SoftCurrencyGeneration, CratesAndMysteryBoxesNeverPay) {
  StartEconomy();
  for (const char* crate : {"crate_normal_residential", "mystery_box_spawn"}) {
    GameEntity& e = builder->CreateEntity(Crate(crate), Building("residential_0"), false);
    // Gives the crate a generator of its own, so that the zero below comes from its being a crate
    // and not from a missing component.
    e.ReplaceSoftCurrencyGenerator(2.0, 1.0f, 0.0);
    worldManager->AddEntity(e, false);
  }
  Frame(10.0);
  EXPECT_EQ(Gold(), 0.0);
}

TEST_F(SoftCurrencyGeneration, TwoPayoutsAFifthOfASecondApartAreSavedOnce) {
  OpenSaveGate();
  StartEconomy();
  GameEntity& a = PlaceBuilding("residential_0", 0, 0);
  GameEntity& b = PlaceBuilding("residential_0", 1, 0);
  a.softCurrencyGenerator().nextSoftCurrGenTime = Now() + 1.0;
  b.softCurrencyGenerator().nextSoftCurrGenTime = Now() + 1.2;
  // Counts writes under the player key, so a save that changes no gold would show up too.
  int writes = 0;
  AddListener(*service, PlayerKey, [&](const std::string&, const PersistencyValue&) { ++writes; });

  Frame(1.0);
  Frame(0.2);
  EXPECT_EQ(Gold(), 4.0);
  EXPECT_EQ(writes, 0);
  // The first payout at 1.0 s sets the save for 1.5 s and the second at 1.2 s joins it. Running on
  // to 2.0 s shows that no save of its own follows at 1.7 s.
  Frame(0.3);  // half a second after the first payout
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(StoredPlayerJson()["NewWorldData"][0]["Currency"], 4.0);
  Frame(0.5);
  EXPECT_EQ(writes, 1);
}

TEST_F(SoftCurrencyGeneration, GoldRateIsPublishedPerSecondAndDoubledByTheBooster) {
  StoreBooster(100.0f);
  StartEconomy();
  PlaceBuilding("residential_0", 0, 0);  // 2 gold / 5 s = 24 per minute
  PlaceBuilding("sunset_residential_0", 0, 0, WorldType::Second);  // 3 / 6 s = 30 per minute
  std::vector<double> changes;
  Rate().CurrencyPerMinuteChangeHandler.Add([&](double rate) { changes.push_back(rate); });
  Frame(0.1);
  // 24 per minute doubled is 48, or 0.8 per second; the second world keeps its 30, or 0.5.
  EXPECT_NEAR(hud.GetCurrentGoldPerSecond(WorldType::First), 0.8, 1e-9);
  EXPECT_NEAR(hud.GetCurrentGoldPerSecond(WorldType::Second), 0.5, 1e-9);
  ASSERT_EQ(changes.size(), 1u);
  Frame(0.1);
  EXPECT_EQ(changes.size(), 1u);  // unchanged rates raise nothing
}

}  // namespace

namespace {

class CountingPartyRefresher : public IPartyRefresher {
 public:
  void RefreshParties() override { ++refreshes; }
  int refreshes = 0;
};

// No building is placed, so the refresh cannot hang on a payout: two frames give two refreshes.
TEST_F(SoftCurrencyGeneration, OnlyTheSecondWorldRefreshesItsPartiesAndDoesSoEveryFrame) {
  StartEconomy();
  CountingPartyRefresher first, second;
  Pay(WorldType::First).SetPartyRefresher(first);
  Pay(WorldType::Second).SetPartyRefresher(second);
  Second().SetIsActive(true);
  Frame(3.0);
  Frame(3.0);
  EXPECT_EQ(first.refreshes, 0);
  EXPECT_EQ(second.refreshes, 2);
}

}  // namespace
