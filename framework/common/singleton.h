#pragma once
// Singleton<T>: the one scene instance of a manager component, reached through T::Inst().
//
//   class InputManager : public Singleton<InputManager> { ... };
//   InputManager* input = InputManager::Inst();
//
// Inst() takes the first active T in the scene, or makes one on a new object
// "(singleton) <type name>" under the shared object "SingletonRoot". SingletonRoot survives scene
// changes, and with it every singleton made under it. Once a T is destroyed (the application is
// shutting down), Inst() returns null for the rest of the run, so nothing recreates a manager
// during teardown. A run ends with its SingletonRoot, which goes only with the whole scene: the
// next engine in the same process (tests, tools) starts afresh.
//
// Main thread only, like the scene. The class-wide lock is re-entrant, because T's Awake runs
// inside Inst() while the lock is held and may call Inst() itself.

#include <cstdint>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace singleton_detail {

inline constexpr const char* kRootName = "SingletonRoot";
inline constexpr const char* kObjectPrefix = "(singleton) ";

// The object "SingletonRoot", found or made (and kept across scene changes).
platform::SceneObject& SingletonRoot(platform::Scene& scene);
// Whether a SingletonRoot is alive, and a count of those destroyed so far: a run is the life of
// one root.
bool SingletonRootAlive();
std::uint64_t SingletonRootRun();
// A readable type name ("InputManager") from the compiler's type information.
std::string TypeName(const std::type_info& type);

}  // namespace singleton_detail

template <class T>
class Singleton : public platform::Component {
 public:
  static T* Inst() {
    platform::Scene& scene = platform::Engine::Current().GetScene();
    mSingletonRoot = singleton_detail::SingletonRoot(scene).Ref();
    if (applicationIsQuitting && quitRun != singleton_detail::SingletonRootRun()) applicationIsQuitting = false;
    if (applicationIsQuitting) return nullptr;

    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (!Instance) {
      auto found = scene.FindObjectsOfType<T>();
      if (!found.empty()) {
        Instance = found.front();
        if (found.size() > 1) {
          platform::LogWarning(fmt::format("Singleton: {} objects of type {} in the scene; using the first",
                                           found.size(), singleton_detail::TypeName(typeid(T))));
        }
        return Instance;
      }
      platform::SceneObject& holder =
          scene.CreateObject(singleton_detail::kObjectPrefix + singleton_detail::TypeName(typeid(T)), mSingletonRoot.Get());
      T& made = holder.AddComponent<T>();
      // T's Awake may already have set Instance through a nested Inst(); both name the same T.
      Instance = &made;
    }
    return Instance;
  }

 protected:
  Singleton() = default;

  // Derived managers put their own teardown here; OnDestroy itself belongs to the base.
  virtual void OnSingletonDestroy() {}

 private:
  void OnDestroy() final {
    OnSingletonDestroy();
    // A T outliving the root of its run (it was made before the root, and the scene goes in
    // reverse order) ends nothing: that run is over already.
    if (singleton_detail::SingletonRootAlive()) {
      applicationIsQuitting = true;
      quitRun = singleton_detail::SingletonRootRun();
    }
    if (Instance == static_cast<T*>(this)) Instance = nullptr;
  }

  inline static platform::ObjectRef mSingletonRoot;
  inline static T* Instance = nullptr;
  inline static std::recursive_mutex mLock;
  inline static bool applicationIsQuitting = false;
  inline static std::uint64_t quitRun = 0;
};
