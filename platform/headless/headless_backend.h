#pragma once
// HeadlessBackend: no window, no sound device, a fixed frame step. Input and application
// notifications are queued by the caller (tests, the headless driver) and handed over at the next
// frame, exactly as a window's events would be.

#include <functional>
#include <vector>

#include "platform/app/backend.h"
#include "platform/input/input.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Vector2 screenSize = {1080, 1920}, double frameSeconds = 1.0 / 60.0)
      : screenSize_(screenSize), frameSeconds_(frameSeconds) {}

  Vector2 ScreenSize() const override { return screenSize_; }
  void SetScreenSize(Vector2 size) { screenSize_ = size; }
  void PollEvents(Input& input, ApplicationEvents& events) override;
  // Draws nothing: layout and hit tests live in the UISystem and need no pixels.
  void Render(const Scene&, const UISystem&) override { ++framesRendered_; }
  double WaitForNextFrame() override { return frameSeconds_; }

  // Queued for the next frame, in order.
  void PointerDown(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerDown(p); }); }
  void PointerMove(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerMove(p); }); }
  void PointerUp(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerUp(p); }); }
  void KeyDown(Key k) { Queue([k](Input& in, ApplicationEvents&) { in.KeyDown(k); }); }
  void KeyUp(Key k) { Queue([k](Input& in, ApplicationEvents&) { in.KeyUp(k); }); }
  void Pause(bool paused) { Queue([paused](Input&, ApplicationEvents& ev) { ev.NotifyPause(paused); }); }
  void Focus(bool focused) { Queue([focused](Input&, ApplicationEvents& ev) { ev.NotifyFocus(focused); }); }
  void Quit() { Queue([](Input&, ApplicationEvents& ev) { ev.RequestQuit(); }); }

  int FramesRendered() const { return framesRendered_; }

 private:
  using Event = std::function<void(Input&, ApplicationEvents&)>;
  void Queue(Event e) { queue_.push_back(std::move(e)); }

  Vector2 screenSize_;
  double frameSeconds_;
  std::vector<Event> queue_;
  int framesRendered_ = 0;
};

}  // namespace platform
