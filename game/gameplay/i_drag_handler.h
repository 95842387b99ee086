#pragma once
// IDragHandler: told by the dragging controller when a building is picked up and when it is let go.
// The results are not used by the dragging controller; OnDragEnd answers whether a merge happened.

class GameEntity;

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;

  virtual bool OnDragEnd(GameEntity& entity) = 0;
  virtual bool OnDragStart(GameEntity& entity) = 0;
};
