#pragma once
// ComponentBinding: the base of every binding component. It knows a relative `path`, resolves its
// absolute path through the RootPathComponents above it and its context through the bindings and
// ContextComponent above it, observes that path through a BindingObject and hands every value to
// OnBindingValueChangedEvent (the typed bindings' value pipeline).
//
// Set-up (InitComponent), run when the binding is created and again when it first runs: it waits,
// end of frame after end of frame, until its object has a parent; then the path is `path`, the
// context is resolved, the root paths applied, and a BindingObject made once a context is known.
// An enabled binding follows its path from then on (the current value is delivered at once); a
// disabled one does not, and gets the current value again when re-enabled. A binding without a
// reachable context stays blank and says nothing.
//
// Common template members of every binding: "path" (relative path) and "indexPath" (a format with
// one "{0}", see the typed bindings).

#include <memory>
#include <string>
#include <string_view>

#include "framework/binding/binding_object.h"
#include "framework/binding/context.h"
#include "platform/scene/component.h"

namespace platform {
class SceneObject;
}  // namespace platform

class ComponentBinding : public platform::Component {
 public:
  ComponentBinding();
  ~ComponentBinding() override;

  std::string path;
  std::string indexPath;

  // The resolved absolute path.
  const std::string& ContextPath() const { return internalPath; }
  // Ignores an empty path; otherwise moves the binding there and re-delivers the value.
  virtual void SetContextPath(std::string value);

  const std::shared_ptr<Context>& ComponentContext() const { return context; }
  // Moves the binding (and its BindingObject) to `value`; a binding that had none finishes its
  // set-up with it.
  void SetContext(std::shared_ptr<Context> value);

  bool Inited() const { return inited; }
  const BindingObject* GetBindingObject() const { return bindingObject.get(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Re-delivers the current value (after a path change).
  virtual void OnRefreshComponent();
  // Recomputes the absolute path from `path` and the root paths above.
  virtual void RefreshPath();
  // The set-up described above; runs at once when the object has a parent, else waits for one.
  void InitComponent();

 protected:
  // Receives every value of the path while the binding follows it.
  virtual void OnBindingValueChangedEvent(const DataValue& newValue) = 0;

 private:
  friend class BindingSetUp;
  void FinishInit();
  void ResolveContext();
  void SetupBinding();
  void Follow();
  void StopFollowing();

  std::shared_ptr<Context> context;
  std::unique_ptr<BindingObject> bindingObject;
  ComponentBinding* parentComponent = nullptr;
  std::string internalPath;
  bool inited = false;
  bool following = false;
  bool waitingForParent = false;
  BindingObject::Callback listener;
};
