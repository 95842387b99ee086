#pragma once
// CameraSizeController: fits the game's orthographic cameras to the player's progression in the
// displayed world, at once or with a smooth zoom. The three cameras (tagged "MainCamera",
// "DragCamera", "UICamera") always share one size; only the main camera moves.
//
// Targets: with an open-area source, the frame that shows the displayed world's unlocked cells
// whole, centred between the interface's bars (CameraFraming), for the window's current size;
// without one, or while it has no area, the displayed world's progression table (the data
// provider's camera size and position for World::ActiveWorld()). A change of window size refits
// at once. A smooth refit first completes whatever tweens run on the
// main camera's object, so a zoom still under way settles at its own target and the next one
// starts from there, never from a midway size.

#include <functional>
#include <optional>

#include "game/worlds/camera_framing.h"
#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

class DataProvider;

class CameraSizeController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:

  // Finds the cameras by tag in the engine's scene and fits them at once.
  explicit CameraSizeController(DataProvider& dataProvider);
  // Stops its own zooms, which refer to it.
  ~CameraSizeController() override;
  CameraSizeController(const CameraSizeController&) = delete;
  CameraSizeController& operator=(const CameraSizeController&) = delete;

  void Initialize() override {}
  // Refits at once when the window changed size since the last fit.
  void Execute() override;

  // The displayed world's open area in scene units, or nothing while it has none.
  using OpenAreaSource = std::function<std::optional<FramingArea>()>;
  void SetOpenAreaSource(OpenAreaSource source) { openAreaSource = std::move(source); }

  // Zooms and moves over cameraZoomOutTime seconds ("Data/gameConfig"): the size glides; the main
  // camera's x jumps to its target on the first step while its y glides.
  void UpdateSizeAndPosition();
  // Sets size and position at once; a smooth zoom still under way is stopped so it cannot undo
  // the new framing.
  void UpdateSizeAndPositionInstant();

  platform::Camera* MainCamera() const { return mainCamera.Get(); }

  float currCameraSize = 0.0f;
  float currXPos = 0.0f;
  float currYPos = 0.0f;

 private:
  CameraFrame Target() const;
  void SetSizes(float size);
  void PlaceMainCamera(float x, float y);

  DataProvider& dataProvider;
  platform::ComponentRef<platform::Camera> mainCamera;
  platform::ComponentRef<platform::Camera> dragCamera;
  platform::ComponentRef<platform::Camera> uiCamera;
  platform::TweenHandle sizeTween;
  platform::TweenHandle positionTween;
  OpenAreaSource openAreaSource;
  platform::Vector2 fittedScreen;
};
