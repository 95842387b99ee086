#pragma once
// SceneLayers: the scene layers the game casts rays against and sorts into, by name (the layer
// table resolves them; "UI" is the engine's own interface layer).

#include <string_view>

struct SceneLayers {
  // Pickable colliders of buildings resting on the grid.
  static constexpr std::string_view BUILDINGS = "Buildings";
  // Pickable colliders of a building while it is carried (drawn by the drag camera).
  static constexpr std::string_view DRAG = "DragLayer";
  // The ground under the grid, where a carried building is let go.
  static constexpr std::string_view TERRAIN = "Terrain";
  // Tappable crates.
  static constexpr std::string_view CRATE = "Crate";
};
