#pragma once
// NavigationPanelStack: IPanelStack over the scene's navigation controller. A view the scene lacks
// opens and closes nothing; so does everything once the controller is gone.

#include "framework/ui/ui_navigation_controller.h"
#include "game/panels/i_panel_stack.h"
#include "platform/scene/component.h"

class NavigationPanelStack final : public IPanelStack {
 public:
  explicit NavigationPanelStack(UINavigationController& controller) : navigation(&controller) {}

  void Register(IUIController& controller, std::string_view viewId) override;
  void Push(std::string_view viewId, bool transitionOutTop = false) override;
  void Close(std::string_view viewId, bool immediate = false) override;
  bool IsOpen(std::string_view viewId) const override;

  UINavigationController* Navigation() const { return navigation.Get(); }

 private:
  platform::ComponentRef<UINavigationController> navigation;
};
