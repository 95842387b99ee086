#include "platform/app/engine.h"

#include <cassert>

#include "platform/ui/widget_loaders.h"

namespace platform {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(const EngineConfig& config, std::unique_ptr<PreferencesStore> preferences)
    : resources(config.resourcesRoot),
      screenSize(config.screenSize),
      preferences_(preferences ? std::move(preferences) : PreferencesStore::InMemory()),
      scene_(std::make_unique<Scene>()) {
  random.Seed(config.seed);
  RegisterWidgetLoaders(templates);
}

Engine::~Engine() {
  // The scene's objects go first, while the services (and the scene itself) that their destroy
  // hooks reach are all still there.
  Scope keep(*this);
  scene_->DestroyAll();
  scene_.reset();
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

Engine::Scope::Scope(Engine& engine) : previous_(gCurrent) { gCurrent = &engine; }
Engine::Scope::~Scope() { gCurrent = previous_; }

}  // namespace platform
