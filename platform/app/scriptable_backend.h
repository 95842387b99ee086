#pragma once
// ScriptableBackend: a backend that also takes input and notifications from code — the headless
// backend always, the offscreen SDL backend for scripted screenshots. What is queued is handed over
// at the next frame, after the backend's own events, exactly as a device's events would be.

#include <functional>
#include <utility>
#include <vector>

#include "platform/app/backend.h"
#include "platform/input/input.h"

namespace platform {

class ScriptableBackend : public Backend {
 public:
  // Queued for the next frame, in order.
  void PointerDown(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerDown(p); }); }
  void PointerMove(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerMove(p); }); }
  void PointerUp(Vector2 p) { Queue([p](Input& in, ApplicationEvents&) { in.PointerUp(p); }); }
  void KeyDown(Key k) { Queue([k](Input& in, ApplicationEvents&) { in.KeyDown(k); }); }
  void KeyUp(Key k) { Queue([k](Input& in, ApplicationEvents&) { in.KeyUp(k); }); }
  void Pause(bool paused) { Queue([paused](Input&, ApplicationEvents& ev) { ev.NotifyPause(paused); }); }
  void Focus(bool focused) { Queue([focused](Input&, ApplicationEvents& ev) { ev.NotifyFocus(focused); }); }
  void Quit() { Queue([](Input&, ApplicationEvents& ev) { ev.RequestQuit(); }); }

 protected:
  // Hands everything queued over; backends call it from PollEvents.
  void DeliverQueued(Input& input, ApplicationEvents& events) {
    std::vector<Event> pending;
    pending.swap(queue_);
    for (auto& e : pending) e(input, events);
  }

 private:
  using Event = std::function<void(Input&, ApplicationEvents&)>;
  void Queue(Event e) { queue_.push_back(std::move(e)); }

  std::vector<Event> queue_;
};

}  // namespace platform
