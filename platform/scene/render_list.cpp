#include "platform/scene/render_list.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace platform {

std::vector<DrawItem> BuildRenderList(const Scene& scene, std::uint32_t layerMask) {
  std::vector<DrawItem> items;
  std::uint32_t sequence = 0;
  scene.ForEachObject(
      [&](SceneObject& o) {
        ++sequence;
        if (!((layerMask >> o.Layer()) & 1u)) return;
        for (const auto& c : o.Components()) {
          if (!c->IsActiveAndEnabled()) continue;
          DrawItem item;
          item.object = &o;
          item.z = o.Position().z;
          item.sequence = sequence;
          if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
            if (!s->sprite) continue;
            item.sprite = s;
            item.sortingOrder = s->sortingOrder;
          } else if (auto* t = dynamic_cast<TextRenderer*>(c.get())) {
            item.text = t;
            item.sortingOrder = t->sortingOrder;
          } else if (auto* p = dynamic_cast<ParticleEffect*>(c.get())) {
            if (!p->IsPlaying()) continue;
            item.particles = p;
            item.sortingOrder = p->sortingOrder;
          } else {
            continue;
          }
          items.push_back(item);
        }
      },
      false);
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
  return items;
}

std::vector<Camera*> CamerasInDrawOrder(const Scene& scene) {
  std::vector<Camera*> cameras;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace platform
