/*
 * Takes a binding from its template path to a followed context value. Set-up waits for a parent,
 * since context and root paths are found by walking up the scene, then creates the BindingObject
 * once a context is known. Enabling and disabling only add or remove the listener on that object,
 * while path and context changes move its registration.
 */
#include "framework/binding/component_binding.h"

#include <utility>

#include "framework/binding/context_component.h"
#include "framework/binding/root_path_component.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

// Waits for the binding's object to get a parent, then finishes the set-up.
class BindingSetUp {
 public:
  // Fetches the binding anew after each wait and ends when the reference yields null, so no
  // pointer is kept across frames.
  static platform::Routine WaitForParent(platform::ComponentRef<ComponentBinding> binding) {
    while (ComponentBinding* b = binding.Get()) {
      if (b->Object().Parent() != nullptr) {
        b->waitingForParent = false;
        // Someone (a list placing its item) may have finished the set-up meanwhile.
        if (!b->inited) b->FinishInit();
        co_return;
      }
      co_await platform::WaitForEndOfFrame{};
    }
  }
};

ComponentBinding::ComponentBinding()
    : listener([this](const DataValue& value) { OnBindingValueChangedEvent(value); }) {}

ComponentBinding::~ComponentBinding() = default;

void ComponentBinding::Awake() { InitComponent(); }

void ComponentBinding::Start() { InitComponent(); }

void ComponentBinding::InitComponent() {
  if (Object().Parent() != nullptr) {
    FinishInit();
    return;
  }
  // Awake and Start both arrive here; the flag keeps a second call from starting another waiting
  // routine.
  if (waitingForParent) return;
  waitingForParent = true;
  platform::Engine::Current().routines.Start(this, BindingSetUp::WaitForParent(platform::ComponentRef<ComponentBinding>(this)));
}

// The order matters: the root paths are applied before SetupBinding so that a new BindingObject
// registers on the full path, and inited is set before Follow, which refuses to run without it.
void ComponentBinding::FinishInit() {
  internalPath = path;
  ResolveContext();
  RefreshPath();
  SetupBinding();
  inited = true;
  if (IsActiveAndEnabled()) Follow();
}

void ComponentBinding::ResolveContext() {
  if (context) return;
  parentComponent = nullptr;
  // Starts at the binding's own object, so another binding beside it counts as the nearest. Only
  // that nearest one is asked; if it has no context yet, the ContextComponent above decides.
  for (platform::SceneObject* o = &Object(); o != nullptr && parentComponent == nullptr; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      auto* binding = dynamic_cast<ComponentBinding*>(component.get());
      if (binding != nullptr && binding != this && !binding->IsDestroyed()) {
        parentComponent = binding;
        break;
      }
    }
  }
  if (parentComponent != nullptr && parentComponent->context) {
    context = parentComponent->context;
    return;
  }
  if (auto* owner = Object().GetComponentInParent<ContextComponent>()) context = owner->GetContext();
}

void ComponentBinding::RefreshPath() {
  std::string resolved = path;
  for (platform::SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
    auto* root = o->GetComponent<RootPathComponent>();
    if (root == nullptr || root->RootPath().empty()) continue;
    // Prefixes from the inside out: path "level" under root "slots", itself under "player",
    // becomes "slots.level" and then "player.slots.level".
    resolved = resolved.empty() ? root->RootPath() : root->RootPath() + DataNode::pathSeparator + resolved;
  }
  SetContextPath(std::move(resolved));
}

void ComponentBinding::SetContextPath(std::string value) {
  if (value.empty()) return;
  const bool moved = value != internalPath;
  internalPath = std::move(value);
  // The second test matters when set-up runs again: FinishInit has reset internalPath to path, so
  // it can equal the new value while the BindingObject still sits on another path.
  if (bindingObject && (moved || bindingObject->Path() != internalPath)) bindingObject->SetPath(internalPath);
  if (IsActiveAndEnabled()) OnRefreshComponent();
}

void ComponentBinding::SetupBinding() {
  if (!context || bindingObject) return;
  bindingObject = std::make_unique<BindingObject>();
  bindingObject->Init(internalPath, context);
}

void ComponentBinding::SetContext(std::shared_ptr<Context> value) {
  if (!value || value == context) return;
  context = std::move(value);
  if (bindingObject) {
    bindingObject->SetContext(context);
  } else if (inited) {
    SetupBinding();
    if (IsActiveAndEnabled()) Follow();
  }
}

void ComponentBinding::Follow() {
  if (following || !inited || !bindingObject) return;
  // Set before registering, because the listener runs inside that call and may disable the
  // binding, which StopFollowing would otherwise ignore.
  following = true;
  // Registering delivers the current value at once.
  bindingObject->RegisterValueChangedListener(listener);
}

void ComponentBinding::StopFollowing() {
  if (!following) return;
  following = false;
  if (bindingObject) bindingObject->DeregisterValueChangedListener(listener);
}

void ComponentBinding::OnEnable() { Follow(); }

void ComponentBinding::OnDisable() { StopFollowing(); }

void ComponentBinding::OnDestroy() {
  // The listener is removed while the BindingObject still exists; resetting it first would leave
  // nothing to remove it from.
  StopFollowing();
  if (bindingObject) bindingObject->OnDestroy();
  bindingObject.reset();
}

void ComponentBinding::OnRefreshComponent() {
  if (following && bindingObject) OnBindingValueChangedEvent(bindingObject->GetValue());
}
