#pragma once
// SdlEventTranslator: turns SDL events into the engine's input and application notifications.
//
// Mouse and touch are one pointer: the first finger down drives it and any further finger is
// ignored until that one lifts; the mouse events SDL makes up from touches (and the touches it
// makes up from a mouse) are dropped so one press never counts twice. Positions are drawable
// pixels, so a high-DPI window reports the same coordinates the renderer draws in.
//
// Pausing follows minimising and the mobile background/foreground events, whichever comes first,
// and each change is reported once; focus follows the window's keyboard focus.

#include <SDL2/SDL.h>

#include "platform/app/backend.h"
#include "platform/core/vector.h"
#include "platform/input/input.h"
#include "platform/sdl/frame_pacer.h"

namespace platform {

class SdlEventTranslator {
 public:
  // Window points → drawable pixels; `drawableSize` also scales the normalised touch positions.
  void SetDrawableGeometry(Vector2 pixelsPerPoint, Vector2 drawableSize);

  void Translate(const SDL_Event& event, Input& input, ApplicationEvents& events);

  bool Paused() const { return minimised_ || inBackground_; }
  bool Visible() const { return !hidden_ && !Paused(); }
  WindowActivity Activity() const;

 private:
  void TranslateWindow(const SDL_WindowEvent& window, ApplicationEvents& events);
  void SetPauseCauses(bool minimised, bool inBackground, ApplicationEvents& events);
  void TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, Input& input);

  Vector2 pixelsPerPoint_{1, 1};
  Vector2 drawableSize_{1, 1};
  bool fingerDown_ = false;
  SDL_TouchID fingerTouch_ = 0;
  SDL_FingerID fingerId_ = 0;
  bool focused_ = true;
  bool hidden_ = false;
  bool minimised_ = false;
  bool inBackground_ = false;
};

}  // namespace platform
