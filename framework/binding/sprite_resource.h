#pragma once
// The sprite at a resource path, through the current engine's sprite library, as a binding value:
// null when the path is not a plain path inside the resources folder or nothing is there.

#include <string_view>

#include "framework/binding/data_value.h"

DataValue LoadSpriteResource(std::string_view resourcePath);
