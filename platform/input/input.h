#pragma once
// Input: the pointer (mouse and touch as one finger) and keys, as seen during one frame.
//
// Backends feed events between frames; BeginFrame turns them into this frame's state. A press and a
// release that both arrive between two frames still show as down and then up: the release is held
// back one frame so game code sees the press first, as it would on a device.
// Screen positions are pixels, origin at the top-left corner, y downwards.

#include <deque>
#include <set>

#include "platform/core/vector.h"

namespace platform {

enum class Key { Escape, Back, Space, Enter };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- what game code reads during a frame
  bool GetPointerDown() const { return pressedThisFrame_; }
  bool GetPointer() const { return held_; }
  bool GetPointerUp() const { return releasedThisFrame_; }
  Vector2 PointerPosition() const { return position_; }
  // With touch input, the one finger as a touch (0 or 1 of them); mice report no touches.
  int TouchCount() const { return touchInput_ && (held_ || releasedThisFrame_) ? 1 : 0; }
  Touch GetTouch(int index) const;
  bool TouchSupported() const { return touchInput_; }

  bool GetKeyDown(Key k) const { return keysDown_.count(k) > 0; }
  bool GetKey(Key k) const { return keysHeld_.count(k) > 0; }
  bool GetKeyUp(Key k) const { return keysUp_.count(k) > 0; }

  // ---- fed by the backend between frames
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  void KeyDown(Key k);
  void KeyUp(Key k);
  void SetTouchInput(bool touch) { touchInput_ = touch; }

  // Called by the loop at the start of each frame.
  void BeginFrame();

 private:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp };
  struct Event {
    Kind kind;
    Vector2 position;
    Key key = Key::Escape;
  };
  std::deque<Event> queue_;

  Vector2 position_;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool movedThisFrame_ = false;
  bool touchInput_ = false;
  std::set<Key> keysDown_, keysHeld_, keysUp_;
};

}  // namespace platform
