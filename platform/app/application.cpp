#include "platform/app/application.h"

#include <algorithm>

namespace platform {

Application::Application(Engine& engine, Backend& backend) : engine_(engine), backend_(backend), scope_(engine) {
  engine_.screenSize = backend_.ScreenSize();
}

Application::~Application() = default;

void Application::DeliverQuit() {
  if (quitDelivered_) return;
  quitDelivered_ = true;
  engine_.GetScene().BroadcastApplicationQuit();
}

void Application::RunFrame(double realSeconds) {
  // A frame after the app was suspended can report the whole absence as its length. Time away is
  // the device clock's business (offline earnings read it); frame time only ever covers a frame.
  const double measured = realSeconds;
  realSeconds = std::min(realSeconds, kMaxFrameSeconds);
  Engine& e = engine_;
  Scene& scene = e.GetScene();

  // 1. clocks
  e.clock.Advance(realSeconds, measured);
  scene.SetFrameTime(e.clock.DeltaTime(), e.clock.UnscaledDeltaTime());

  // 2. events and input
  backend_.PollEvents(e.input, *this);
  e.screenSize = backend_.ScreenSize();
  e.input.BeginFrame();
  // Widgets take the pointer first, so a click has run and "over the interface" is known before
  // any game code reads the frame's input.
  e.ui.Layout(scene, e.screenSize);
  e.ui.ProcessPointer(e.input);

  // 3-5. component hooks
  scene.RunStart();
  scene.RunUpdate();
  scene.RunLateUpdate();

  // 6. timed work
  e.routines.Update();
  e.delayedCalls.Update();
  e.tweens.Update(e.clock.DeltaTime(), e.clock.UnscaledDeltaTime());

  // 7. render (widgets laid out again: updates, routines and tweens moved them)
  e.ui.Layout(scene, e.screenSize);
  backend_.Render(scene, e.ui);

  // 8-9. end of frame (a scene switch that is due happens here, after the frame was drawn)
  e.routines.RunEndOfFrame();
  e.scenes.EndOfFrame();
  scene.FlushDestroyed();
}

int Application::Run() {
  while (!QuitRequested()) RunFrame(backend_.WaitForNextFrame());
  DeliverQuit();
  return 0;
}

void Application::NotifyPause(bool paused) { engine_.GetScene().BroadcastApplicationPause(paused); }

void Application::NotifyFocus(bool focused) { engine_.GetScene().BroadcastApplicationFocus(focused); }

}  // namespace platform
