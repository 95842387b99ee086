// Headless runs: no window, a fixed 1/60 s frame, input and notifications from a script.
#include "app/session.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"

using namespace platform;

int RunHeadless(const AppOptions& options, Engine& engine) {
  HeadlessBackend backend({static_cast<float>(options.width), static_cast<float>(options.height)});
  Application app(engine, backend);
  BuildStartScene(engine);
  int frames = options.frames.value_or(60);
  for (int i = 0; i < frames && !app.QuitRequested(); ++i) app.RunFrame(backend.WaitForNextFrame());
  return 0;
}
