#pragma once
// CanvasGroup: opacity and input switches for a whole subtree. Alphas multiply down the tree (a
// group at 0.5 inside one at 0.5 draws at 0.25). `interactable` false makes every Selectable below
// non-interactable; `blocksRaycasts` false lets the pointer pass through every graphic below.

#include "platform/scene/component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform
