/*
 * Tests the path and the engine's presence first, so either failure gives a null value before the
 * sprite library is used.
 */
#include "framework/binding/sprite_resource.h"

#include "framework/binding/resource_reference.h"
#include "platform/app/engine.h"

DataValue LoadSpriteResource(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath) || !platform::Engine::HasCurrent()) return {};
  return DataValue(platform::Engine::Current().sprites.Load(resourcePath));
}
