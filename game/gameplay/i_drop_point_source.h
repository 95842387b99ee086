#pragma once
// IDropPointSource: where the finger meets the ground when a dragged building is let go. The game
// uses TerrainDropPoint (the pointer's ray onto the "Terrain" layer); tests give fixed points.

#include "platform/core/vector.h"

class IDropPointSource {
 public:
  virtual ~IDropPointSource() = default;

  virtual platform::Vector3 DropPoint() const = 0;
};
