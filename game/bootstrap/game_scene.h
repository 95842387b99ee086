#pragma once
// The game scene, a document: "Scenes/Game" ({"objects": [root objects in template form]}) holds the three tagged cameras, the ground under the
// grids, the canvas with the navigation controller, the HUD and every view, and the root object
// Main. Building it registers the game's component types, instantiates the document and so runs
// the whole start-up (Main's creation hook); a configuration that cannot be used, or a scene
// without Main, raises DataLoadError from here.

#include "game/ads/ad_settings.h"

namespace platform {
class Engine;
class TemplateLibrary;
}
class Main;

inline constexpr const char* GameScenePath = "Scenes/Game";

// The loaders of every component type the game's templates use.
// `ads`: how the run's advert stand-in answers.
void RegisterGameComponents(platform::TemplateLibrary& templates, AdSettings ads = {});
Main& BuildGameScene(platform::Engine& engine, AdSettings ads = {});
