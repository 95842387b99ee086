/*
 * Passes panel requests on to the scene's navigation controller, looked up again on each call
 * because the component reference turns null once the controller is gone. Pushing needs a
 * registered view and closing needs one in the stack; other requests are dropped here.
 */
#include "game/panels/navigation_panel_stack.h"

void NavigationPanelStack::Register(IUIController& controller, std::string_view viewId) {
  if (UINavigationController* n = navigation.Get()) n->RegisterController(&controller, viewId);
}

void NavigationPanelStack::Push(std::string_view viewId, bool transitionOutTop) {
  UINavigationController* n = navigation.Get();
  if (n != nullptr && n->IsViewRegistered(viewId)) n->PushView(viewId, transitionOutTop);
}

void NavigationPanelStack::Close(std::string_view viewId, bool immediate) {
  UINavigationController* n = navigation.Get();
  if (n != nullptr && n->IsViewInStack(viewId)) n->CloseView(viewId, immediate);
}

bool NavigationPanelStack::IsOpen(std::string_view viewId) const {
  const UINavigationController* n = navigation.Get();
  return n != nullptr && n->IsViewInStack(viewId);
}
