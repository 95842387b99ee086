// Windowed and screenshot runs through the SDL backend.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/session.h"
#include "app/window_program.h"
#include "platform/app/application.h"
#include "platform/audio/audio_device.h"
#include "platform/core/log.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_backend.h"
#include "game/bootstrap/driver_commands.h"
#include "platform/headless/script_driver.h"
#include "platform/headless/widget_commands.h"

using namespace platform;

namespace {
// Makes a device the current one for as long as it lives, and leaves the silent device behind, so
// components torn down after the run never reach a closed mixer.
class CurrentAudio {
 public:
  explicit CurrentAudio(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    AudioDevice::SetCurrent(device_.get());
  }
  ~CurrentAudio() { AudioDevice::SetCurrent(nullptr); }
  CurrentAudio(const CurrentAudio&) = delete;
  CurrentAudio& operator=(const CurrentAudio&) = delete;

 private:
  std::unique_ptr<AudioDevice> device_;
};

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// Logs, once, how long after the process started the first frame of the city was drawn.
class FirstCityFrame {
 public:
  explicit FirstCityFrame(const Engine& engine) : engine_(engine) {}
  void Check() {
    if (logged_ || engine_.scenes.ActiveBuildIndex() != 1) return;
    // A switch happens at the end of a frame, so the city's first frame is the one after it.
    if (!switched_) {
      switched_ = true;
      return;
    }
    logged_ = true;
    LogInfo(fmt::format("SDL: first frame of the city drawn {:.2f} s after the process started", ProcessSeconds()));
  }

 private:
  const Engine& engine_;
  bool switched_ = false;
  bool logged_ = false;
};

SdlOptions WindowOptions(const AppOptions& options) {
  SdlOptions sdl;
  sdl.width = options.width;
  sdl.height = options.height;
  return sdl;
}
}  // namespace

int RunWindowed(const AppOptions& options, Engine& engine) {
  std::string error;
  auto backend = SdlBackend::Create(WindowOptions(options), engine.resources, error);
  if (!backend) {
    std::fprintf(stderr, "quenby: cannot open the game window: %s\n", error.c_str());
    if (!HasDisplay()) std::fprintf(stderr, "quenby: neither DISPLAY nor WAYLAND_DISPLAY is set.\n");
    std::fprintf(stderr,
                 "quenby: without a display, run the game headless with `quenby --headless`,\n"
                 "        or render a picture of it with `quenby --screenshot out.png`.\n");
    return 1;
  }
  Vector2 size = backend->ScreenSize();
  LogInfo(fmt::format("SDL: {}x{} window on {}, drawn by the {} renderer", static_cast<int>(size.x),
                      static_cast<int>(size.y), backend->VideoDriverName(), backend->RendererName()));
  CurrentAudio audio(OpenAudioOrSilence());
  Application app(engine, *backend);
  if (!StartGame(engine, options, error)) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 1;
  }
  FirstCityFrame firstCity(engine);
  // --frames bounds a windowed run too, for checks that open the window and close it again.
  if (options.frames) {
    for (int i = 0; i < *options.frames && !app.QuitRequested(); ++i) {
      app.RunFrame(backend->WaitForNextFrame());
      firstCity.Check();
    }
    if (app.QuitRequested()) app.DeliverQuit();
  } else {
    while (!app.QuitRequested()) {
      app.RunFrame(backend->WaitForNextFrame());
      firstCity.Check();
    }
    app.DeliverQuit();
  }
  if (!ScenesBuilt(engine, error)) {
    std::fprintf(stderr, "quenby: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

namespace {
// The offscreen window of pictures and scripted pictures; null after telling the user why not.
std::unique_ptr<SdlBackend> OpenOffscreen(const AppOptions& options, Engine& engine) {
  SdlOptions sdl = WindowOptions(options);
  sdl.offscreen = true;
  std::string error;
  auto backend = SdlBackend::Create(sdl, engine.resources, error);
  if (!backend) std::fprintf(stderr, "quenby: cannot render offscreen: %s\n", error.c_str());
  return backend;
}

// Starts the game, or says on stderr why it cannot.
bool StartGameOrSay(Engine& engine, const AppOptions& options) {
  std::string error;
  if (StartGame(engine, options, error)) return true;
  std::fprintf(stderr, "quenby: %s\n", error.c_str());
  return false;
}
}  // namespace

int RunScreenshot(const AppOptions& options, Engine& engine) {
  auto backend = OpenOffscreen(options, engine);
  if (!backend) return 1;
  // A picture has no sound; the silent device stays current.
  Application app(engine, *backend);
  if (!StartGameOrSay(engine, options)) return 1;
  // At least one frame, so the picture shows the scene rather than an empty window.
  int frames = std::max(1, options.frames.value_or(1));
  for (int i = 0; i < frames && !app.QuitRequested(); ++i) app.RunFrame(backend->WaitForNextFrame());
  if (!backend->SaveScreenshot(*options.screenshot)) return 1;
  LogInfo(fmt::format("SDL: wrote {} ({}x{}, after {} frame{})", options.screenshot->string(),
                      static_cast<int>(backend->ScreenSize().x), static_cast<int>(backend->ScreenSize().y), frames,
                      frames == 1 ? "" : "s"));
  return 0;
}

int RunScreenshotScript(const AppOptions& options, Engine& engine) {
  auto backend = OpenOffscreen(options, engine);
  if (!backend) return 1;
  Application app(engine, *backend);
  if (!StartGameOrSay(engine, options)) return 1;
  ScriptDriver driver(app, *backend);
  RegisterDriverCommands(driver, engine);
  SdlBackend* shown = backend.get();
  RegisterWidgetCommands(driver, std::cerr, [shown](const std::filesystem::path& file) {
    // The frame drawn last: scripts run at least the frame that shows what they set up.
    return shown->SaveScreenshot(file);
  });
  return RunDriverScript(driver, *options.screenshotScript);
}

// This executable has the SDL backend: windows and pictures are made here.
int RunWindowProgram(int, char**) { return kRunWindowHere; }
