/*
 * Covers the pool's two kinds of reuse: whole entities after they are destroyed, and component
 * objects after they are removed or replaced. Both come back as the same objects, so the tests
 * compare addresses and read the pool's counts of what is waiting. An entity returns without
 * components and with a new creation index, whereas a component returns with its old field values.
 */
#include "platform/ecs/entity_pool.h"

#include <gtest/gtest.h>

#include "platform/ecs/entity_store_error.h"
#include "test_components.h"

namespace platform {
namespace {

using namespace ecs_test;

// Shaped like a game's own entity class: typed accessors over the numbered slots.
class UnitEntity : public Entity {
 public:
  // Returns the entity so that calls can be chained, as the factory test does.
  UnitEntity& AddHealth(int newPoints) {
    Add<HealthComponent>(kHealth).points = newPoints;
    return *this;
  }
  HealthComponent& health() { return Get<HealthComponent>(kHealth); }
};

TEST(EntityPool, NamesItsSlotsInOrder) {
  EntityPool pool("Game", SlotNames());
  EXPECT_EQ(pool.Name(), "Game");
  EXPECT_EQ(pool.SlotCount(), 3);
  EXPECT_EQ(pool.SlotName(kHealth), "Health");
  // With three slots the valid numbers are 0 to 2, so 3 is the first one past the end.
  EXPECT_THROW(pool.SlotName(3), EntityStoreError);
}

TEST(EntityPool, CreatedEntitiesAreHeldAndListedInCreationOrder) {
  EntityPool pool("Game", SlotNames());
  Entity* a = pool.CreateEntity();
  Entity* b = pool.CreateEntity();
  Entity* c = pool.CreateEntity();

  EXPECT_NE(a, b);
  EXPECT_TRUE(pool.HasEntity(b));
  EXPECT_EQ(pool.Count(), 3u);
  EXPECT_EQ(pool.GetEntities(), (std::vector<Entity*>{a, b, c}));
  EXPECT_LT(a->CreationIndex(), b->CreationIndex());
}

TEST(EntityPool, DestroyRecyclesEveryComponentAndKeepsTheObjectForReuse) {
  EntityPool pool("Game", SlotNames());
  Entity* first = pool.CreateEntity();
  first->Add<PositionComponent>(kPosition);
  first->Add<HealthComponent>(kHealth);
  std::uint64_t firstIndex = first->CreationIndex();

  pool.DestroyEntity(first);

  EXPECT_FALSE(pool.HasEntity(first));
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_EQ(pool.ReusableEntityCount(), 1u);
  EXPECT_EQ(pool.RecycledComponentCount(kPosition), 1u);
  EXPECT_EQ(pool.RecycledComponentCount(kHealth), 1u);

  Entity* next = pool.CreateEntity();
  EXPECT_EQ(next, first);
  EXPECT_TRUE(pool.HasEntity(next));
  // The index is what separates the two lives of one object, so it must not be reused along with
  // it.
  EXPECT_NE(next->CreationIndex(), firstIndex);
  EXPECT_EQ(next->ComponentCount(), 0u);
  EXPECT_EQ(pool.ReusableEntityCount(), 0u);
}

// The stacks are per pool and slot, so the stale value may surface on any entity of the pool.
TEST(EntityPool, RecycledComponentKeepsFieldsTheAddDoesNotSet) {
  EntityPool pool("Game", SlotNames());
  Entity* cooled = pool.CreateEntity();
  auto& health = cooled->Add<HealthComponent>(kHealth);
  health.points = 5;
  health.coolDown = 1234;
  cooled->Remove(kHealth);

  Entity* other = pool.CreateEntity();
  auto& reused = other->Add<HealthComponent>(kHealth);

  // Removing the component put it on the pool's stack for this slot, and the next add took it from
  // there, although on another entity. Code that adds a component must therefore set each field it
  // relies on, or it may read 1234 where a fresh object has 0.
  EXPECT_EQ(&reused, &health);
  EXPECT_EQ(reused.coolDown, 1234);
  EXPECT_EQ(reused.points, 5);
  EXPECT_EQ(pool.RecycledComponentCount(kHealth), 0u);
}

TEST(EntityPool, FreshComponentStartsFromItsDefaults) {
  EntityPool pool("Game", SlotNames());
  EXPECT_EQ(pool.CreateEntity()->Add<HealthComponent>(kHealth).coolDown, 0);
}

TEST(EntityPool, ReplaceRecyclesTheOldObjectForTheNextAdd) {
  EntityPool pool("Game", SlotNames());
  Entity* entity = pool.CreateEntity();
  auto& old = entity->Add<TagComponent>(kTag);
  old.label = "old";
  // The new label goes to a different object, so the old one is recycled with "old" still in it.
  entity->Replace<TagComponent>(kTag).label = "new";

  auto& reused = pool.CreateEntity()->Add<TagComponent>(kTag);

  EXPECT_EQ(&reused, &old);
  EXPECT_EQ(reused.label, "old");
  EXPECT_EQ(entity->Get<TagComponent>(kTag).label, "new");
}

TEST(EntityPool, DestroyingWhatThePoolDoesNotHoldIsAnError) {
  EntityPool pool("Game", SlotNames());
  EntityPool otherPool("Other", SlotNames());
  Entity* entity = pool.CreateEntity();
  pool.DestroyEntity(entity);

  EXPECT_THROW(pool.DestroyEntity(entity), EntityStoreError);
  EXPECT_THROW(pool.DestroyEntity(nullptr), EntityStoreError);
  // An entity that is alive but belongs to another pool is refused as well; being alive is not
  // enough.
  EXPECT_THROW(pool.DestroyEntity(otherPool.CreateEntity()), EntityStoreError);
  // The refused calls left the stack alone. Had the second destroy pushed the entity again, two
  // later creations could have shared one object.
  EXPECT_EQ(pool.ReusableEntityCount(), 1u);
}

TEST(EntityPool, DestroyAllEmptiesThePool) {
  EntityPool pool("Game", SlotNames());
  for (int i = 0; i < 4; ++i) pool.CreateEntity()->Add<PositionComponent>(kPosition);

  pool.DestroyAllEntities();

  EXPECT_EQ(pool.Count(), 0u);
  // Four entities were destroyed, each with one component, so both stacks hold four.
  EXPECT_EQ(pool.ReusableEntityCount(), 4u);
  EXPECT_EQ(pool.RecycledComponentCount(kPosition), 4u);
}

TEST(EntityPool, FactoryMakesTheCallersEntityClassAlsoOnReuse) {
  EntityPool pool("Game", SlotNames(), [] { return std::make_unique<UnitEntity>(); });
  // The dynamic cast proves the real type, which a static cast would merely assume.
  auto* unit = dynamic_cast<UnitEntity*>(pool.CreateEntity());
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->AddHealth(7).health().points, 7);

  pool.DestroyEntity(unit);
  EXPECT_NE(dynamic_cast<UnitEntity*>(pool.CreateEntity()), nullptr);
}

TEST(EntityPool, FactoryReturningNothingIsAnError) {
  // The return type is spelled out so that the empty pointer is of the type the factory has to
  // return.
  EntityPool pool("Game", SlotNames(), [] { return std::unique_ptr<Entity>(); });
  EXPECT_THROW(pool.CreateEntity(), EntityStoreError);
}

}  // namespace
}  // namespace platform
