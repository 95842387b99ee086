#pragma once
// One entry of the preferences store and the set of entries a store holds.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

// The type an entry was written with is part of its value: a read under another type sees nothing.
using PreferenceValue = std::variant<int, float, std::string>;

// Ordered with a transparent comparison so look-ups take a std::string_view without copying it.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace platform
