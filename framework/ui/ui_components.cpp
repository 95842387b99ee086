/*
 * Hands one template library to three Register functions, each of which adds the loader for its
 * own class.
 */
#include "framework/ui/ui_components.h"

#include "framework/ui/ui_event_system.h"
#include "framework/ui/ui_navigation_controller.h"
#include "framework/ui/ui_view.h"

void RegisterUIComponents(platform::TemplateLibrary& templates) {
  UINavigationController::Register(templates);
  UIView::Register(templates);
  UIEventSystem::Register(templates);
}
