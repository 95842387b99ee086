/*
 * Looks the pool provider up at each request instead of keeping it, and turns both a missing
 * provider and an unknown id into a warning and an empty handle, which callers must test.
 */
#include "game/entities/pooled_objects.h"

#include <string>

#include "framework/common/pool_provider.h"
#include "framework/services/service_locator.h"
#include "platform/core/log.h"

platform::ObjectRef PooledObjects::Request(std::string_view id) {
  ServiceLocator& services = ServiceLocator::Instance();
  if (!services.HasService<PoolProvider>()) {
    platform::LogWarning("PooledObjects: no pool provider is registered; \"" + std::string(id) + "\" is not shown");
    return {};
  }
  platform::ObjectRef copy = services.GetService<PoolProvider>()->RequestPooledObject(id);
  if (!copy) platform::LogWarning("PooledObjects: no pool serves \"" + std::string(id) + "\"");
  return copy;
}
