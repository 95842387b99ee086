/*
 * Gathers the active colliders on the masked layers that contain the ray's x and y, then sorts
 * them nearest first. Raycast does the same full search and keeps the front hit.
 */
#include "platform/scene/physics.h"

#include <algorithm>

#include "platform/scene/sprite_renderer.h"

namespace platform {

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray, std::uint32_t layerMask) {
  struct Candidate {
    RaycastHit hit;
    float z;
    int order;
    std::size_t sequence;
  };
  std::vector<Candidate> found;
  std::size_t sequence = 0;
  for (BoxCollider* c : scene.FindObjectsOfType<BoxCollider>()) {
    ++sequence;
    if (!c->IsActiveAndEnabled()) continue;
    SceneObject& o = c->Object();
    if (!((layerMask >> o.Layer()) & 1u)) continue;
    float z = o.Position().z;
    // A collider exactly at the origin's z still counts.
    if (z < ray.origin.z) continue;
    if (!c->Contains(ray.origin.XY())) continue;
    const SpriteRenderer* s = o.GetComponentInChildren<SpriteRenderer>();
    // Without a sprite on or below the object, the order counts as 0.
    found.push_back({{c, &o, {ray.origin.x, ray.origin.y, z}}, z, s ? s->sortingOrder : 0, sequence});
  }
  // When z and order both tie, the collider found later wins: sequence 7 comes before sequence 3.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.order != b.order) return a.order > b.order;
    return a.sequence > b.sequence;
  });
  std::vector<RaycastHit> hits;
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.hit);
  return hits;
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, std::uint32_t layerMask) {
  auto hits = RaycastAll(scene, ray, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace platform
