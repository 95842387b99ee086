#pragma once
// SceneObject: a named node of the scene tree with a tag, a layer, an active flag, a transform and
// components. Objects are created and destroyed through their Scene; hold them across frames by
// ObjectRef, never by raw pointer.
//
// Transform: position, rotation and scale are kept relative to the parent; the world values are
// computed through the chain of parents (scale is applied per axis before rotation).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace platform {

class Scene;

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  ObjectRef Ref() const { return ref_; }
  Scene& GetScene() const { return *scene_; }
  bool IsDestroyed() const { return destroyed_; }

  // ---- identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // The template this object was instantiated from, empty for objects built in code.
  const std::string& SourceTemplate() const { return sourceTemplate_; }

  // ---- activity
  bool ActiveSelf() const { return activeSelf_; }
  // Kept current by SetActive, SetParent and destruction (no walk up the parents on each ask).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Kept when the scene is replaced by another (loading screens, singletons, the audio player).
  bool SurvivesSceneChange() const { return survivesSceneChange_; }
  void SetSurvivesSceneChange(bool keep);

  // ---- hierarchy
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Direct child by name, or null.
  SceneObject* FindChild(std::string_view name) const;
  // Descendant by a path of names separated by '/', e.g. "Sprite/ice"; null when absent.
  SceneObject* FindByPath(std::string_view path) const;
  // Null makes it a root. With worldPositionStays the object keeps its world position and scale.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const SceneObject* ancestor) const;
  int SiblingIndex() const;

  // ---- transform
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion r) { localRotation_ = r; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // ---- components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  // Attaches a component built elsewhere (template loading); runs its Awake like AddComponent.
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Removes (and destroys) one component at once.
  void RemoveComponent(Component& component);

 private:
  friend class Scene;
  friend class TemplateLibrary;
  SceneObject(Scene* scene, ObjectRef ref, std::string name);

  Component& Attach(std::unique_ptr<Component> component);
  void PropagateActivity(bool wasActive);
  // Whether this object and every parent is active, walking the chain (the cached flag's source).
  bool ComputeActiveInHierarchy() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (SceneObject* child : children_) child->CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  ObjectRef ref_;
  std::string name_;
  std::string tag_;
  std::string sourceTemplate_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool survivesSceneChange_ = false;

  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();

  std::vector<std::unique_ptr<Component>> components_;
};

// Inline: the frame's passes ask it of every component.
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

template <class T>
T* ComponentRef<T>::Get() const {
  SceneObject* o = object_.Get();
  if (!o || !component_) return nullptr;
  for (const auto& c : o->Components()) {
    if (c.get() == component_) return c->Serial() == serial_ && !c->IsDestroyed() ? component_ : nullptr;
  }
  return nullptr;
}

}  // namespace platform
