/*
 * Passes push requests to the navigation controller and reports the top view's id, checking on
 * each call that the controller still exists.
 */
#include "game/ui/navigation_view_stack.h"

#include "platform/core/log.h"

void NavigationViewStack::PushView(std::string_view viewId, bool transitionOutTop) {
  UINavigationController* controller = navigation.Get();
  if (controller == nullptr || !controller->IsViewRegistered(viewId)) {
    platform::LogWarning("NavigationViewStack: no view \"" + std::string(viewId) + "\" to push");
    return;
  }
  controller->PushView(viewId, transitionOutTop);
}

std::optional<std::string> NavigationViewStack::CurrentViewId() const {
  const UINavigationController* controller = navigation.Get();
  const UIView* top = controller != nullptr ? controller->CurrentView() : nullptr;
  // Covers both a missing controller and an empty stack; callers cannot tell them apart.
  if (top == nullptr) return std::nullopt;
  return top->viewId;
}
