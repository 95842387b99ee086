#pragma once
// ObjectRef: a handle to a scene object that reads as gone once the object is destroyed.
//
// Scene objects live in slots of their Scene; a handle names the slot and the generation it was
// issued for. Destroying the object bumps the generation, so every handle to it (and every later
// handle to a recycled slot's previous tenant) resolves to null. A default handle is null.

#include <cstdint>

namespace platform {

class Scene;
class SceneObject;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Scene* scene, std::uint32_t index, std::uint32_t generation)
      : scene_(scene), index_(index), generation_(generation) {}

  // The object, or null when it was destroyed or the handle is empty.
  SceneObject* Get() const;
  SceneObject* operator->() const { return Get(); }
  SceneObject& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Two handles are equal when they were issued for the same object, alive or not.
  bool operator==(const ObjectRef& o) const {
    return scene_ == o.scene_ && index_ == o.index_ && generation_ == o.generation_;
  }

  std::uint32_t Index() const { return index_; }
  std::uint32_t Generation() const { return generation_; }
  // The scene that issued the handle (null for an empty one); identity only, for keyed tables.
  const Scene* IssuingScene() const { return scene_; }

 private:
  Scene* scene_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace platform
