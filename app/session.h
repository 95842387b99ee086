#pragma once
// What every way of running the game shares: the engine with its resources, clocks, random source
// and preferences store, set up from the command line, and the scene the game starts in.

#include <memory>
#include <string>

#include "app/app_options.h"
#include "platform/app/engine.h"

// Null (and `error` set) when the preferences store or the options cannot be used.
std::unique_ptr<platform::Engine> OpenEngine(const AppOptions& options, const std::filesystem::path& executable,
                                             std::string& error);

// Builds the first scene: a camera over an empty world until the game's own scene exists.
void BuildStartScene(platform::Engine& engine);

// Entry points of the two backends.
int RunHeadless(const AppOptions& options, platform::Engine& engine);
int RunWindowed(const AppOptions& options, platform::Engine& engine);
int RunScreenshot(const AppOptions& options, platform::Engine& engine);
