#pragma once
// WorldController<T>: one of a world's controller properties. It holds the controller (shared, so
// the world keeps it alive; or unowned, for objects that live elsewhere) together with the
// controller's initialize and execute steps, found once when it is set. T may be declared only:
// the steps are looked up where the controller is set, and there its class is complete.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

template <class T>
class WorldController {
 public:
  template <class U>
  void Set(std::shared_ptr<U> controller) {
    static_assert(std::is_convertible_v<U*, T*>, "the controller must be of the property's class");
    U* raw = controller.get();
    object_ = std::shared_ptr<T>(std::move(controller));
    FindSteps(raw);
  }
  // The controller lives elsewhere and outlives the world.
  template <class U>
  void SetUnowned(U* controller) {
    static_assert(std::is_convertible_v<U*, T*>, "the controller must be of the property's class");
    object_ = std::shared_ptr<T>(std::shared_ptr<T>{}, controller);
    FindSteps(controller);
  }
  void Reset() {
    object_.reset();
    initialize_ = nullptr;
    execute_ = nullptr;
  }

  T* Get() const { return object_.get(); }
  T* operator->() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }

  platform::IInitializeSystem* InitializeStep() const { return initialize_; }
  platform::IExecuteSystem* ExecuteStep() const { return execute_; }

 private:
  template <class U>
  void FindSteps(U* controller) {
    if constexpr (std::is_polymorphic_v<U>) {
      initialize_ = dynamic_cast<platform::IInitializeSystem*>(controller);
      execute_ = dynamic_cast<platform::IExecuteSystem*>(controller);
    } else {
      initialize_ = nullptr;
      execute_ = nullptr;
    }
  }

  std::shared_ptr<T> object_;
  platform::IInitializeSystem* initialize_ = nullptr;
  platform::IExecuteSystem* execute_ = nullptr;
};
