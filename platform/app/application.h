#pragma once
// Application: the frame loop. RunFrame is the one place that fixes the order of a frame:
//
//   1. clocks advance          game time by delta × time scale, real time by delta
//   2. events                  application notifications reach components; input for the frame;
//                              widgets are laid out and take the pointer (clicks run here)
//   3. Start                   components active for the first time
//   4. Update                  every component, by update order (the game root first)
//   5. LateUpdate              after-update hooks (camera followers)
//   6. routines, delayed calls, tweens
//   7. render                  widgets laid out again, then the backend draws
//   8. end-of-frame routines, then a due scene switch (SceneManager)
//   9. destroyed objects are released
//
// A backend supplies input, notifications, rendering and frame pacing; the same game code runs
// unchanged on the window and headless backends.

#include <csignal>

#include "platform/app/backend.h"
#include "platform/app/engine.h"

namespace platform {

class Application : public ApplicationEvents {
 public:
  Application(Engine& engine, Backend& backend);
  ~Application() override;

  // The longest real length one frame may count, in seconds.
  static constexpr double kMaxFrameSeconds = 0.25;

  void RunFrame(double realSeconds);
  // Runs frames until a quit is requested, then delivers the quit notification; returns the exit code.
  int Run();
  bool QuitRequested() const { return quitRequested_ || engine_.QuitRequested() || terminationSignalled_ != 0; }
  // Tells every component the application is quitting (once), so what a pause would save is saved.
  // Loops that run frames themselves call it when QuitRequested() turns true; a run that simply
  // stops (the process killed) never delivers it.
  void DeliverQuit();

  // Safe to call from a signal handler: the quit is noticed, and delivered, on the main thread.
  static void NoteTerminationSignal() noexcept { terminationSignalled_ = 1; }

  // ApplicationEvents: notifications go to the scene at once, before the frame's hooks.
  void NotifyPause(bool paused) override;
  void NotifyFocus(bool focused) override;
  void RequestQuit() override { quitRequested_ = true; }

  Engine& GetEngine() { return engine_; }

 private:
  Engine& engine_;
  Backend& backend_;
  Engine::Scope scope_;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  static inline volatile std::sig_atomic_t terminationSignalled_ = 0;
};

}  // namespace platform
