/*
 * Checks how GameEntity's named accessors, the numbered component slots and the pool that hands
 * out entities fit together. Each test owns its GamePool, so whatever gets recycled comes from
 * that test's own removals. The first tests cover slots, fields and errors, the next two what
 * recycling does to field values and handles, and the last how matchers select entities.
 */
#include "game/entities/game_entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>

#include "game/entities/game_matcher.h"
#include "game/entities/game_pool.h"
#include "platform/ecs/entity_store_error.h"

namespace {

// The id is the slot index and also the index into componentNames and componentTypes. The add
// function must fill one slot only, as the loop expects a component count of 1.
struct SlotCase {
  int id;
  const char* name;
  std::function<void(GameEntity&)> add;
  std::function<bool(const GameEntity&)> has;
};

TEST(GameEntity, EachAccessorFillsTheSlotNamedAfterItsComponent) {
  const SlotCase cases[] = {
      {0, "Animator", [](GameEntity& e) { e.AddAnimator({}); }, [](const GameEntity& e) { return e.hasAnimator(); }},
      {1, "Building", [](GameEntity& e) { e.AddBuilding(BuildingType::Park, "park_0", 0, "P"); },
       [](const GameEntity& e) { return e.hasBuilding(); }},
      {2, "Crate", [](GameEntity& e) { e.AddCrate("c", "P", {}, false); },
       [](const GameEntity& e) { return e.hasCrate(); }},
      {3, "Experience", [](GameEntity& e) { e.AddExperience(3); }, [](const GameEntity& e) { return e.hasExperience(); }},
      {4, "FrozenHouse", [](GameEntity& e) { e.AddFrozenHouse(0, 0); },
       [](const GameEntity& e) { return e.hasFrozenHouse(); }},
      {5, "Grid", [](GameEntity& e) { e.AddGrid({1, 1}, {2, 3}); }, [](const GameEntity& e) { return e.hasGrid(); }},
      {6, "MysteryBox", [](GameEntity& e) { e.AddMysteryBox("P", "m"); },
       [](const GameEntity& e) { return e.hasMysteryBox(); }},
      {7, "PartyHouse", [](GameEntity& e) { e.AddPartyHouse(false); },
       [](const GameEntity& e) { return e.hasPartyHouse(); }},
      {8, "Shake", [](GameEntity& e) { e.AddShake(5, 105); }, [](const GameEntity& e) { return e.hasShake(); }},
      {9, "SoftCurrencyGenerator", [](GameEntity& e) { e.AddSoftCurrencyGenerator(2, 5, 10); },
       [](const GameEntity& e) { return e.hasSoftCurrencyGenerator(); }},
      {10, "View", [](GameEntity& e) { e.AddView({}, -1); }, [](const GameEntity& e) { return e.hasView(); }},
      {11, "World", [](GameEntity& e) { e.AddWorld(WorldType::Second); },
       [](const GameEntity& e) { return e.hasWorld(); }},
  };
  GamePool pool;
  // Checked with ASSERT so that a slot count that disagrees with the id table ends the test before
  // any slot is indexed.
  ASSERT_EQ(pool.Pool().SlotCount(), GameComponentIds::TotalComponents);
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameEntity& e = pool.CreateEntity();
    c.add(e);
    // A count of one together with Has(id) shows that the component landed in its own slot and in
    // no other.
    EXPECT_EQ(e.ComponentCount(), 1u);
    EXPECT_TRUE(e.Has(c.id));
    EXPECT_TRUE(c.has(e));
    EXPECT_EQ(pool.Pool().SlotName(c.id), c.name);
    EXPECT_EQ(GameComponentIds::componentNames[static_cast<std::size_t>(c.id)], c.name);
    // Fetched through the base class so that typeid below reports the object's real type, not the
    // type the test asked for. The null check has to come first, because typeid on a dereferenced
    // null pointer throws.
    const platform::EntityComponent* stored = e.TryGet<platform::EntityComponent>(c.id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::type_index(typeid(*stored)), GameComponentIds::componentTypes()[static_cast<std::size_t>(c.id)]);
    // The pool may hand this object out again for the next row, where the count of 1 also shows
    // that destruction emptied it.
    pool.DestroyEntity(e);
  }
}

