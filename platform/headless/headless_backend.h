#pragma once
// HeadlessBackend: no window, no sound device, a fixed frame step. Input and application
// notifications are queued by the caller (tests, the headless driver) and handed over at the next
// frame, exactly as a window's events would be.

#include "platform/app/scriptable_backend.h"

namespace platform {

class HeadlessBackend : public ScriptableBackend {
 public:
  explicit HeadlessBackend(Vector2 screenSize = {1080, 1920}, double frameSeconds = 1.0 / 60.0)
      : screenSize_(screenSize), frameSeconds_(frameSeconds) {}

  Vector2 ScreenSize() const override { return screenSize_; }
  void SetScreenSize(Vector2 size) { screenSize_ = size; }
  void PollEvents(Input& input, ApplicationEvents& events) override;
  // Draws nothing: layout and hit tests live in the UISystem and need no pixels.
  void Render(const Scene&, const UISystem&) override { ++framesRendered_; }
  double WaitForNextFrame() override { return frameSeconds_; }

  int FramesRendered() const { return framesRendered_; }

 private:
  Vector2 screenSize_;
  double frameSeconds_;
  int framesRendered_ = 0;
};

}  // namespace platform
