#pragma once
// The game's part of the headless driver: dump sections for the worlds, the binding context, the
// player record, the persisted values and, given the run's recording audio device, the sounds
// played so far.

namespace platform {
class RecordingAudioDevice;
class ScriptDriver;
}  // namespace platform
class Main;

void RegisterDriverCommands(platform::ScriptDriver& driver, Main& main,
                            const platform::RecordingAudioDevice* sounds = nullptr);