TEST(GameEntity, AddSetsFieldsInArgumentOrderAndChains) {
  GamePool pool;
  GameEntity& e = pool.CreateEntity();
  // The numeric arguments differ within each call, so two swapped fields would show up.
  e.AddBuilding(BuildingType::Commercial, "commercial_3", 3, "Prefabs/c3")
      .AddSoftCurrencyGenerator(12.5, 4.0f, 104.0)
      .AddShake(5.0f, 105.0);
  EXPECT_EQ(e.building().buildingType, BuildingType::Commercial);
  EXPECT_EQ(e.building().id, "commercial_3");
  EXPECT_EQ(e.building().level, 3);
  EXPECT_EQ(e.building().prefabPath, "Prefabs/c3");
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().softCurrencyGen, 12.5);
  EXPECT_FLOAT_EQ(e.softCurrencyGenerator().softCurrencyGenPeriod, 4.0f);
  EXPECT_DOUBLE_EQ(e.softCurrencyGenerator().nextSoftCurrGenTime, 104.0);
  EXPECT_FLOAT_EQ(e.shake().shakeWaitTime, 5.0f);
  EXPECT_DOUBLE_EQ(e.shake().nextShakeTime, 105.0);
}

TEST(GameEntity, MissingAndDuplicateComponentsAreStoreErrors) {
  GamePool pool;
  GameEntity& e = pool.CreateEntity();
  EXPECT_THROW(e.building(), platform::MissingComponentError);
  EXPECT_THROW(e.RemoveGrid(), platform::MissingComponentError);
  e.AddGrid({1, 1}, {0, 0});
  // Add refuses an occupied slot, while Replace overwrites it: the position goes from (0, 0) to
  // (4, 5).
  EXPECT_THROW(e.AddGrid({1, 1}, {1, 1}), platform::DuplicateComponentError);
  e.ReplaceGrid({1, 1}, {4, 5});
  EXPECT_EQ(e.grid().gridPosition, (DovraIntVector2{4, 5}));
}

TEST(GameEntity, RecycledFrozenHouseKeepsItsCoolDownTimeWhileANewOneStartsAtZero) {
  GamePool pool;
  GameEntity& fresh = pool.CreateEntity();
  fresh.AddFrozenHouse(10, 20);
  EXPECT_EQ(fresh.frozenHouse().CoolDownTime, 0);
  fresh.frozenHouse().CoolDownTime = 777;
  // Removal returns the component object to the pool, and the add on the next entity picks it up
  // again.
  fresh.RemoveFrozenHouse();

  GameEntity& other = pool.CreateEntity();
  other.AddFrozenHouse(30, 40);
  // AddFrozenHouse sets the begin and end times but leaves CoolDownTime alone, so 777 carries over
  // to an unrelated entity. Code that depends on the cool-down has to set it after adding the
  // component.
  EXPECT_EQ(other.frozenHouse().CoolDownTime, 777);
  EXPECT_EQ(other.frozenHouse().BeginTime, 30);
  EXPECT_EQ(other.frozenHouse().EndTime, 40);
}

TEST(GameEntity, HandleReadsAsGoneOnceTheEntityObjectIsReused) {
  GamePool pool;
  GameEntity& first = pool.CreateEntity();
  first.AddGrid({1, 1}, {0, 0});
  GameEntityHandle handle(&first);
  pool.DestroyEntity(first);
  GameEntity& reused = pool.CreateEntity();
  ASSERT_EQ(&reused, &first);  // the pool hands the same object out again
  // The address is the same as before, so a plain pointer comparison would pass; the handle still
  // tells the earlier life of the object from the present one.
  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(GameEntityHandle(&reused).Get(), &reused);
}

TEST(GameMatcher, GridMatcherFindsOnlyEntitiesWithAGrid) {
  GamePool pool;
  GameEntity& placed = pool.CreateEntity();
  placed.AddGrid({1, 1}, {0, 0});
  // Has a building but no grid, so the matcher must leave it out.
  pool.CreateEntity().AddBuilding(BuildingType::Park, "park_0", 0, "P");
  EXPECT_EQ(pool.GetEntities(GameMatcher::Grid()), std::vector<GameEntity*>{&placed});
  // Compares addresses: repeated calls return one shared matcher, not equal copies.
  EXPECT_EQ(&GameMatcher::Grid(), &GameMatcher::Grid());
  EXPECT_EQ(GameMatcher::Label(GameMatcher::Grid()), "AllOf(Grid)");
  EXPECT_EQ(GameMatcher::Label(GameMatcher::SoftCurrencyGenerator()), "AllOf(SoftCurrencyGenerator)");
}

}  // namespace
