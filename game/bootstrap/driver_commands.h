#pragma once
// The game's part of the headless driver: dump sections for the scene shown (and the loading
// bar's progress), the worlds, the binding context, the player record, the persisted values and,
// given the run's recording audio device, the sounds played so far.
//
// The commands find the game anew each time (the loading scene comes first, and deleting one's
// data restarts the game); a command that needs the game while the loading scene shows says so.

namespace platform {
class Engine;
class RecordingAudioDevice;
class ScriptDriver;
}  // namespace platform
class Main;

// The running game's Main, looked up at each use; false while no game scene is shown.
class CurrentMain {
 public:
  explicit CurrentMain(platform::Engine& engine) : engine_(&engine) {}
  Main* Get() const;
  Main* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  platform::Engine* engine_;
};

void RegisterDriverCommands(platform::ScriptDriver& driver, platform::Engine& engine,
                            const platform::RecordingAudioDevice* sounds = nullptr);
