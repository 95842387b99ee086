/*
 * Turns queued pointer and key events into the state that game code polls during a frame. All
 * events share one queue, and BeginFrame stops at the first that must wait, which keeps their
 * order across pointer and keys. The held state carries over between frames, while the other flags
 * last for one.
 */
#include "platform/input/input.h"

namespace platform {

// The index is ignored because there is one finger. A press outranks movement in the same frame,
// so the touch still starts with Began.
Touch Input::GetTouch(int) const {
  TouchPhase phase = pressedThisFrame_    ? TouchPhase::Began
                     : releasedThisFrame_ ? TouchPhase::Ended
                     : movedThisFrame_    ? TouchPhase::Moved
                                          : TouchPhase::Stationary;
  return {0, position_, phase};
}

void Input::PointerDown(Vector2 screen) { queue_.push_back({Kind::Down, screen}); }
void Input::PointerMove(Vector2 screen) { queue_.push_back({Kind::Move, screen}); }
void Input::PointerUp(Vector2 screen) { queue_.push_back({Kind::Up, screen}); }
void Input::KeyDown(Key k) { queue_.push_back({Kind::KeyDown, {}, k}); }
void Input::KeyUp(Key k) { queue_.push_back({Kind::KeyUp, {}, k}); }

void Input::BeginFrame() {
  pressedThisFrame_ = releasedThisFrame_ = movedThisFrame_ = false;
  keysDown_.clear();
  keysUp_.clear();
  // Apply queued events until one would contradict what this frame already shows (a release after
  // a press, a second press); the rest wait for the next frame.
  while (!queue_.empty()) {
    // Down, Up, Down queued together take three frames, one event each.
    Event e = queue_.front();
    bool stop = false;
    switch (e.kind) {
      case Kind::Down:
        if (pressedThisFrame_ || releasedThisFrame_) { stop = true; break; }
        // A second Down while held only updates the position.
        if (!held_) pressedThisFrame_ = true;
        held_ = true;
        position_ = e.position;
        break;
      case Kind::Move:
        if (releasedThisFrame_) { stop = true; break; }
        movedThisFrame_ = movedThisFrame_ || !(e.position == position_);
        position_ = e.position;
        break;
      case Kind::Up:
        if (pressedThisFrame_ || releasedThisFrame_) { stop = true; break; }
        // An Up without a press reports no release.
        if (held_) releasedThisFrame_ = true;
        held_ = false;
        position_ = e.position;
        break;
      case Kind::KeyDown:
        if (keysDown_.count(e.key) || keysUp_.count(e.key)) { stop = true; break; }
        if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
        keysHeld_.insert(e.key);
        break;
      case Kind::KeyUp:
        if (keysDown_.count(e.key) || keysUp_.count(e.key)) { stop = true; break; }
        if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
        break;
    }
    // The breaks above leave only the switch; this one keeps the event queued.
    if (stop) break;
    queue_.pop_front();
  }
}

}  // namespace platform
