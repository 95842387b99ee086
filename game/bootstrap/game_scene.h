#pragma once
// The game's two scenes, each a document ({"objects": [root objects in template form]}):
//
//   build index 0  "Scenes/Loading"  the title, the art, the spinner and the progress bar that
//                                    loads the game scene in the background (LoadingHandler)
//   build index 1  "Scenes/Game"     the three tagged cameras, the ground under the grids, the
//                                    canvas with the navigation controller, the HUD and every
//                                    view, and the root object Main
//
// Building the game scene registers the game's component types, instantiates the document and so
// runs the whole start-up (Main's creation hook); a configuration that cannot be used, or a scene
// without Main, raises DataLoadError from here. Loaded in the background, the document is read and
// parsed while the loading scene shows; the build itself happens at activation.

#include "game/ads/ad_settings.h"

namespace platform {
class Engine;
class TemplateLibrary;
}
class Main;

inline constexpr const char* LoadingScenePath = "Scenes/Loading";
inline constexpr const char* GameScenePath = "Scenes/Game";
inline constexpr int LoadingSceneIndex = 0;
inline constexpr int GameSceneIndex = 1;

// The loaders of every component type the game's templates use.
// `ads`: how the run's advert stand-in answers.
void RegisterGameComponents(platform::TemplateLibrary& templates, AdSettings ads = {});
// Registers both scenes with the engine's scene manager under their build indices.
void RegisterGameScenes(platform::Engine& engine, AdSettings ads = {});
// Builds the game scene at once (tests, benchmarks): the scene manager's blocking load, by hand.
Main& BuildGameScene(platform::Engine& engine, AdSettings ads = {});
// The running game's root; null while the loading scene shows.
Main* FindMain(platform::Engine& engine);
