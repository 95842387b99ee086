#pragma once
// NavigationViewStack: lets the worlds and grids, which only know IViewStack, push real views of
// the scene's navigation controller. An id no view of the scene carries pushes nothing (and says
// so in the log), as the interface promises; so does everything once the controller is gone.

#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/ui_navigation_controller.h"
#include "game/worlds/i_view_stack.h"
#include "platform/scene/component.h"

class NavigationViewStack : public IViewStack {
 public:
  explicit NavigationViewStack(UINavigationController& controller) : navigation(&controller) {}

  void PushView(std::string_view viewId, bool transitionOutTop) override;
  std::optional<std::string> CurrentViewId() const override;

 private:
  platform::ComponentRef<UINavigationController> navigation;
};
