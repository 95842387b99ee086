#pragma once
// Scene: owns every scene object and runs their components' lifecycle hooks.
//
// Creation order: while a build is open (BeginBuild/EndBuild, used by scene loading and template
// instantiation) components are attached without Awake; EndBuild then runs Awake for all of them —
// inactive objects included — ordered by CreationOrder() and then by attachment order, and only
// then OnEnable for those active and enabled. Outside a build, AddComponent runs Awake (and
// OnEnable) at once.
//
// Destruction is immediate for handles (they read as gone at once) and hooks (OnDisable,
// OnDestroy); the memory is released by FlushDestroyed at the end of the frame, so raw pointers
// held during the current call stay valid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/layer_table.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // ---- objects
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  void Destroy(ObjectRef ref) { Destroy(ref.Get()); }
  SceneObject* Resolve(std::uint32_t index, std::uint32_t generation) const;
  std::size_t ObjectCount() const { return liveCount_; }

  // Destroys every object that does not survive scene changes (the loading of another scene).
  void Clear();
  // Destroys every object, survivors included, and releases them (the end of the application).
  void DestroyAll();

  // ---- building (see the header comment)
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return buildDepth_ > 0; }

  // ---- queries, in tree order (roots in creation order, children in sibling order)
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  // Active objects only, like a player would see them.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindIncludingInactive(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  void ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = true) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (SceneObject* root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* root : roots_) {
      auto part = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  LayerTable& Layers() { return layers_; }
  const LayerTable& Layers() const { return layers_; }

  // ---- frame time, set by the application loop before the frame's hooks run (seconds)
  void SetFrameTime(float deltaTime, float unscaledDeltaTime) {
    deltaTime_ = deltaTime;
    unscaledDeltaTime_ = unscaledDeltaTime;
  }
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }

  // ---- frame phases, called by the application loop in this order
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  // ---- application notifications, to every active and enabled component in update order
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

 private:
  friend class SceneObject;
  friend class Component;

  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };

  // Component bookkeeping, called by SceneObject.
  void OnAttached(Component& component);
  void AwakeComponent(Component& component);
  void NotifyEnabled(Component& component);
  void NotifyDisabled(Component& component);
  void DestroyComponent(Component& component);
  void AddRoot(SceneObject* object);
  void RemoveRoot(SceneObject* object);
  void DestroyTree(SceneObject* object);
  void Broadcast(const std::function<void(Component&)>& deliver);
  void RefreshHookLists();
  // Adds an enabled component to the hook lists it belongs on, at its place.
  void ListForHooks(Component& component);
  // Where a component is in components_ (its size when it is not there).
  std::size_t PlaceOf(const Component* component) const;
  static bool RunsBefore(const Component* a, const Component* b);
  template <class Call>
  void RunHook(std::vector<std::size_t>& list, bool Component::*listed, Call call);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<SceneObject*> roots_;
  std::size_t liveCount_ = 0;

  // Every attached component, by (UpdateOrder, serial) once sorted.
  std::vector<Component*> components_;
  bool componentsSorted_ = true;
  // The enabled components whose Update / LateUpdate does something, by place in the order above:
  // rebuilt when components are attached, sorted or released; a component enabled joins at its
  // place; default hooks and components switched off leave.
  std::vector<std::size_t> updating_;  // places in components_
  std::vector<std::size_t> lateUpdating_;
  bool updatingStale_ = false;
  bool inHookPass_ = false;
  std::vector<Component*> enabledDuringPass_;
  std::vector<Component*> listAfterPass_;
  std::vector<ComponentRef<Component>> pendingStart_;
  std::vector<Component*> pendingAwake_;
  bool hasDestroyedComponents_ = false;
  std::uint64_t nextSerial_ = 1;
  int buildDepth_ = 0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;

  LayerTable layers_;
};

}  // namespace platform
