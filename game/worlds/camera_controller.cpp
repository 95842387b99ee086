/*
 * Orbits a target by easing: the rotate actions change only the held flags and the angle, and
 * after each frame's updates LateUpdate turns the angle into a wanted spot and moves the object
 * part of the way there. While the target reference yields null, the camera stays put.
 */
#include "game/worlds/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

void CameraController::SetTargetObject(platform::SceneObject* target) {
  Target = target != nullptr ? target->Ref() : platform::ObjectRef{};
}

bool CameraController::OnActionTrigger(std::string_view actionID) {
  if (actionID == RotateCounterClockwiseAction) RotateRightPressed = true;
  if (actionID == RotateClockwiseAction) RotateLeftPressed = true;
  UpdateInput();
  return true;
}

bool CameraController::OnActionEnd(std::string_view actionID) {
  if (actionID == RotateCounterClockwiseAction) RotateRightPressed = false;
  if (actionID == RotateClockwiseAction) RotateLeftPressed = false;
  return true;
}

// Each call turns by one frame's step, and both flags together cancel out. At 60 frames per second
// a step is about 0.83 degrees, so going down from 0 gives -0.83, which wraps to 359.17.
void CameraController::UpdateInput() {
  if (RotateLeftPressed && !RotateRightPressed) YAxisRot += FrameTime() * RotationSpeed;
  if (RotateRightPressed && !RotateLeftPressed) YAxisRot -= FrameTime() * RotationSpeed;
  YAxisRot = std::fmod(YAxisRot, 360.0f);
  if (YAxisRot < 0.0f) YAxisRot += 360.0f;
  if (YAxisRot >= 360.0f) YAxisRot = 0.0f;  // a tiny negative angle can round up to 360
}

platform::Vector3 CameraController::WantedPosition() const {
  const platform::SceneObject* target = Target.Get();
  if (target == nullptr) return Object().Position();
  const platform::Vector3 offset = platform::Vector3{-1.0f, 0.0f, 0.0f} * ZAxisDist + platform::Vector3::Up() * YAxisDist;
  return target->Position() + platform::Quaternion::AngleAxis(YAxisRot, platform::Vector3::Up()) * offset;
}

// Distances assigned before Awake are overwritten here.
void CameraController::Awake() {
  ZAxisDist = ZAxisDistOrig;
  YAxisDist = YAxisDistOrig;
}

void CameraController::Start() {
  cameraStartPos = Object().Position();
  cameraStartForward = Object().Rotation() * platform::Vector3::Forward();
  UpdatePosition();
}

void CameraController::LateUpdate() { UpdatePosition(); }

void CameraController::UpdatePosition() {
  const platform::SceneObject* target = Target.Get();
  if (target == nullptr) return;
  const platform::Vector3 wanted = WantedPosition();
  // A frame of 1/60 second covers 5% of the remaining way; the clamp stops one longer than 1/3
  // second from overshooting.
  const float t = std::clamp(FrameTime() * FollowRate, 0.0f, 1.0f);
  platform::SceneObject& self = Object();
  self.SetPosition(platform::Vector3::Lerp(self.Position(), wanted, t));
  // The look direction is taken from the wanted spot, not the current one, so it does not depend
  // on how far the move has got.
  const platform::Quaternion look = platform::Quaternion::LookRotation(target->Position() - wanted);
  self.SetRotation(platform::Quaternion::Slerp(self.Rotation(), look, t));
}

float CameraController::FrameTime() const { return Object().GetScene().DeltaTime(); }
