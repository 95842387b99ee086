/*
 * Turns SDL events into pointer and key calls on Input, and into focus, pause and quit notices on
 * ApplicationEvents. Mouse and touch end up as the same single pointer, in drawable pixels, so the
 * geometry must be set before events are translated and again when the window changes size. Focus,
 * visibility and the causes of a pause are remembered between events, both to drop repeated
 * notices and to answer Activity.
 */
#include "platform/sdl/sdl_event_translator.h"

#include <optional>

namespace platform {

namespace {
// Keys without a mapping give nullopt, and Translate drops them.
std::optional<Key> KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
  }
}
}  // namespace

void SdlEventTranslator::SetDrawableGeometry(Vector2 pixelsPerPoint, Vector2 drawableSize) {
  pixelsPerPoint_ = pixelsPerPoint;
  drawableSize_ = drawableSize;
}

WindowActivity SdlEventTranslator::Activity() const {
  // Visibility is checked first: a window that cannot be seen is Hidden even if it still has
  // focus.
  if (!Visible()) return WindowActivity::Hidden;
  return focused_ ? WindowActivity::Active : WindowActivity::Unfocused;
}

void SdlEventTranslator::Translate(const SDL_Event& event, Input& input, ApplicationEvents& events) {
  // Mouse positions arrive in window points. With 2 pixels per point, (100, 50) becomes (200,
  // 100).
  auto point = [&](int x, int y) {
    return Vector2{static_cast<float>(x) * pixelsPerPoint_.x, static_cast<float>(y) * pixelsPerPoint_.y};
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also reports touches as made-up mouse events. The finger events deliver those already,
      // so without this check one tap would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PointerDown(point(event.button.x, event.button.y));
      } else {
        input.PointerUp(point(event.button.x, event.button.y));
      }
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input.PointerMove(point(event.motion.x, event.motion.y));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event.tfinger, event.type, input);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key sends repeated key-downs; skipping them leaves one KeyDown per press.
      if (event.key.repeat) return;
      if (auto key = KeyOf(event.key.keysym.scancode)) {
        if (event.type == SDL_KEYDOWN) {
          input.KeyDown(*key);
        } else {
          input.KeyUp(*key);
        }
      }
      return;
    case SDL_WINDOWEVENT:
      TranslateWindow(event.window, events);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // Passes the other cause unchanged, so coming back to the foreground does not clear a
      // minimised window.
      SetPauseCauses(minimised_, true, events);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPauseCauses(minimised_, false, events);
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      events.RequestQuit();
      return;
    default:
      return;
  }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, Input& input) {
  // The reverse case: touches SDL makes up from the mouse, already handled as mouse events.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  // Finger positions are fractions of the window, so they scale by the whole drawable size: 0.5
  // across 1080 pixels is 540.
  Vector2 at{finger.x * drawableSize_.x, finger.y * drawableSize_.y};
  if (type == SDL_FINGERDOWN) {
    // The first finger down owns the pointer until it lifts; others are ignored meanwhile.
    if (fingerDown_) return;
    fingerDown_ = true;
    fingerTouch_ = finger.touchId;
    fingerId_ = finger.fingerId;
    input.SetTouchInput(true);
    input.PointerDown(at);
    return;
  }
  // Finger ids belong to a touch device, so both ids must match.
  if (!fingerDown_ || finger.touchId != fingerTouch_ || finger.fingerId != fingerId_) return;
  if (type == SDL_FINGERMOTION) {
    input.PointerMove(at);
  } else {
    fingerDown_ = false;
    input.PointerUp(at);
  }
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window, ApplicationEvents& events) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      bool focused = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      // Reports a change of focus once, even if SDL repeats the event.
      if (focused == focused_) return;
      focused_ = focused;
      events.NotifyFocus(focused);
      return;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPauseCauses(true, inBackground_, events);
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      SetPauseCauses(false, inBackground_, events);
      return;
    case SDL_WINDOWEVENT_HIDDEN:
      // Affects visibility without sending a pause notice.
      hidden_ = true;
      return;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      return;
    default:
      return;
  }
}

void SdlEventTranslator::SetPauseCauses(bool minimised, bool inBackground, ApplicationEvents& events) {
  // Paused() is compared before and after both flags are stored, so a second minimise event in a
  // row notifies nobody.
  bool wasPaused = Paused();
  minimised_ = minimised;
  inBackground_ = inBackground;
  if (Paused() != wasPaused) events.NotifyPause(Paused());
}

}  // namespace platform
