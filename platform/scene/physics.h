#pragma once
// Hit tests of a ray against box colliders on chosen layers. Rays run along +z (orthographic
// cameras look that way), so a collider is hit when its rectangle contains the ray's x and y and it
// does not lie behind the origin. Hits come nearest first: smaller z first, and among equal z the
// one drawn on top first (higher sorting order of the sprite on the object or below it).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

namespace platform {

struct RaycastHit {
  BoxCollider* collider = nullptr;
  SceneObject* object = nullptr;
  Vector3 point;
};

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, std::uint32_t layerMask);
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, std::uint32_t layerMask);

}  // namespace platform
