/*
 * Takes entities through the builder's routes: from a building record, from a crate that holds a
 * building, from a saved entry, and back into a saved entry. Entities keep production and shake
 * times as moments on the game clock, while saved entries keep the seconds remaining, so the tests
 * step the clock by known amounts and check the sums. The view's template follows from the
 * components an entity has at that moment, which makes the order of removing and adding them
 * matter.
 */
#include "game/entities/entity_builder.h"

#include <gtest/gtest.h>

#include "game_content_fixture.h"
#include "platform/scene/animator.h"
#include "platform/scene/scene_object.h"

namespace {

using game_content_testing::GameContentFixture;

class EntityBuilderTest : public GameContentFixture {
 protected:
  // With a clock at zero, a moment and a duration would look the same. From 100, a wait of 5 s
  // must show up as 105.
  EntityBuilderTest() { Step(100.0); }  // the game clock stands at 100 s

  // Gives an empty string when the view has no live object, so a missing view fails the comparison
  // and does not crash.
  static std::string TemplateOf(const GameEntity& e) {
    const platform::SceneObject* object = e.view().view.Get();
    return object != nullptr ? object->SourceTemplate() : "";
  }
};

TEST_F(EntityBuilderTest, ABuildingCarriesEveryBuildingComponentFromItsRecord) {
  GameEntity& e = builder->CreateEntity(Building("residential_0"));
  EXPECT_EQ(e.building().id, "residential_0");
  EXPECT_EQ(e.building().buildingType, BuildingType::Residential);
  EXPECT_EQ(e.experience().expGain, 3);
  EXPECT_FALSE(e.partyHouse().HavingFun);
  EXPECT_EQ(e.frozenHouse().BeginTime, 0);
  EXPECT_EQ(e.frozenHouse().EndTime, 0);
  EXPECT_EQ(e.grid().dimensions, (DovraIntVector2{1, 1}));
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().softCurrencyGen, 2.0);
  // The record's interval is 5 s, so the first production is due at 100 + 5.
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().nextSoftCurrGenTime, 105.0);
  EXPECT_EQ(e.world().WorldType, WorldType::First);
  // A new entity has no id yet; -1 marks that until one is assigned.
  EXPECT_EQ(e.view().entityId, -1);
  EXPECT_EQ(TemplateOf(e), "Prefabs/house");
  // Fatal, because the next line reads the component.
  ASSERT_TRUE(e.hasAnimator());
  EXPECT_EQ(e.animator().animator.Get(), e.view().view->GetComponent<platform::Animator>());
  EXPECT_FALSE(e.hasCrate());
  EXPECT_FALSE(e.hasShake());
}

// Whether there is an animator depends on the instantiated template, not on the building record.
TEST_F(EntityBuilderTest, ABuildingWhoseTemplateHasNoAnimationControllerGetsNoAnimator) {
  GameEntity& e = builder->CreateEntity(Building("residential_1"));
  EXPECT_EQ(TemplateOf(e), "Prefabs/plain");
  EXPECT_FALSE(e.hasAnimator());
}

TEST_F(EntityBuilderTest, CratesShakeOneWaitAfterCreationAndMysteryBoxesAreMarked) {
  GameEntity& crate = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), true);
  EXPECT_EQ(crate.crate().crateId, "crate_normal_residential");
  // The crate carries the record of the building inside, while the entity has no building
  // component until the crate is opened.
  EXPECT_EQ(crate.crate().buildingData.id, "residential_0");
  EXPECT_TRUE(crate.crate().wasPurchased);
  EXPECT_FLOAT_EQ(crate.shake().shakeWaitTime, 5.0f);
  // The moment is the clock plus the wait: 100 + 5.
  EXPECT_DOUBLE_EQ(crate.shake().nextShakeTime, 105.0);
  EXPECT_FALSE(crate.hasMysteryBox());
  EXPECT_FALSE(crate.hasBuilding());
  EXPECT_TRUE(crate.hasAnimator());
  EXPECT_EQ(TemplateOf(crate), "Prefabs/crate");

  // A mystery box is made by the same call as a crate. The crate id alone makes the difference.
  GameEntity& box = builder->CreateEntity(Crate("mystery_box_spawn"), Building("residential_0"), false);
  ASSERT_TRUE(box.hasMysteryBox());
  EXPECT_EQ(box.mysteryBox().crateId, "mystery_box_spawn");
  EXPECT_EQ(TemplateOf(box), "Prefabs/mystery");
}

