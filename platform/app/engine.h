#pragma once
// Engine: the services every scene object can reach — clocks, randomness, routines, delayed calls,
// tweens, the scene and the scenes by build index, resources, input and the preferences store.
//
// One Engine exists per running game; Engine::Current() is the one installed by the running
// Application (or by a test through Engine::Scope). Platform pieces themselves never use it: they
// take what they need as arguments, so each tests on its own.

#include <filesystem>
#include <memory>

#include "platform/input/input.h"
#include "platform/prefs/preferences_store.h"
#include "platform/app/scene_manager.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/scene/template_library.h"
#include "platform/time/clock.h"
#include "platform/time/delayed_calls.h"
#include "platform/time/random.h"
#include "platform/time/routine_runner.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_system.h"

namespace platform {

struct EngineConfig {
  std::filesystem::path resourcesRoot;
  std::uint64_t seed = 1;
  Vector2 screenSize{1080, 1920};
};

class Engine {
 public:
  // The preferences store is opened by the caller (it may fail, and that is the caller's to report).
  Engine(const EngineConfig& config, std::unique_ptr<PreferencesStore> preferences);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock clock;
  Random random;
  RoutineRunner routines{clock};
  DelayedCalls delayedCalls{clock};
  TweenManager tweens;
  Resources resources;
  SpriteLibrary sprites{resources};
  TemplateLibrary templates{resources, sprites};
  Input input;
  // Screen widgets: layout, drawing order, hit tests and pointer routing (see Application).
  UISystem ui;
  Vector2 screenSize;
  // The scenes by build index and the loading of one (switches happen at the end of a frame).
  SceneManager scenes{*this};

  PreferencesStore& Preferences() { return *preferences_; }

  // Asks the application to end after the current frame (the back key on the city).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Destroyed last, so components tearing down can still reach every service above.
  Scene& GetScene() { return *scene_; }

  static Engine& Current();
  static bool HasCurrent();

  // Makes an engine current for as long as the scope lives (tests, tools).
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

 private:
  std::unique_ptr<PreferencesStore> preferences_;
  std::unique_ptr<Scene> scene_;
  bool quitRequested_ = false;
};

}  // namespace platform
