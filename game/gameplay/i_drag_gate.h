#pragma once
// IDragGate: whether a press may start dragging a building (the tutorial closes it while it shows
// a step). OpenDragGate lets every press drag.

class IDragGate {
 public:
  virtual ~IDragGate() = default;

  virtual bool CanDrag() const = 0;
};
