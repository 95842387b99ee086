#pragma once
// Systems: an ordered collection of systems, itself a system of both kinds so collections nest.
//
// Add(system) files the object under each step it has: in the initialize list when it is an
// IInitializeSystem, in the execute list when it is an IExecuteSystem (either or both; an object
// with neither, or null, adds nothing). Initialize() and Execute() run the steps in the order the
// systems were added. The collection does not own its systems; they must outlive its use.
// A system added while the steps run is run in the same pass.

#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/ecs/i_execute_system.h"
#include "platform/ecs/i_initialize_system.h"

namespace platform {

class Systems : public IInitializeSystem, public IExecuteSystem {
 public:
  template <class T>
  Systems& Add(T* system) {
    static_assert(std::is_polymorphic_v<T>, "systems implement IInitializeSystem and/or IExecuteSystem");
    if (system == nullptr) return *this;
    // dynamic_cast finds the other interface too when the static type names only one.
    if (auto* initialize = dynamic_cast<IInitializeSystem*>(system)) initializeSystems_.push_back(initialize);
    if (auto* execute = dynamic_cast<IExecuteSystem*>(system)) executeSystems_.push_back(execute);
    return *this;
  }
  Systems& Add(std::nullptr_t) { return *this; }

  // Meant to be called once, after every system is added.
  void Initialize() override;
  void Execute() override;

  std::size_t InitializeSystemCount() const { return initializeSystems_.size(); }
  std::size_t ExecuteSystemCount() const { return executeSystems_.size(); }

 private:
  std::vector<IInitializeSystem*> initializeSystems_;
  std::vector<IExecuteSystem*> executeSystems_;
};

}  // namespace platform
