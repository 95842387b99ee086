/*
 * Keeps the shared parent object for singletons and counts how often it has been destroyed.
 * SingletonRoot marks the object it returns with a RootMarker, whose OnDestroy advances the
 * counter that Singleton compares with its stored quitRun.
 */
#include "framework/common/singleton.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace singleton_detail {
namespace {

// Clears the remembered root when the root goes, so no handle outlives the scene it names.
class RootMarker : public platform::Component {
 public:
  static inline platform::ObjectRef root;
  static inline std::uint64_t run = 0;
  void OnDestroy() override {
    // Destroying another marked object does not end the current run.
    if (root == Object().Ref()) {
      root = {};
      ++run;
    }
  }
};

}  // namespace

bool SingletonRootAlive() { return static_cast<bool>(RootMarker::root); }

std::uint64_t SingletonRootRun() { return RootMarker::run; }

platform::SceneObject& SingletonRoot(platform::Scene& scene) {
  // A remembered root from a different scene is not reused; the lookup below then replaces it.
  if (platform::SceneObject* kept = RootMarker::root.Get(); kept && &kept->GetScene() == &scene) return *kept;
  platform::SceneObject* root = scene.FindIncludingInactive(kRootName);
  if (!root) root = &scene.CreateObject(kRootName);
  if (!root->Parent()) root->SetSurvivesSceneChange(true);
  if (!root->GetComponent<RootMarker>()) root->AddComponent<RootMarker>();
  RootMarker::root = root->Ref();
  return *root;
}

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so it is released with free, not delete.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace singleton_detail
