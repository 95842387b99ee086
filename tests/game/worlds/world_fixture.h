/*
 * Sets the stage for the world tests in two steps: the constructor makes what the worlds need, and
 * StartWorlds creates and initialises the worlds themselves. First, Second and Grid index the
 * worlds vector, so they may be used only after StartWorlds. The recorders keep the calls they
 * receive, in order, for a test to compare afterwards. The active world is static state of World
 * that outlives a single test, so it is reset both on the way in and on the way out.
 */
#pragma once
// The hand-made game of game_content_fixture.h with its worlds: the three tagged cameras, the
// world manager, the camera controller and both worlds (made by StartWorlds, so a test can set the
// player's progress first), with a recording binding context, view stack and info notices.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/entities/game_content_fixture.h"
#include "game/worlds/camera_size_controller.h"
#include "game/worlds/grid_cell_controller.h"
#include "game/worlds/i_info_notices.h"
#include "game/worlds/i_view_stack.h"
#include "game/worlds/i_world_data_context.h"
#include "game/worlds/world.h"
#include "game/worlds/world_manager.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace world_testing {

class RecordingWorldDataContext : public IWorldDataContext {
 public:
  void SetInfoPopup(std::string title, std::string description, std::string imageState) override {
    popups.emplace_back(std::move(title), std::move(description), std::move(imageState));
  }
  void UpdateGreenlandWorldButtons(bool value) override { greenland.push_back(value); }
  void UpdateSunsetWorldButtons(bool value) override { sunset.push_back(value); }
  void UpdateSunsetButtonAnimation(bool value) override { sunsetAnimation.push_back(value); }
  void SetPrestigeButtonVisible(bool value) override { prestige.push_back(value); }

  std::vector<std::tuple<std::string, std::string, std::string>> popups;
  // One entry per call, so a test can tell a repeated or missing update from a correct last value.
  std::vector<bool> greenland, sunset, sunsetAnimation, prestige;
};

class RecordingViewStack : public IViewStack {
 public:
  void PushView(std::string_view viewId, bool transitionOutTop) override {
    pushed.emplace_back(viewId);
    lastTransitionOutTop = transitionOutTop;
    current = std::string(viewId);
  }
  std::optional<std::string> CurrentViewId() const override { return current; }

  std::vector<std::string> pushed;
  // Empty until the first push, so a test starts with no view open.
  std::optional<std::string> current;
  bool lastTransitionOutTop = true;
};

// The info panel's messages as the worlds and grids tell them (title, text, picture state).
class RecordingInfoNotices : public IInfoNotices {
 public:
  void ShowInfo(std::string_view title, std::string_view text, std::string_view picture) override {
    // The views are copied into strings because the caller's text need not outlive the call.
    shown.emplace_back(std::string(title), std::string(text), std::string(picture));
  }
  std::vector<std::tuple<std::string, std::string, std::string>> shown;
};

class WorldFixture : public game_content_testing::GameContentFixture {
 protected:
  explicit WorldFixture(const game_content_testing::ContentEdit& edit = {}) : GameContentFixture(edit) {
    World::SetActiveWorld(WorldType::First);
    GridCellController::Register(engine->templates);
    mainCamera = AddCamera("MainCamera", -10.0f);
    dragCamera = AddCamera("DragCamera", -9.0f);
    uiCamera = AddCamera("UICamera", -8.0f);
    worldManager = std::make_unique<WorldManager>(*builder);
  }
  ~WorldFixture() override {
    // The worlds go before the reset, because SetActiveWorld tells its listeners about the change
    // and no world of this test should be alive by then.
    worlds.clear();
    World::SetActiveWorld(WorldType::First);
  }

  platform::Camera* AddCamera(const char* tag, float z) {
    platform::SceneObject& object = Scene().CreateObject(tag);
    object.SetTag(tag);
    object.SetPosition({0, 0, z});
    return &object.AddComponent<platform::Camera>();
  }

  // Both worlds, initialised as the start-up does.
  void StartWorlds() {
    // To start again within a test, clear worlds first: new worlds are appended, so First() and
    // Second() would otherwise still return the old pair.
    cameras = std::make_unique<CameraSizeController>(*provider);
    for (WorldType type : {WorldType::First, WorldType::Second}) {
      auto world = std::make_unique<World>(type, *worldManager, &context, views, *cameras, nullptr);
      world->SetInfoNotices(notices);
      // Registering has to come before Initialize, which runs the initialise steps of the
      // registered controllers; the grid's step is the one that fills its cells.
      world->RegisterControllers();
      world->Initialize();
      worlds.push_back(std::move(world));
    }
  }
  World& First() { return *worlds[0]; }
  World& Second() { return *worlds[1]; }
  WGridController& Grid(WorldType type = WorldType::First) {
    // The enum value serves as the index, which relies on StartWorlds adding the worlds in the
    // order First, Second.
    return *worlds[static_cast<std::size_t>(type)]->GridController.Get();
  }

  // Writes the record directly and is meant for use before StartWorlds. A test that wants running
  // worlds to react to a new level calls provider->GainExperience instead.
  void SetExp(WorldType world, std::int32_t exp) { Record().WorldData(world).SetExp(exp); }

  // A building of the world's catalogue placed at (x, y) without saving.
  GameEntity& PlaceBuilding(std::string_view id, int x, int y, WorldType world = WorldType::First) {
    GameEntity& e = builder->CreateEntity(Building(id));
    // Placing the entity on the grid is what brings it into the manager's list and gives it an id;
    // CreateEntity alone does neither.
    Grid(world).PositionEntity(e, x, y, false, nullptr);
    return e;
  }

  RecordingWorldDataContext context;
  RecordingViewStack views;
  RecordingInfoNotices notices;
  platform::Camera* mainCamera = nullptr;
  platform::Camera* dragCamera = nullptr;
  platform::Camera* uiCamera = nullptr;
  std::unique_ptr<WorldManager> worldManager;
  std::unique_ptr<CameraSizeController> cameras;
  std::vector<std::unique_ptr<World>> worlds;
};

}  // namespace world_testing
