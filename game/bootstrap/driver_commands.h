#pragma once
// The game's part of the headless driver: dump sections for the worlds, the binding context, the
// player record and the persisted values.

namespace platform {
class ScriptDriver;
}
class Main;

void RegisterDriverCommands(platform::ScriptDriver& driver, Main& main);
