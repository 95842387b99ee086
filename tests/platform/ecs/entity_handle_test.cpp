/*
 * Checks that a handle tells one life of an entity from the next, although the pool reuses the
 * same object. A handle is made from a live entity, the pool destroys that entity, and the handle
 * must then read as empty for good.
 */
#include "platform/ecs/entity_handle.h"

#include <gtest/gtest.h>

#include "test_components.h"

namespace platform {
namespace {

using namespace ecs_test;

// Adds nothing to Entity; it exists only to give the typed handle a class of its own to return.
class MarkedEntity : public Entity {};

TEST(EntityHandle, DefaultHandleIsEmpty) {
  EntityHandle handle;
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(EntityHandle(nullptr), handle);
}

TEST(EntityHandle, ReadsAsGoneOnceTheEntityIsDestroyed) {
  EntityPool pool("Game", SlotNames());
  Entity* entity = pool.CreateEntity();
  EntityHandle handle(entity);
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle.Get(), entity);

  pool.DestroyEntity(entity);

  EXPECT_FALSE(handle.IsValid());
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST(EntityHandle, StaysGoneWhenTheObjectIsReusedForANewEntity) {
  EntityPool pool("Game", SlotNames());
  Entity* entity = pool.CreateEntity();
  EntityHandle stale(entity);
  pool.DestroyEntity(entity);

  Entity* reused = pool.CreateEntity();
  ASSERT_EQ(reused, entity);

  // The address is the same as before, so a handle comparing pointers alone would wrongly come
  // back to life here.
  EXPECT_FALSE(stale);
  EXPECT_TRUE(EntityHandle(reused));
  EXPECT_NE(EntityHandle(reused), stale);
}

TEST(EntityHandle, OfADestroyedEntityIsEmpty) {
  EntityPool pool("Game", SlotNames());
  Entity* entity = pool.CreateEntity();
  pool.DestroyEntity(entity);
  EXPECT_EQ(EntityHandle(entity), EntityHandle());
}

TEST(EntityHandle, TypedHandleHandsBackTheCallersEntityClass) {
  EntityPool pool("Game", SlotNames(), [] { return std::make_unique<MarkedEntity>(); });
  // The cast holds because this pool's factory makes nothing but MarkedEntity objects.
  auto* marked = static_cast<MarkedEntity*>(pool.CreateEntity());
  BasicEntityHandle<MarkedEntity> handle(marked);

  MarkedEntity* back = handle.Get();
  EXPECT_EQ(back, marked);
  handle.Reset();
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace platform
