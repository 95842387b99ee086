#pragma once
// EnumText: an enumerator's name as the records store it ("Residential", "Second"), for log lines,
// object names and the world dump; the number when the value has no name.

#include <string>

#include "game/data/shared_types_json.h"

template <class E>
std::string EnumText(E value) {
  for (const auto& [name, v] : JsonEnumNames<E>::values) {
    if (v == value) return std::string(name);
  }
  return std::to_string(static_cast<long long>(value));
}
