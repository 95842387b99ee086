#pragma once
// ContextManager: the process-wide registry of binding contexts by id, where scene components
// look up the context they are configured for.
//
// Contexts are held shared: a registered context stays alive while it is registered, and
// whoever looked one up keeps it alive as long as it holds it. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/binding/context.h"
#include "framework/binding/i_context_component.h"

class ContextManager {
 public:
  // Finds every context component present in the scene, active or not.
  using ContextComponentFinder = std::function<std::vector<IContextComponent*>()>;

  // The one registry the application uses, created empty on first use.
  static ContextManager& Inst();

  // A separate, empty registry (tools and tests); the application only uses Inst().
  ContextManager() = default;
  ContextManager(const ContextManager&) = delete;
  ContextManager& operator=(const ContextManager&) = delete;

  // False for a null context or one whose id is already registered (the first one stays).
  bool RegisterContext(std::shared_ptr<Context> context);
  // False when no context has that id.
  bool DeregisterContext(std::string_view id);
  // The registered context with that id, or null.
  std::shared_ptr<Context> Item(std::string_view id) const;
  std::shared_ptr<Context> operator[](std::string_view id) const { return Item(id); }

  // The scene side installs how to find its context components; without a finder,
  // RefreshContextComponents has nothing to visit.
  void SetContextComponentFinder(ContextComponentFinder finder) { findContextComponents = std::move(finder); }
  // Gives every context component that has no context yet its registered target context, when
  // there is one; components with a context are left as they are.
  void RefreshContextComponents();

 private:
  std::map<std::string, std::shared_ptr<Context>, std::less<>> registeredContexts;
  ContextComponentFinder findContextComponents;
};
