#pragma once
// CameraSizeController: fits the game's orthographic cameras to the player's progression in the
// displayed world, at once or with a smooth zoom. The three cameras (tagged "MainCamera",
// "DragCamera", "UICamera") always share one size; only the main camera moves.
//
// Targets come from the displayed world's progression table (the data provider's camera size and
// position for World::ActiveWorld()). A smooth refit first completes whatever tweens run on the
// main camera's object, so a zoom still under way settles at its own target and the next one
// starts from there, never from a midway size.

#include "platform/ecs/i_initialize_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

class DataProvider;

class CameraSizeController : public platform::IInitializeSystem {
 public:

  // Finds the cameras by tag in the engine's scene and fits them at once.
  explicit CameraSizeController(DataProvider& dataProvider);
  // Stops its own zooms, which refer to it.
  ~CameraSizeController() override;
  CameraSizeController(const CameraSizeController&) = delete;
  CameraSizeController& operator=(const CameraSizeController&) = delete;

  void Initialize() override {}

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
  void SetSizes(float size);
  void PlaceMainCamera(float x, float y);

  DataProvider& dataProvider;
  platform::ComponentRef<platform::Camera> mainCamera;
  platform::ComponentRef<platform::Camera> dragCamera;
  platform::ComponentRef<platform::Camera> uiCamera;
  platform::TweenHandle sizeTween;
  platform::TweenHandle positionTween;
};
