#pragma once
// The game scene: the three cameras, the ground under the grids and the root object Main, built in
// code. Building it runs the whole start-up (Main's creation hook); a configuration that cannot be
// used raises DataLoadError from here.

namespace platform {
class Engine;
}
class Main;

Main& BuildGameScene(platform::Engine& engine);
