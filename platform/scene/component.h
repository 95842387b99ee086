#pragma once
// Component: behaviour and data attached to a scene object.
//
// Lifecycle, in the order a component sees it:
//   Awake      once, right after the object (tree) it belongs to is built — for a scene load or a
//              template instantiation this runs for every component of the tree, inactive objects
//              included, before any OnEnable; see Scene for the order between components.
//   OnEnable   whenever it becomes active and enabled (after Awake on creation).
//   Start      once, at the start of the first frame in which it is active and enabled.
//   Update     every frame while active and enabled, ordered by UpdateOrder() then creation order.
//   LateUpdate every frame after every Update.
//   OnDisable  whenever it stops being active and enabled (also before OnDestroy).
//   OnDestroy  once, when its object is destroyed.
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: see below.

#include <cstdint>
#include <memory>

#include "platform/scene/object_ref.h"

namespace platform {

class SceneObject;

// What a component is to the painters, noted once when it is attached, so drawing a frame needs
// no type tests of every component.
enum class DrawRole : std::uint8_t { None, Camera, Sprite, Text, Particles };

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *object_; }
  ObjectRef ObjectHandle() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in its hierarchy.
  bool IsActiveAndEnabled() const;

  // Lower values update first. The game root uses a low value so its frame logic runs before the
  // input manager and the views.
  virtual int UpdateOrder() const { return 0; }
  // Lower values get Awake first when a whole scene is built. The game root's start-up looks up
  // views and controllers that register themselves in their own Awake, so it runs last.
  virtual int CreationOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The scene walks only components that do something in these: the first call of a hook a class
  // does not override takes the component off that hook's list (its body does nothing anyway).
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Application notifications, delivered to every active and enabled component before the frame's
  // other hooks: the app went to the background (true) or came back (false); the window lost or
  // gained focus; the application is about to quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  std::uint64_t Serial() const { return serial_; }
  bool IsDestroyed() const { return destroyed_; }
  DrawRole Role() const { return drawRole_; }

 private:
  friend class SceneObject;
  friend class Scene;

  SceneObject* object_ = nullptr;
  std::uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  DrawRole drawRole_ = DrawRole::None;
  bool updates_ = true;      // cleared by the default Update: the scene stops calling it
  bool lateUpdates_ = true;  // likewise for LateUpdate
};

// A handle to a component that reads as null once the component or its object is gone.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* component)
      : object_(component ? component->ObjectHandle() : ObjectRef{}),
        serial_(component ? component->Serial() : 0),
        component_(component) {}

  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  ObjectRef object_;
  std::uint64_t serial_ = 0;
  T* component_ = nullptr;
};

}  // namespace platform
