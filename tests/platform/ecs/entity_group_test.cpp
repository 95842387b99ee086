/*
 * Exercises groups that keep a live list of the pool's entities matching a set of slots. Tests
 * change entities through the pool and the entity itself, then ask the group, which is never
 * refreshed by hand. The pool owns both entities and groups, so the tests hold plain pointers and
 * references to them.
 */
#include "platform/ecs/entity_group.h"

#include <gtest/gtest.h>

#include "platform/ecs/entity_pool.h"
#include "platform/ecs/entity_store_error.h"
#include "test_components.h"

namespace platform {
namespace {

using namespace ecs_test;
using Entities = std::vector<Entity*>;

class EntityGroupTest : public ::testing::Test {
 protected:
  EntityPool pool{"Game", SlotNames()};
  // Taken while the pool is still empty, so whatever it lists later has joined through a change to
  // an entity.
  EntityGroup& positioned = pool.GetGroup(EntityMatcher::AllOf({kPosition}));
};

TEST_F(EntityGroupTest, FollowsAddRemoveAndDestroy) {
  Entity* a = pool.CreateEntity();
  Entity* b = pool.CreateEntity();
  EXPECT_EQ(positioned.Count(), 0u);

  a->Add<PositionComponent>(kPosition);
  b->Add<PositionComponent>(kPosition);
  EXPECT_EQ(positioned.GetEntities(), (Entities{a, b}));

  a->Remove(kPosition);
  EXPECT_FALSE(positioned.Contains(a));
  EXPECT_TRUE(positioned.Contains(b));

  pool.DestroyEntity(b);
  EXPECT_EQ(positioned.Count(), 0u);
}

TEST_F(EntityGroupTest, ReplaceOnAnEmptySlotJoinsAndOnAFilledSlotStays) {
  Entity* entity = pool.CreateEntity();
  entity->Replace<PositionComponent>(kPosition);
  EXPECT_TRUE(positioned.Contains(entity));

  entity->Replace<PositionComponent>(kPosition);
  EXPECT_EQ(positioned.GetEntities(), (Entities{entity}));
}

TEST_F(EntityGroupTest, GroupMadeLaterHoldsTheMatchingEntitiesAlreadyThere) {
  Entity* tagged = pool.CreateEntity();
  tagged->Add<TagComponent>(kTag);
  pool.CreateEntity();

  EntityGroup& group = pool.GetGroup(EntityMatcher::AllOf({kTag}));

  EXPECT_EQ(group.GetEntities(), (Entities{tagged}));
}

TEST_F(EntityGroupTest, SameMatcherGivesTheSameGroup) {
  EXPECT_EQ(&pool.GetGroup(EntityMatcher::AllOf({kPosition})), &positioned);
  // Order and repeats do not count: both lists come down to the slots kHealth and kTag, so one
  // group serves both.
  EXPECT_EQ(&pool.GetGroup(EntityMatcher::AllOf({kTag, kHealth})),
            &pool.GetGroup(EntityMatcher::AllOf({kHealth, kTag, kHealth})));
}

TEST_F(EntityGroupTest, AllOfNeedsEverySlot) {
  EntityGroup& both = pool.GetGroup(EntityMatcher::AllOf({kPosition, kHealth}));
  Entity* entity = pool.CreateEntity();

  entity->Add<PositionComponent>(kPosition);
  EXPECT_FALSE(both.Contains(entity));
  entity->Add<HealthComponent>(kHealth);
  EXPECT_TRUE(both.Contains(entity));
  entity->Remove(kPosition);
  EXPECT_FALSE(both.Contains(entity));
}

TEST_F(EntityGroupTest, ListsInCreationOrderWhateverTheOrderOfJoining) {
  Entity* older = pool.CreateEntity();
  Entity* newer = pool.CreateEntity();
  newer->Add<PositionComponent>(kPosition);
  older->Add<PositionComponent>(kPosition);

  // The newer entity joined first, yet the list follows creation, so its order does not depend on
  // when components were added.
  EXPECT_EQ(positioned.GetEntities(), (Entities{older, newer}));
}

TEST_F(EntityGroupTest, ReusedEntityDoesNotCarryItsOldMembership) {
  Entity* entity = pool.CreateEntity();
  entity->Add<PositionComponent>(kPosition);
  pool.DestroyEntity(entity);

  Entity* reused = pool.CreateEntity();
  // The check after this means something only if the pool really handed back the same object,
  // hence the hard assertion.
  ASSERT_EQ(reused, entity);
  EXPECT_FALSE(positioned.Contains(reused));
}

TEST_F(EntityGroupTest, DestroyingMembersWhileWalkingASnapshotIsSafe) {
  std::vector<Entity*> made;
  for (int i = 0; i < 5; ++i) {
    made.push_back(pool.CreateEntity());
    made.back()->Add<PositionComponent>(kPosition).x = i;
  }

  int visited = 0;
  // Members leave the group during this loop, so the list being walked must not shrink with it.
  // Asking a destroyed entity whether it is alive works because the pool keeps the object for
  // reuse.
  for (Entity* entity : positioned.GetEntities()) {
    // Also destroys the next member ahead of the walk; the loop must skip it by asking.
    if (!entity->IsAlive()) continue;
    ++visited;
    int x = entity->Get<PositionComponent>(kPosition).x;
    pool.DestroyEntity(entity);
    if (x == 1) pool.DestroyEntity(made[2]);
  }

  // The walk visits x = 0 and x = 1, the latter also destroying made[2]; that one is skipped, then
  // 3 and 4 follow, giving four visits.
  EXPECT_EQ(visited, 4);
  EXPECT_EQ(positioned.Count(), 0u);
  EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(EntityGroupTest, MatcherWithoutSlotsOrOutsideThePoolIsRefused) {
  EXPECT_THROW(pool.GetGroup(EntityMatcher::AllOf({})), EntityStoreError);
  // The pool has slots 0 to 2, so one number outside that range spoils the whole matcher even
  // beside a valid one.
  EXPECT_THROW(pool.GetGroup(EntityMatcher::AllOf({kTag, 7})), EntityStoreError);
}

TEST(EntityMatcher, DescribesItselfWithTheSlotNames) {
  std::vector<std::string> names = SlotNames();
  // Slots are described in number order, not as given: kPosition is 0 and kTag is 2. A slot
  // without a name, such as 9 below, is written as its number.
  EXPECT_EQ(EntityMatcher::AllOf({kTag, kPosition}).Describe(names), "AllOf(Position, Tag)");
  EXPECT_EQ(EntityMatcher::AllOf({9}).Describe(names), "AllOf(9)");
}

}  // namespace
}  // namespace platform
