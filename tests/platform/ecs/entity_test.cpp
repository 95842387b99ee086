/*
 * Checks one entity's slots: adding, reading, replacing and removing components, and the error
 * each misuse raises. The fixture makes a fresh pool and one live entity for each test, and most
 * tests change that entity and read it back. Error texts are checked too, because they have to
 * name the slot and the entity involved.
 */
#include "platform/ecs/entity.h"

#include <gtest/gtest.h>

#include "platform/ecs/entity_pool.h"
#include "platform/ecs/entity_store_error.h"
#include "test_components.h"

namespace platform {
namespace {

using namespace ecs_test;

class EntityTest : public ::testing::Test {
 protected:
  EntityPool pool{"Game", SlotNames()};
  Entity* entity = pool.CreateEntity();
};

// Runs the action and returns the text of the error it throws. Only Error and types derived from
// it are caught; another exception escapes and fails the test. If nothing is thrown, the failure
// is recorded and an empty string is returned, so the caller's text checks still run.
template <class Error, class F>
std::string MessageOf(F&& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  ADD_FAILURE() << "expected an error";
  return {};
}

TEST_F(EntityTest, AddedComponentIsReadBackWithItsFields) {
  auto& position = entity->Add<PositionComponent>(kPosition);
  position.x = 3;
  position.y = 4;

  EXPECT_TRUE(entity->Has(kPosition));
  EXPECT_FALSE(entity->Has(kHealth));
  EXPECT_EQ(&entity->Get<PositionComponent>(kPosition), &position);
  EXPECT_EQ(entity->Get<PositionComponent>(kPosition).y, 4);
  EXPECT_EQ(entity->ComponentCount(), 1u);
}

TEST_F(EntityTest, GettingAnEmptySlotNamesTheSlotAndTheEntity) {
  std::string message = MessageOf<MissingComponentError>([&] { entity->Get<HealthComponent>(kHealth); });
  EXPECT_NE(message.find("'Health'"), std::string::npos) << message;
  EXPECT_NE(message.find(entity->ToString()), std::string::npos) << message;
  // Reading a slot that may be empty has a form that does not throw: it gives null where Get
  // raises an error.
  EXPECT_EQ(entity->TryGet<HealthComponent>(kHealth), nullptr);
}

TEST_F(EntityTest, AddingToAFilledSlotIsADuplicateAndKeepsTheFirstComponent) {
  entity->Add<TagComponent>(kTag).label = "first";

  // A second Add must throw before it touches the slot, since the first label is still expected
  // afterwards. Replace is the call for overwriting.
  std::string message = MessageOf<DuplicateComponentError>([&] { entity->Add<TagComponent>(kTag); });
  EXPECT_NE(message.find("'Tag'"), std::string::npos) << message;
  EXPECT_NE(message.find("Game#"), std::string::npos) << message;
  EXPECT_EQ(entity->Get<TagComponent>(kTag).label, "first");
}

TEST_F(EntityTest, RemovingAnEmptySlotIsAMissingComponent) {
  EXPECT_THROW(entity->Remove(kPosition), MissingComponentError);
}

TEST_F(EntityTest, RemoveEmptiesTheSlotAndChains) {
  entity->Add<PositionComponent>(kPosition);
  entity->Add<TagComponent>(kTag);

  // The second Remove works on the result of the first, so Remove has to return the same entity
  // rather than a copy.
  Entity& returned = entity->Remove(kPosition).Remove(kTag);

  EXPECT_EQ(&returned, entity);
  EXPECT_FALSE(entity->Has(kPosition));
  EXPECT_FALSE(entity->Has(kTag));
  EXPECT_EQ(entity->ComponentCount(), 0u);
}

TEST_F(EntityTest, ReplaceAddsWhenEmptyAndSwapsInADifferentObjectWhenFilled) {
  auto& first = entity->Replace<HealthComponent>(kHealth);
  first.points = 10;
  EXPECT_EQ(entity->ComponentCount(), 1u);

  auto& second = entity->Replace<HealthComponent>(kHealth);

  // The old component may be recycled only after its successor has been taken; otherwise the swap
  // could hand back the very same object. The reference to it stays usable because recycling keeps
  // the object.
  EXPECT_NE(&second, &first);
  EXPECT_EQ(&entity->Get<HealthComponent>(kHealth), &second);
  EXPECT_EQ(entity->ComponentCount(), 1u);
  EXPECT_EQ(pool.RecycledComponentCount(kHealth), 1u);
}

TEST_F(EntityTest, ReadingASlotAsTheWrongTypeIsAnError) {
  entity->Add<PositionComponent>(kPosition);
  // The slot is filled, so this is not the missing component case: the stored object's type does
  // not fit the one asked for.
  EXPECT_THROW(entity->Get<HealthComponent>(kPosition), EntityStoreError);
}

TEST_F(EntityTest, SlotOutsideThePoolIsAnError) {
  EXPECT_THROW(entity->Has(3), EntityStoreError);
  EXPECT_THROW(entity->Has(-1), EntityStoreError);
  EXPECT_THROW(entity->Add<TagComponent>(3), EntityStoreError);
}

TEST_F(EntityTest, DestroyedEntityRefusesChangesAndReadsEmpty) {
  entity->Add<PositionComponent>(kPosition);
  pool.DestroyEntity(entity);

  // Queries on a destroyed entity answer quietly, while calls that would change it throw.
  EXPECT_FALSE(entity->IsAlive());
  EXPECT_FALSE(entity->Has(kPosition));
  std::string message = MessageOf<EntityStoreError>([&] { entity->Add<PositionComponent>(kPosition); });
  EXPECT_NE(message.find("destroyed"), std::string::npos) << message;
  EXPECT_THROW(entity->Replace<PositionComponent>(kPosition), EntityStoreError);
  EXPECT_THROW(entity->Remove(kPosition), EntityStoreError);
}

}  // namespace
}  // namespace platform
