#pragma once
// NavigationPanelViews: IPanelViews over the scene's navigation controller. Views the scene lacks
// open and close nothing; so does everything once the controller is gone.

#include "framework/ui/ui_navigation_controller.h"
#include "game/ui/i_panel_views.h"
#include "platform/scene/component.h"

class NavigationPanelViews final : public IPanelViews {
 public:
  explicit NavigationPanelViews(UINavigationController& controller) : navigation(&controller) {}

  void Register(IUIController& controller, std::string_view viewId) override;
  void Push(std::string_view viewId, bool transitionOutTop = false) override;
  void Close(std::string_view viewId, bool immediate = false) override;
  bool IsOpen(std::string_view viewId) const override;
  void SetClosable(std::string_view viewId, bool closable) override;

  UINavigationController* Navigation() const { return navigation.Get(); }

 private:
  platform::ComponentRef<UINavigationController> navigation;
};
