/*
 * Awake stores the controller it finds as a component reference, and later calls read that
 * reference instead of searching the scene. A controller created afterwards therefore stays unseen
 * until ResolveNavigationController runs again.
 */
#include "framework/ui/ui_event_dispatcher.h"

#include "framework/ui/ui_navigation_controller.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

void UIEventDispatcher::Awake() { ResolveNavigationController(); }

void UIEventDispatcher::ResolveNavigationController() {
  uiNavigationController =
      platform::ComponentRef<UINavigationController>(Object().GetScene().FindObjectOfType<UINavigationController>(true));
}

UINavigationController* UIEventDispatcher::NavController() const { return uiNavigationController.Get(); }

void UIEventDispatcher::SendUIEvent(std::string_view, DataValue, DataValue) {}

UIEventSystem* UIEventDispatcher::EventSystem() const {
  UINavigationController* controller = NavController();
  return controller != nullptr ? controller->EventSystem() : nullptr;
}
