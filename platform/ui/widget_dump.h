#pragma once
// Describes every visible widget for the driver's "dump ui", in drawing order: one object each with
//   path, kind (Button, Toggle, ScrollRect, Text, Image), rect [x, y, width, height] in screen
//   pixels, and where they apply text, interactable, on (toggles), alpha (below 1), clipped (true
//   when scrolled out of its list's viewport).

#include <nlohmann/json.hpp>

namespace platform {

class UISystem;

// Reads the last layout: lay out first when the scene changed since.
nlohmann::json DescribeWidgets(const UISystem& ui);

}  // namespace platform
