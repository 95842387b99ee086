#pragma once
// Backend: the few things that differ between a real window and a headless run — where input and
// application notifications come from, how a frame is shown, and how long a frame lasts.

#include "platform/core/vector.h"

namespace platform {

class Input;
class Scene;
class UISystem;

// Where a backend reports what happened to the application between frames.
class ApplicationEvents {
 public:
  virtual ~ApplicationEvents() = default;
  virtual void NotifyPause(bool paused) = 0;
  virtual void NotifyFocus(bool focused) = 0;
  virtual void RequestQuit() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The drawable size in pixels.
  virtual Vector2 ScreenSize() const = 0;
  // Hands over everything that arrived since the last call.
  virtual void PollEvents(Input& input, ApplicationEvents& events) = 0;
  // Draws the world, then the widgets of `ui` (laid out for this frame) over it.
  virtual void Render(const Scene& scene, const UISystem& ui) = 0;
  // Waits until the next frame is due and returns the real time since the previous one, in seconds.
  virtual double WaitForNextFrame() = 0;
};

}  // namespace platform
