#include "platform/ui/canvas.h"

#include <algorithm>

namespace platform {

namespace {
// Canvases register themselves so a frame finds them without walking the whole scene (the city has
// far more objects than the interface).
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

void Canvas::OnEnable() {
  auto& all = Registry();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

// Also here: the list must never outlive the canvas, whatever order the hooks came in.
void Canvas::OnDestroy() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::AllEnabled() { return Registry(); }

}  // namespace platform