TEST_F(EntityBuilderTest, TheViewTemplateIsChosenMysteryBoxThenCrateThenBuilding) {
  GameEntity& e = builder->CreateEntity(Building("residential_1"));
  // Components are only added at first, so the entity is building, crate and mystery box at once
  // and the template shows which of them wins.
  e.AddCrate("crate_normal_residential", "Prefabs/crate", Building("residential_1"), false);
  builder->LoadBuildingPrefabForEntity(Building("residential_1"), e);
  EXPECT_EQ(TemplateOf(e), "Prefabs/crate");
  e.AddMysteryBox("Prefabs/mystery", "mystery_box_spawn");
  builder->LoadBuildingPrefabForEntity(Building("residential_1"), e);
  EXPECT_EQ(TemplateOf(e), "Prefabs/mystery");
  // With both gone, only the building is left to choose the template.
  e.RemoveMysteryBox().RemoveCrate();
  builder->LoadBuildingPrefabForEntity(Building("residential_1"), e);
  EXPECT_EQ(TemplateOf(e), "Prefabs/plain");
}

TEST_F(EntityBuilderTest, AnOpenedCrateBecomesTheBuildingOnItsCellInItsWorldWithItsId) {
  GameEntity& e = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
  // Values unlike those of a new entity, so that a reset of cell, world or id would be noticed.
  e.ReplaceGrid({1, 1}, {4, 6}).ReplaceWorld(WorldType::Second);
  e.view().entityId = 17;
  // Kept to see that the old view object is destroyed when the building's view replaces it.
  const platform::ObjectRef crateObject = e.view().view;
  // The clock now stands at 110. Production is counted from the opening, so it is due at 115, not
  // at 105.
  Step(10.0);

  // The crate has to go first: a crate outranks a building in the choice of template, and the
  // entity would keep looking like one.
  e.RemoveCrate().RemoveShake();
  builder->AddBuildingProperties(Building("residential_0"), e, false);
  EXPECT_EQ(e.grid().gridPosition, (DovraIntVector2{4, 6}));
  EXPECT_EQ(e.world().WorldType, WorldType::Second);
  EXPECT_EQ(e.view().entityId, 17);
  EXPECT_FALSE(crateObject.IsAlive());
  EXPECT_EQ(TemplateOf(e), "Prefabs/house");
  EXPECT_TRUE(e.hasAnimator());
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().nextSoftCurrGenTime, 115.0);
}

TEST_F(EntityBuilderTest, RebuildingResetsProductionPartyAndFreezeButARecycledCoolDownStays) {
  GameEntity& e = builder->CreateEntity(Building("residential_0"));
  // Fills the entity with leftovers of a used building, to see which of them the rebuild clears.
  e.partyHouse().HavingFun = true;
  e.frozenHouse().CoolDownTime = 4242;
  e.frozenHouse().BeginTime = 1;
  e.frozenHouse().EndTime = 2;
  e.softCurrencyGenerator().nextSoftCurrGenTime = 1.0;
  // Moves the clock to 101. The second building's interval is 8 s, which gives 109 below.
  Step(1.0);

  builder->AddBuildingProperties(Building("residential_1"), e, false);
  EXPECT_EQ(e.building().id, "residential_1");
  EXPECT_EQ(e.experience().expGain, 7);
  EXPECT_FALSE(e.partyHouse().HavingFun);
  EXPECT_EQ(e.frozenHouse().BeginTime, 0);
  EXPECT_EQ(e.frozenHouse().EndTime, 0);
  EXPECT_EQ(e.frozenHouse().CoolDownTime, 4242);  // not an argument of the add operation
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().nextSoftCurrGenTime, 109.0);
  EXPECT_FALSE(e.hasAnimator());  // the new template has none
}

