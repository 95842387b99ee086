/*
 * Passes reference loading to the shared sprite loader.
 */
#include "framework/binding/sprite_binding.h"

#include "framework/binding/sprite_resource.h"

DataValue SpriteBinding::LoadResource(std::string_view resourcePath) { return LoadSpriteResource(resourcePath); }
