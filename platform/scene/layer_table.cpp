/*
 * Maps layer names to bit positions and back. NameToLayer looks a name up through Find and gives a
 * new one the first free slot from 8 up; Mask goes through it too, so building a mask can claim
 * layers.
 */
#include "platform/scene/layer_table.h"

#include "platform/core/log.h"

namespace platform {

LayerTable::LayerTable() {
  names_[kDefault] = "Default";
  names_[kUI] = "UI";
}

int LayerTable::Find(std::string_view name) const {
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

int LayerTable::NameToLayer(std::string_view name) {
  // Find would match an empty name to the first unnamed slot, so it stops here.
  if (name.empty()) return kDefault;
  if (int found = Find(name); found >= 0) return found;
  // Low numbers are the engine's own; content layers start at 8.
  for (int i = 8; i < kCount; ++i) {
    auto& slot = names_[static_cast<std::size_t>(i)];
    if (slot.empty()) {
      slot = std::string(name);
      return i;
    }
  }
  LogError(fmt::format("SCENE: no free layer for '{}'", name));
  return kDefault;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return names_[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerTable::Mask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto n : names) mask |= 1u << NameToLayer(n);
  return mask;
}

}  // namespace platform
