/*
 * Keeps contexts in a map by id and shares ownership of them with callers. Registering only fills
 * the map: a component that woke earlier gets its context when RefreshContextComponents runs,
 * which asks the installed finder for the components and looks up their target ids.
 */
#include "framework/binding/context_manager.h"

#include <utility>

ContextManager& ContextManager::Inst() {
  static ContextManager instance;
  return instance;
}

bool ContextManager::RegisterContext(std::shared_ptr<Context> context) {
  if (!context) return false;
  const std::string& id = context->ContextId();
  // `id` stays valid across the move: the pointer moves, the context does not.
  return registeredContexts.try_emplace(id, std::move(context)).second;
}

bool ContextManager::DeregisterContext(std::string_view id) {
  const auto found = registeredContexts.find(id);
  if (found == registeredContexts.end()) return false;
  registeredContexts.erase(found);
  return true;
}

std::shared_ptr<Context> ContextManager::Item(std::string_view id) const {
  const auto found = registeredContexts.find(id);
  return found == registeredContexts.end() ? nullptr : found->second;
}

void ContextManager::RefreshContextComponents() {
  if (!findContextComponents) return;
  for (IContextComponent* component : findContextComponents()) {
    if (component == nullptr || component->HasContext()) continue;
    if (auto context = Item(component->GetTargetContextId())) component->AssignContext(std::move(context));
  }
}
