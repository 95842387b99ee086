#pragma once
// OpenDragGate: a drag gate that never closes (no tutorial is running).

#include "game/gameplay/i_drag_gate.h"

class OpenDragGate final : public IDragGate {
 public:
  bool CanDrag() const override { return true; }
};
