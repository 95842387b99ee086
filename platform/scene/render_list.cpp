/*
 * Turns a scene into sorted lists of things to draw. BuildRenderList walks the scene for one layer
 * mask, while BuildFrameDrawLists walks it once, collects cameras and drawables together and then
 * filters the drawables by each camera's culling mask. Both make items with AsDrawItem and order
 * them with SortBackToFront. Both also number the active objects in the same way, so ties come out
 * alike.
 */
#include "platform/scene/render_list.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace platform {

namespace {

// The drawable a component is, if any.
bool AsDrawItem(SceneObject& o, Component* c, std::uint32_t sequence, DrawItem& item) {
  if (c->Role() == DrawRole::None || c->Role() == DrawRole::Camera) return false;
  item = DrawItem{};
  item.object = &o;
  item.z = o.Position().z;
  item.sequence = sequence;
  // The casts below rely on the role matching the component's concrete type. Sprite renderers
  // without a sprite and stopped effects give no item; text is listed whatever it holds.
  switch (c->Role()) {
    case DrawRole::Sprite: {
      auto* s = static_cast<SpriteRenderer*>(c);
      if (!s->sprite) return false;
      item.sprite = s;
      item.sortingOrder = s->sortingOrder;
      return true;
    }
    case DrawRole::Text: {
      auto* t = static_cast<TextRenderer*>(c);
      item.text = t;
      item.sortingOrder = t->sortingOrder;
      return true;
    }
    case DrawRole::Particles: {
      auto* p = static_cast<ParticleEffect*>(c);
      if (!p->IsPlaying()) return false;
      item.particles = p;
      item.sortingOrder = p->sortingOrder;
      return true;
    }
    default: return false;
  }
}

// Sorting order outweighs z: order 0 at z 5 is drawn first, then order 0 at z 1, then order 1 at z
// 9. Components of one object share a sequence number, so the stable sort keeps them in component
// order.
void SortBackToFront(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });
}

// Active objects in scene order (parents before children), as Scene::ForEachObject visits them;
// nothing is changed while walking, so the child lists need no copies.
template <class Visit>
void WalkActive(SceneObject& o, Visit& visit) {
  if (!o.ActiveSelf()) return;
  visit(o);
  for (SceneObject* child : o.Children()) WalkActive(*child, visit);
}

}  // namespace

std::vector<DrawItem> BuildRenderList(const Scene& scene, std::uint32_t layerMask) {
  std::vector<DrawItem> items;
  std::uint32_t sequence = 0;
  scene.ForEachObject(
      [&](SceneObject& o) {
        // Counted before the layer test, so an object's number does not depend on the mask.
        ++sequence;
        if (!((layerMask >> o.Layer()) & 1u)) return;
        for (const auto& c : o.Components()) {
          if (c->Role() == DrawRole::None || !c->IsActiveAndEnabled()) continue;
          DrawItem item;
          if (AsDrawItem(o, c.get(), sequence, item)) items.push_back(item);
        }
      },
      false);
  SortBackToFront(items);
  return items;
}

FrameDrawLists BuildFrameDrawLists(const Scene& scene) {
  FrameDrawLists lists;
  std::vector<DrawItem> all;
  // Runs parallel to `all`: layers[i] is the layer of all[i], so both must be pushed together.
  std::vector<int> layers;
  std::uint32_t sequence = 0;
  auto visit = [&](SceneObject& o) {
    ++sequence;
    for (const auto& c : o.Components()) {
      if (c->Role() == DrawRole::None || !c->IsActiveAndEnabled()) continue;
      if (c->Role() == DrawRole::Camera) {
        lists.cameras.push_back(static_cast<Camera*>(c.get()));
        continue;
      }
      DrawItem item;
      if (AsDrawItem(o, c.get(), sequence, item)) {
        all.push_back(item);
        layers.push_back(o.Layer());
      }
    }
  };
  for (SceneObject* root : scene.Roots()) WalkActive(*root, visit);
  std::stable_sort(lists.cameras.begin(), lists.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // One list is added per camera, even an empty one, so cameras[i] and items[i] belong together.
  for (const Camera* camera : lists.cameras) {
    std::vector<DrawItem>& items = lists.items.emplace_back();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if ((camera->cullingMask >> layers[i]) & 1u) items.push_back(all[i]);
    }
    SortBackToFront(items);
  }
  return lists;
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
