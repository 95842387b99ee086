// Headless runs: no window, a fixed frame (1/60 s unless --frame-step says otherwise), input and
// notifications from a script.
#include <iostream>

#include "app/session.h"
#include "game/bootstrap/driver_commands.h"
#include "platform/app/application.h"
#include "platform/audio/audio_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script_driver.h"
#include "platform/headless/widget_commands.h"

using namespace platform;

namespace {
// No sound output: every clip the game plays is noted with the real time it started.
class RecordedSound {
 public:
  // The device gets a function, not a time, so the clock can be read afresh for each clip. The
  // engine must outlive this object.
  explicit RecordedSound(const Engine& engine) : device_([&engine] { return engine.clock.RealTime(); }) {
    AudioDevice::SetCurrent(&device_);
  }
  ~RecordedSound() { AudioDevice::SetCurrent(nullptr); }
  // A copy's destructor would clear the current device while the original was still in use.
  RecordedSound(const RecordedSound&) = delete;
  RecordedSound& operator=(const RecordedSound&) = delete;
  const RecordingAudioDevice& Device() const { return device_; }

 private:
  RecordingAudioDevice device_;
};
}  // namespace

int RunHeadless(const AppOptions& options, Engine& engine) {
  // Declared before the application and the game start, so the device is current throughout and is
  // cleared only after the application is destroyed.
  RecordedSound sound(engine);
  HeadlessBackend backend({static_cast<float>(options.width), static_cast<float>(options.height)}, options.frameStep);
  Application app(engine, backend);
  std::string error;
  if (!StartGame(engine, options, error)) {
    std::cerr << "quenby: " << error << std::endl;
    return 1;
  }

  int code = 0;
  if (!options.script) {
    // Without a script, 60 frames run by default, one second at the usual 1/60 step; --frames is
    // not read when a script is given.
    int frames = options.frames.value_or(60);
    for (int i = 0; i < frames && !app.QuitRequested(); ++i) app.RunFrame(backend.WaitForNextFrame());
    if (app.QuitRequested()) app.DeliverQuit();
  } else {
    ScriptDriver driver(app, backend);
    RegisterDriverCommands(driver, engine, &sound.Device());
    RegisterWidgetCommands(driver, std::cerr);
    code = RunDriverScript(driver, *options.script);
  }
  // Checked after the frames have run; a failure here replaces the script's own exit code with 1.
  if (!ScenesBuilt(engine, error)) {
    std::cerr << "quenby: " << error << std::endl;
    return 1;
  }
  return code;
}
