#pragma once
// Describes every visible widget for the driver's "dump ui": one line each, in drawing order,
//   <path> <kind> [x y w h] text="…" interactable=<0|1> on=<0|1>
// (text only for text widgets, on only for toggles).

#include <string>

namespace platform {

class UISystem;

// Reads the last layout: lay out first when the scene changed since.
std::string DescribeWidgets(const UISystem& ui);

}  // namespace platform
