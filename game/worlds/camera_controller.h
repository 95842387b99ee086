#pragma once
// CameraController: an orbit camera component. It keeps its object at a sideways (ZAxisDist) and
// upward (YAxisDist) distance from a target, turned about the target's vertical axis by YAxisRot
// degrees, and eases towards that spot and towards looking at the target after every frame's
// updates. The rotate actions turn it at 50 degrees per second. No action of the game's input
// manager is bound to it; whether a scene uses it is scene content.

#include <string_view>

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace platform {
class SceneObject;
}

class CameraController : public platform::Component {
 public:
  static constexpr std::string_view RotateCounterClockwiseAction = "RotateCameraCounterClockwise";
  static constexpr std::string_view RotateClockwiseAction = "RotateCameraClockwise";
  static constexpr float FollowRate = 3.0f;    // fraction of the way per second
  static constexpr float RotationSpeed = 50.0f;  // degrees per second

  float ZAxisDistOrig = 8.0f;
  float YAxisDistOrig = 8.0f;
  float ZAxisDist = 8.0f;
  float YAxisDist = 8.0f;
  float YAxisRot = 0.0f;  // degrees, kept in [0, 360)
  bool RotateLeftPressed = false;
  bool RotateRightPressed = false;
  platform::Vector3 cameraStartPos;
  platform::Vector3 cameraStartForward;

  platform::SceneObject* TargetObject() const { return Target.Get(); }
  void SetTargetObject(platform::SceneObject* target);

  // Both return true (the action is handled).
  bool OnActionTrigger(std::string_view actionID);
  bool OnActionEnd(std::string_view actionID);
  // Turns by the frame's rotation when exactly one rotate action is held, then wraps YAxisRot.
  void UpdateInput();

  // The spot the camera eases towards; its own position when there is no target.
  platform::Vector3 WantedPosition() const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void UpdatePosition();
  float FrameTime() const;

  platform::ObjectRef Target;
};
