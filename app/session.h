#pragma once
// What every way of running the game shares: the engine with its resources, clocks, random source
// and preferences store, set up from the command line, and the game scene it starts in.

#include <memory>
#include <string>

#include "app/app_options.h"
#include "game/data/persisted_keys.h"
#include "platform/app/engine.h"

namespace platform {
class ScriptDriver;
}

// Where a store file that could not be read was moved, kept in the fresh store until the player
// has been told (the info panel reads and clears it).
inline constexpr std::string_view kDamagedStoreKey = PersistedKeys::DAMAGED_STORE_KEPT_AS;

// Null (and `error` set) when the preferences store or the options cannot be used. A store file
// that holds no readable store is moved aside and a fresh one started instead.
std::unique_ptr<platform::Engine> OpenEngine(const AppOptions& options, const std::filesystem::path& executable,
                                             std::string& error);

// Registers the game's scenes and builds the first one (the options' start scene): the loading
// scene, or the game scene, which runs the game's start-up. False (and `error` set) when the
// shipped configuration cannot be used.
bool StartGame(platform::Engine& engine, const AppOptions& options, std::string& error);
// After a run: false (and `error` set) when a later scene could not be built.
bool ScenesBuilt(const platform::Engine& engine, std::string& error);

// Seconds since the process started (measured from its static initialisation).
double ProcessSeconds();

// Runs a driver script from a file, or from the standard input for "-"; returns the exit code
// (2 when the file cannot be read).
int RunDriverScript(platform::ScriptDriver& driver, const std::string& script);

// Entry points of the two backends.
int RunHeadless(const AppOptions& options, platform::Engine& engine);
int RunWindowed(const AppOptions& options, platform::Engine& engine);
int RunScreenshot(const AppOptions& options, platform::Engine& engine);
// The headless driver's script on the offscreen SDL backend, where "screenshot FILE.png" works.
int RunScreenshotScript(const AppOptions& options, platform::Engine& engine);
