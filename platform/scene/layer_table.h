#pragma once
// Named layers. Layers are named by content (templates, game code); the first use of a name gives it
// the next free number, so neither has to declare them in advance. 32 layers at most, as bit masks.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class LayerTable {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;

  LayerTable();

  // The layer's number, assigning one when the name is new; 0 (with a log line) when all are taken.
  int NameToLayer(std::string_view name);
  // The layer's number, or -1 when no layer has that name yet.
  int Find(std::string_view name) const;
  const std::string& LayerToName(int layer) const;
  std::uint32_t Mask(std::initializer_list<std::string_view> names);

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace platform
