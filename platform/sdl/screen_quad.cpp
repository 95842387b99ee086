/*
 * Works out where an object lands on screen. DrawnTransformOf applies an animator's pose to the
 * world transform, ToScreen projects the result through a camera into pixels, and MayOverlap tests
 * that quad against the screen.
 */
#include "platform/sdl/screen_quad.h"

#include <cmath>
#include <numbers>

#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace platform {

namespace {
// The nearest active animator wins; inactive ones are passed over and the search goes on upward.
const Animator* ActiveAnimatorAtOrAbove(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const auto* a = o->GetComponent<Animator>(); a && a->IsActiveAndEnabled()) return a;
  }
  return nullptr;
}

Vector2 Rotate(Vector2 v, float degrees) {
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

DrawnTransform DrawnTransformOf(const SceneObject& object) {
  Vector3 scale = object.LossyScale();
  DrawnTransform drawn{object.Position(), {scale.x, scale.y}, object.Rotation().ZDegrees()};
  const Animator* animator = ActiveAnimatorAtOrAbove(object);
  if (!animator) return drawn;
  AnimationKey pose = animator->CurrentPose();
  Vector3 anchor = animator->Object().Position();
  // The pose scales and turns the object about the animator, then shifts it: 2 units to the right,
  // scale 0.5 and a turn of 90 degrees end 1 unit above, before the offset.
  Vector2 fromAnchor = Rotate((drawn.position - anchor).XY() * pose.scale, pose.rotation);
  drawn.position = {anchor.x + fromAnchor.x + pose.offset.x, anchor.y + fromAnchor.y + pose.offset.y, drawn.position.z};
  drawn.scale = drawn.scale * pose.scale;
  drawn.zDegrees += pose.rotation;
  return drawn;
}

ScreenQuad ToScreen(const DrawnTransform& drawn, Vector2 worldSize, bool flipX, const Camera& camera,
                    Vector2 screenSize) {
  // orthographicSize is half the view height: size 5 on a 1000 pixel high screen gives 100 pixels
  // per unit.
  float pixelsPerUnit = camera.orthographicSize > 0 ? screenSize.y * 0.5f / camera.orthographicSize : 0.0f;
  ScreenQuad quad;
  quad.center = camera.WorldToScreenPoint(drawn.position, screenSize);
  quad.size = {std::abs(worldSize.x * drawn.scale.x) * pixelsPerUnit,
               std::abs(worldSize.y * drawn.scale.y) * pixelsPerUnit};
  // Scene angles turn counter-clockwise with y up; on a y-down screen the same turn is clockwise
  // in the renderer's terms, hence the sign.
  quad.angleDegrees = -drawn.zDegrees;
  // A negative scale mirrors too, so together with flipX it cancels out.
  quad.flipX = flipX != (drawn.scale.x < 0);
  quad.flipY = drawn.scale.y < 0;
  return quad;
}

bool ScreenQuad::MayOverlap(Vector2 screenSize) const {
  // A turned quad is tested by half its diagonal, which may let through one just off screen but
  // doesn't drop one that shows.
  float reach = angleDegrees == 0.0f ? 0.0f : 0.5f * std::hypot(size.x, size.y);
  float halfW = angleDegrees == 0.0f ? size.x * 0.5f : reach;
  float halfH = angleDegrees == 0.0f ? size.y * 0.5f : reach;
  return center.x + halfW >= 0 && center.x - halfW <= screenSize.x && center.y + halfH >= 0 &&
         center.y - halfH <= screenSize.y;
}

}  // namespace platform
