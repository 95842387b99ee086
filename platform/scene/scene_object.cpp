/*
 * Implements the scene tree's nodes: switching activity, reparenting, lookup by path, and
 * conversion between local and world space. Local transforms and the activeSelf_ flags are what is
 * stored; world values are worked out through parent_ on each ask, while activeInHierarchy_ is a
 * cache that PropagateActivity refreshes after SetActive or SetParent. Hook delivery, the list of
 * roots and the destruction of components are handed to the owning Scene.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/scene.h"

namespace platform {

SceneObject* ObjectRef::Get() const {
  return scene_ ? scene_->Resolve(index_, generation_) : nullptr;
}

ObjectRef Component::ObjectHandle() const { return object_ ? object_->Ref() : ObjectRef{}; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or before the component is attached, only the flag is recorded and no hook is
  // delivered. Template loaders rely on this to switch off a component that has no object yet.
  if (!object_ || destroyed_ || !awoken_) return;
  Scene& scene = object_->GetScene();
  if (IsActiveAndEnabled()) {
    scene.NotifyEnabled(*this);
  } else {
    scene.NotifyDisabled(*this);
  }
}

SceneObject::SceneObject(Scene* scene, ObjectRef ref, std::string name)
    : scene_(scene), ref_(ref), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ComputeActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return !destroyed_;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  // The old state must be read before the flag changes, since PropagateActivity compares the two.
  // Under an inactive parent both are false, so the flag changes but no hook runs.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  PropagateActivity(was);
}

// Delivers OnEnable/OnDisable to this subtree after its hierarchy activity may have changed.
void SceneObject::PropagateActivity(bool wasActive) {
  bool now = ComputeActiveInHierarchy();
  activeInHierarchy_ = now;
  if (now == wasActive) return;
  // Every flag of the subtree is set before any hook runs, so hooks read the new state everywhere.
  // Children inactive by themselves stay inactive either way and are not visited. Hooks then visit
  // a snapshot: they may reshape the tree.
  std::vector<ObjectRef> subtree;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->activeInHierarchy_ = now;
    subtree.push_back(o->ref_);
    // Children go on the stack in reverse so that they come off in sibling order: for A and B, B
    // is pushed first, then A and its descendants are visited before B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      if ((*it)->activeSelf_) stack.push_back(*it);
    }
  }
  for (const ObjectRef& ref : subtree) {
    // A hook run for an earlier object may have destroyed this one, in which case its handle gives
    // null.
    SceneObject* o = ref.Get();
    if (!o) continue;
    // The pointers are copied because a hook may attach components and so reallocate components_.
    // A component destroyed meanwhile is skipped by its flag.
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
      if (c->destroyed_ || !c->awoken_) continue;
      if (now && c->IsActiveAndEnabled()) scene_->NotifyEnabled(*c);
      if (!now) scene_->NotifyDisabled(*c);
    }
  }
}

void SceneObject::SetSurvivesSceneChange(bool keep) {
  // Only whole trees survive: a child kept alone would lose its parent anyway.
  if (keep && parent_) SetParent(nullptr, true);
  survivesSceneChange_ = keep;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

SceneObject* SceneObject::FindByPath(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "a//b" finds the same object as "a/b", and an empty path gives
    // this object itself.
    current = part.empty() ? current : current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

int SceneObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->Roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || destroyed_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  bool wasActive = ActiveInHierarchy();
  // The world values are taken while the old parent is still linked; once parent_ changes, the
  // same calls would answer for the new place.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();

  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    scene_->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // Only roots carry the survival flag, so gaining a parent clears it.
    survivesSceneChange_ = false;
  } else {
    scene_->AddRoot(this);
  }

  if (worldPositionStays) {
    // The new parent is already linked here, so the setters convert into its space. Scale is
    // divided per axis: a world scale of 2 under a parent scale of 4 becomes 0.5, and a zero
    // parent axis keeps the world value.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  PropagateActivity(wasActive);
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then translation: with scale 2, no rotation and position x = 3, a local
  // x of 1 gives 5 in the parent's space.
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in the opposite order, outermost parent first: x = 5 less position 3 is
  // 2, divided by scale 2 is 1. An axis with zero scale has no inverse and gives 0.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vector3 SceneObject::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

Vector3 SceneObject::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  // The component is linked to its object and listed before the scene hears of it, because
  // OnAttached may run Awake at once and that hook may look up its object or siblings.
  components_.push_back(std::move(component));
  scene_->OnAttached(c);
  return c;
}

void SceneObject::RemoveComponent(Component& component) {
  if (component.object_ != this || component.destroyed_) return;
  scene_->DestroyComponent(component);
}

}  // namespace platform
