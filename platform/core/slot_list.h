#pragma once
// Index of a free slot in a vector of slots, reusing released indexes before growing: the storage
// behind handles that name a slot and a generation (scene objects, tweens).

#include <cstdint>
#include <vector>

namespace platform {

// `Slots` is a vector or deque of default-constructible slots.
template <class Slots>
std::uint32_t TakeSlot(Slots& slots, std::vector<std::uint32_t>& freeSlots) {
  if (!freeSlots.empty()) {
    std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace platform