TEST_F(EntityBuilderTest, SavedEntriesRestoreWithTheirRemainingProductionTime) {
  PlayerBuilding saved;
  // No building id is set, so type and level have to lead to the catalogue record: Residential at
  // level 0 is residential_0.
  saved.SetType(BuildingType::Residential);
  saved.SetLevel(0);
  saved.SetCurrGenSpawnTimeRemaining(3.0f);
  GameEntity* building = builder->CreateBuildingFromPlayerData(saved);
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->building().id, "residential_0");
  // The 3 s left when saved count from now, 100 + 3, in place of a full interval of 5 s.
  EXPECT_DOUBLE_EQ(building->softCurrencyGenerator().nextSoftCurrGenTime, 103.0);

  PlayerBuilding crate;
  crate.SetIsCrate(true);
  // An id the catalogue lacks does not lose the entry: a crate that suits the building type takes
  // its place, still holding the building of the saved level.
  crate.SetCrateId("a_crate_of_an_older_version");
  crate.SetType(BuildingType::Residential);
  crate.SetLevel(1);
  GameEntity* restored = builder->CreateBuildingFromPlayerData(crate);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->crate().crateId, "crate_normal_residential");
  EXPECT_EQ(restored->crate().buildingData.id, "residential_1");
}

TEST_F(EntityBuilderTest, AnEntryTheCatalogueNoLongerHasRestoresAsNothingWithALogLine) {
  // Opened before the calls, so that it catches the lines they write.
  platform::LogCapture log;
  PlayerBuilding gone;
  gone.SetType(BuildingType::Office);
  gone.SetLevel(4);
  gone.SetEntityId(12);
  EXPECT_EQ(builder->CreateBuildingFromPlayerData(gone), nullptr);
  PlayerBuilding goneCrate = gone;
  goneCrate.SetIsCrate(true);
  // The crate id is a known one, but the building inside is not, and that is enough to drop the
  // entry.
  goneCrate.SetCrateId("crate_normal_residential");
  EXPECT_EQ(builder->CreateBuildingFromPlayerData(goneCrate), nullptr);
  // Nothing half built may stay in the pool after a failed restore.
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_EQ(log.Count("it is not restored"), 2u);
  EXPECT_TRUE(log.Contains("entity id 12, Office level 4 in world First"));
}

TEST_F(EntityBuilderTest, TheSaveEntryOfAnEntityCarriesItsStateAndTheCataloguesLastLevelMark) {
  GameEntity& e = builder->CreateEntity(Building("residential_1"));
  e.ReplaceGrid({1, 1}, {3, 2});
  e.view().entityId = 9;
  e.partyHouse().HavingFun = true;
  // Three different numbers, so that freeze times written to the wrong field would show.
  e.frozenHouse().CoolDownTime = 11;
  e.frozenHouse().BeginTime = 22;
  e.frozenHouse().EndTime = 33;
  // Production was due at 108 and the clock now stands at 102, so 6 s remain.
  Step(2.0);
  const auto saved = builder->CreatePlayerBuilding(e);
  EXPECT_EQ(saved->BuildingId(), "residential_1");
  EXPECT_EQ(saved->Level(), 1);
  EXPECT_EQ(saved->EntityId(), 9);
  EXPECT_EQ(saved->GridPosition(), (DovraIntVector2{3, 2}));
  EXPECT_FLOAT_EQ(saved->CurrGenSpawnTimeRemaining(), 6.0f);
  // This is the last Residential level in the catalogue, and the mark is looked up there, as the
  // entity does not carry it.
  EXPECT_TRUE(saved->IsMaxLevel());
  EXPECT_FALSE(saved->IsCrate());
  EXPECT_TRUE(saved->HavingFun());
  EXPECT_EQ(saved->FreezeCooldown(), 11);
  EXPECT_EQ(saved->FreezeBegin(), 22);
  EXPECT_EQ(saved->FreezeEnd(), 33);

  GameEntity& box = builder->CreateEntity(Crate("mystery_box_spawn"), Building("residential_0"), false);
  const auto savedBox = builder->CreatePlayerBuilding(box);
  EXPECT_TRUE(savedBox->IsCrate());
  EXPECT_TRUE(savedBox->IsMysteryBox());
  EXPECT_EQ(savedBox->CrateId(), "mystery_box_spawn");
  // A crate saves no building id. The type, together with the level, is what finds the building
  // again on restoring.
  EXPECT_EQ(savedBox->BuildingId(), "");
  EXPECT_EQ(savedBox->Type(), BuildingType::Residential);
  EXPECT_EQ(savedBox->EntityId(), -1);
  EXPECT_FALSE(savedBox->IsMaxLevel());
}

}  // namespace
