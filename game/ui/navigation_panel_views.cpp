/*
 * Forwards a panel's requests to the scene's navigation controller, which it looks up through the
 * reference on each call instead of keeping a raw pointer that could outlive the controller.
 */
#include "game/ui/navigation_panel_views.h"

void NavigationPanelViews::Register(IUIController& controller, std::string_view viewId) {
  if (UINavigationController* n = navigation.Get()) n->RegisterController(&controller, viewId);
}

void NavigationPanelViews::Push(std::string_view viewId, bool transitionOutTop) {
  UINavigationController* n = navigation.Get();
  // Pushing tests registration because the view need not be open yet, while Close and IsOpen test
  // the stack.
  if (n != nullptr && n->IsViewRegistered(viewId)) n->PushView(viewId, transitionOutTop);
}

void NavigationPanelViews::Close(std::string_view viewId, bool immediate) {
  UINavigationController* n = navigation.Get();
  if (n != nullptr && n->IsViewInStack(viewId)) n->CloseView(viewId, immediate);
}

bool NavigationPanelViews::IsOpen(std::string_view viewId) const {
  const UINavigationController* n = navigation.Get();
  return n != nullptr && n->IsViewInStack(viewId);
}

void NavigationPanelViews::SetClosable(std::string_view viewId, bool closable) {
  UINavigationController* n = navigation.Get();
  if (UIView* view = n != nullptr ? n->GetRegisteredViewById(viewId) : nullptr) view->IsClosable = closable;
}
