#pragma once
// PooledObjects: shown copies of the named effect templates of the registered PoolProvider
// ("unlockZoneFX", "PartyAnim", ...). A copy goes back to its pool by being deactivated.

#include <string_view>

#include "platform/scene/object_ref.h"

class PooledObjects {
 public:
  PooledObjects() = delete;

  // An empty handle, with a warning, when no pool serves the id (or no pool provider is running).
  static platform::ObjectRef Request(std::string_view id);
};
